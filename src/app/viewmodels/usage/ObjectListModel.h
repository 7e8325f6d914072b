#pragma once

#include <QAbstractListModel>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <vector>

namespace qv {

// A list of view-model objects for a QML repeater or list view, each row's object under the role
// "item". The objects are not owned. Replace changes nothing when the same objects come in the same
// order, so the views keep their delegates.
class ObjectListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the view models")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { ItemRole = Qt::UserRole + 1 };

    explicit ObjectListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return static_cast<int>(m_items.size()); }

    const std::vector<QObject*>& Items() const { return m_items; }
    // Returns whether the list changed.
    bool Replace(const std::vector<QObject*>& items);

signals:
    void countChanged();

private:
    std::vector<QObject*> m_items;
};

} // namespace qv
