#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace qv {

// A list of row view models for a QML list: one role, `item`, holding the row object. The list owns
// its rows (it becomes their parent) and deletes a removed row later, after the view has let go of it.
class ViewModelList : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the owning view model")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { ItemRole = Qt::UserRole + 1 };

    explicit ViewModelList(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return static_cast<int>(m_rows.size()); }
    QObject* at(int row) const { return m_rows.at(row); }
    const QList<QObject*>& rows() const { return m_rows; }

    // Appends the row and takes it over.
    void Append(QObject* row);
    // Inserts the row before the one at that index (at the end past the last) and takes it over.
    void Insert(int at, QObject* row);
    // Removes the row when it is in the list; false when it is not.
    bool Remove(QObject* row);
    // Removes every row, as one reset of the list.
    void Clear();

signals:
    void countChanged();

private:
    QList<QObject*> m_rows;
};

} // namespace qv
