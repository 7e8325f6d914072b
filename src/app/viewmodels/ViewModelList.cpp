#include "ViewModelList.h"

#include <algorithm>
#include <utility>

namespace qv {

ViewModelList::ViewModelList(QObject* parent)
    : QAbstractListModel(parent)
{
}

int ViewModelList::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant ViewModelList::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) || role != ItemRole) {
        return {};
    }
    return QVariant::fromValue(m_rows.at(index.row()));
}

QHash<int, QByteArray> ViewModelList::roleNames() const
{
    return { { ItemRole, QByteArrayLiteral("item") } };
}

void ViewModelList::Append(QObject* row)
{
    Insert(count(), row);
}

void ViewModelList::Insert(int at, QObject* row)
{
    at = std::clamp(at, 0, count());
    beginInsertRows(QModelIndex(), at, at);
    row->setParent(this);
    m_rows.insert(at, row);
    endInsertRows();
    emit countChanged();
}

bool ViewModelList::Remove(QObject* row)
{
    const auto at = m_rows.indexOf(row);
    if (at < 0) {
        return false;
    }
    beginRemoveRows(QModelIndex(), static_cast<int>(at), static_cast<int>(at));
    m_rows.removeAt(at);
    endRemoveRows();
    emit countChanged();
    // The view may still be running the row's own handler (the click that removed it).
    row->deleteLater();
    return true;
}

void ViewModelList::Clear()
{
    if (m_rows.isEmpty()) {
        return;
    }
    beginResetModel();
    const QList<QObject*> removed = std::exchange(m_rows, {});
    endResetModel();
    emit countChanged();
    for (QObject* row : removed) {
        row->deleteLater();
    }
}

} // namespace qv
