#pragma once

#include "LegendRowViewModel.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>
#include <vector>

namespace qv {

// The legend rows of the usage page, brought in line with each new set of rows position by position:
// an equal row keeps its place and its view, a different one is replaced, missing ones are appended
// and surplus ones removed from the end, one at a time.
class LegendListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the usage page's legend")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        NameRole = Qt::UserRole + 1,
        TimeTextRole,
        ColorRole,
        IsPickedRole,
        IsDimmedRole,
        IsClickableRole,
        IsOtherRole,
        EdgeColorRole,
        IndexRole,
    };

    explicit LegendListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return static_cast<int>(m_rows.size()); }

    const std::vector<LegendRowViewModel>& Rows() const { return m_rows; }
    // The row at a position, or null.
    const LegendRowViewModel* At(int index) const;
    void Sync(const std::vector<LegendRowViewModel>& rows);

signals:
    void countChanged();

private:
    std::vector<LegendRowViewModel> m_rows;
};

} // namespace qv
