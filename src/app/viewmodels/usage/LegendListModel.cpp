#include "LegendListModel.h"

namespace qv {

LegendListModel::LegendListModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

int LegendListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant LegendListModel::data(const QModelIndex& index, int role) const
{
    const LegendRowViewModel* row = index.isValid() ? At(index.row()) : nullptr;
    if (row == nullptr) {
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return row->Name;
    case TimeTextRole:
        return row->TimeText;
    case ColorRole:
        return row->Color;
    case IsPickedRole:
        return row->IsPicked;
    case IsDimmedRole:
        return row->IsDimmed;
    case IsClickableRole:
        return row->IsClickable();
    case IsOtherRole:
        return row->IsOther();
    case EdgeColorRole:
        return row->EdgeColor();
    case IndexRole:
        return index.row();
    default:
        return {};
    }
}

QHash<int, QByteArray> LegendListModel::roleNames() const
{
    return {
        { NameRole, "name" },
        { TimeTextRole, "timeText" },
        { ColorRole, "rowColor" },
        { IsPickedRole, "isPicked" },
        { IsDimmedRole, "isDimmed" },
        { IsClickableRole, "isClickable" },
        { IsOtherRole, "isOther" },
        { EdgeColorRole, "edgeColor" },
        { IndexRole, "rowIndex" },
    };
}

const LegendRowViewModel* LegendListModel::At(int index) const
{
    return index >= 0 && index < count() ? &m_rows[static_cast<std::size_t>(index)] : nullptr;
}

void LegendListModel::Sync(const std::vector<LegendRowViewModel>& rows)
{
    const int before = count();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int at = static_cast<int>(i);
        if (i < m_rows.size()) {
            if (m_rows[i] == rows[i]) {
                continue;
            }
            m_rows[i] = rows[i];
            emit dataChanged(index(at), index(at));
        } else {
            beginInsertRows(QModelIndex(), at, at);
            m_rows.push_back(rows[i]);
            endInsertRows();
        }
    }
    while (m_rows.size() > rows.size()) {
        const int last = count() - 1;
        beginRemoveRows(QModelIndex(), last, last);
        m_rows.pop_back();
        endRemoveRows();
    }
    if (count() != before) {
        emit countChanged();
    }
}

} // namespace qv
