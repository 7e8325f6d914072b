#include "HistoryPageViewModel.h"

#include "common/IClock.h"
#include "common/TimeProviderExtensions.h"
#include "storage/AlertRecord.h"
#include "storage/AlertStore.h"
#include "viewmodels/ArmedActionViewModel.h"

#include <QFuture>
#include <QHash>
#include <QLocale>
#include <QPromise>
#include <QVariantMap>

namespace qv {

QString HistoryRowViewModel::Separator() const
{
    return !Source.isEmpty() && !Message.isEmpty() ? QStringLiteral("  \u00B7  ") : QString();
}

HistoryDayListModel::HistoryDayListModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

int HistoryDayListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant HistoryDayListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= count()) {
        return {};
    }
    const HistoryDayViewModel& day = m_days[static_cast<std::size_t>(index.row())];
    if (role == HeaderRole || role == Qt::DisplayRole) {
        return day.Header;
    }
    if (role != RowsRole) {
        return {};
    }
    QVariantList rows;
    for (const HistoryRowViewModel& row : day.Rows) {
        rows.append(QVariantMap {
            { QStringLiteral("time"), row.Time },
            { QStringLiteral("kind"), row.Kind },
            { QStringLiteral("kindBrushKey"), row.KindBrushKey },
            { QStringLiteral("source"), row.Source },
            { QStringLiteral("separator"), row.Separator() },
            { QStringLiteral("message"), row.Message },
        });
    }
    return rows;
}

QHash<int, QByteArray> HistoryDayListModel::roleNames() const
{
    return { { HeaderRole, "header" }, { RowsRole, "rows" } };
}

void HistoryDayListModel::Reset(std::vector<HistoryDayViewModel> days)
{
    const int before = count();
    beginResetModel();
    m_days = std::move(days);
    endResetModel();
    if (count() != before) {
        emit countChanged();
    }
}

HistoryPageViewModel::HistoryPageViewModel(AlertStore& alerts, const IClock& clock, QObject* parent)
    : ViewModelBase(parent)
    , m_alerts(alerts)
    , m_clock(clock)
    , m_days(new HistoryDayListModel(this))
{
    m_clearAction = new ArmedActionViewModel(
        QStringLiteral("Clear history"), QStringLiteral("Click again to clear"),
        [this] {
            m_alerts.Clear();
            Refresh();
            QPromise<void> done;
            done.start();
            done.finish();
            return done.future();
        },
        this);
}

void HistoryPageViewModel::OnShown()
{
    Refresh();
}

void HistoryPageViewModel::OnSecond()
{
    if (m_alerts.Version() != m_lastSeen) {
        Refresh();
    }
}

void HistoryPageViewModel::Refresh()
{
    m_lastSeen = m_alerts.Version();
    const std::vector<AlertRecord> entries = m_alerts.GetRecent(kShownEntries);
    const QDate today = TimeProviderExtensions::Today(m_clock);
    // Grouped by the usage day stored with each entry, in the order of each day's first entry.
    std::vector<HistoryDayViewModel> days;
    QHash<QDate, std::size_t> dayIndex;
    for (const AlertRecord& entry : entries) {
        auto found = dayIndex.constFind(entry.Day);
        if (found == dayIndex.cend()) {
            found = dayIndex.insert(entry.Day, days.size());
            days.push_back({ entry.Day == today ? QStringLiteral("Today")
                                                : QLocale::c().toString(entry.Day, QStringLiteral("dddd d MMM")),
                {} });
        }
        days[*found].Rows.push_back(Row(entry));
    }
    m_days->Reset(std::move(days));
    SetProperty(m_isEmpty, entries.empty(), { "isEmpty" });
}

std::pair<QString, QString> HistoryPageViewModel::KindLabel(AlertKind kind)
{
    switch (kind) {
    case AlertKind::Block:
        return { QStringLiteral("Blocked"), QStringLiteral("Danger") };
    case AlertKind::Pause:
        return { QStringLiteral("Paused rules"), QStringLiteral("Muted") };
    case AlertKind::Warning:
        break;
    }
    return { QStringLiteral("Warning"), QStringLiteral("Accent") };
}

HistoryRowViewModel HistoryPageViewModel::Row(const AlertRecord& record) const
{
    const auto [kind, brush] = KindLabel(record.Kind);
    const QDateTime local = record.When.toTimeZone(m_clock.LocalTimeZone());
    return { QLocale::c().toString(local.time(), QStringLiteral("HH:mm")), kind, brush, record.Source, record.Message };
}

} // namespace qv
