#include "ObjectListModel.h"

namespace qv {

ObjectListModel::ObjectListModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

int ObjectListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant ObjectListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= count() || (role != ItemRole && role != Qt::DisplayRole)) {
        return {};
    }
    return QVariant::fromValue(m_items[static_cast<std::size_t>(index.row())]);
}

QHash<int, QByteArray> ObjectListModel::roleNames() const
{
    return { { ItemRole, "item" } };
}

bool ObjectListModel::Replace(const std::vector<QObject*>& items)
{
    if (items == m_items) {
        return false;
    }
    const int before = count();
    beginResetModel();
    m_items = items;
    endResetModel();
    if (count() != before) {
        emit countChanged();
    }
    return true;
}

} // namespace qv
