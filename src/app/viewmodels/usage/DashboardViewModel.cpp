#include "DashboardViewModel.h"

#include "alarms/AlarmConfig.h"
#include "alarms/AlarmCountdown.h"
#include "common/IClock.h"
#include "continuity/ContinuousUseMonitor.h"
#include "reporting/Format.h"
#include "services/IAppSettingsService.h"
#include "services/Messenger.h"
#include "services/NavigateMessage.h"
#include "services/OpenRuleMessage.h"
#include "storage/GuardStore.h"
#include "upcoming/UpcomingQuery.h"
#include "viewmodels/RelayCommand.h"

#include <QSet>
#include <algorithm>
#include <chrono>

namespace qv {

namespace {

QString Clock(QTime time)
{
    return Format::TimeOfDay(std::chrono::seconds(time.msecsSinceStartOfDay() / 1000));
}

QString Minutes(int minutes)
{
    return Format::Duration(static_cast<int>(std::clamp<long long>(static_cast<long long>(minutes) * 60, 0, INT_MAX)));
}

} // namespace

DashboardViewModel::DashboardViewModel(GuardStore& groups, IAppSettingsService& settings, Messenger& messenger,
    const UpcomingQuery& upcoming, const ContinuousUseMonitor& continuousUse, const IClock& clock, QObject* parent)
    : QObject(parent)
    , m_groupsStore(groups)
    , m_settings(settings)
    , m_messenger(messenger)
    , m_upcoming(upcoming)
    , m_continuousUse(continuousUse)
    , m_clock(clock)
{
    m_groups = {
        new DashboardGroupViewModel(
            QStringLiteral("ALARMS"), QStringLiteral("alarms"), QStringLiteral("All alarms"), this),
        new DashboardGroupViewModel(
            QStringLiteral("RULES"), QStringLiteral("rules"), QStringLiteral("All rules"), this),
        new DashboardGroupViewModel(
            QStringLiteral("TIME LIMITS"), QStringLiteral("continuous"), QStringLiteral("All time limits"), this),
    };
}

QList<QObject*> DashboardViewModel::groups() const
{
    return QList<QObject*>(m_groups.begin(), m_groups.end());
}

void DashboardViewModel::Refresh()
{
    const QDateTime now = m_clock.GetUtcNow();
    QHash<qint64, UpcomingMoment> moments;
    for (const UpcomingEvent& event : m_upcoming.RuleUpcoming()) {
        if (event.RuleId) {
            moments.insert(*event.RuleId, event.Moment);
        }
    }
    m_groups[0]->Sync(AlarmTiles(now));
    m_groups[1]->Sync(RuleTiles(moments));
    m_groups[2]->Sync(LimitTiles());
    const bool has = std::any_of(m_groups.begin(), m_groups.end(), [](auto* group) { return group->hasTiles(); });
    if (has != m_hasTiles) {
        m_hasTiles = has;
        emit hasTilesChanged();
    }
    ForgetUnusedTiles();
}

DashboardTileViewModel* DashboardViewModel::Tile(
    const QString& key, DashboardTileKind kind, const QString& page, std::optional<qint64> ruleId)
{
    if (auto* found = m_tiles.value(key)) {
        return found;
    }
    auto* made = new DashboardTileViewModel(key, kind, page, ruleId, this);
    m_tiles.insert(key, made);
    return made;
}

std::vector<DashboardTileViewModel*> DashboardViewModel::AlarmTiles(const QDateTime& now)
{
    QList<AlarmConfig> alarms = m_settings.Alarms().Alarms;
    std::stable_sort(
        alarms.begin(), alarms.end(), [](const AlarmConfig& a, const AlarmConfig& b) { return a.Time < b.Time; });
    std::vector<DashboardTileViewModel*> tiles;
    for (const AlarmConfig& alarm : alarms) {
        if (!alarm.Enabled || (!alarm.WarnRestrict.WarnEnabled && !alarm.WarnRestrict.RestrictEnabled)) {
            continue;
        }
        DashboardTileViewModel* tile
            = Tile(QStringLiteral("alarm:") + alarm.Id, DashboardTileKind::Alarm, QStringLiteral("alarms"));
        const QString name = (alarm.Message.trimmed().isEmpty() ? alarm.DescribeAction() : alarm.Message).trimmed();
        const DashboardLine first = alarm.WarnRestrict.RestrictEnabled
            ? DashboardLine { QStringLiteral("Block"),
                  Clock(alarm.Time) + QStringLiteral(" \u2013 ") + Clock(alarm.BlockEnd()) }
            : DashboardLine { QStringLiteral("Warning"), Clock(alarm.Time) };
        tile->Update(name, first, std::nullopt, DaysText(alarm));
        const auto countdown = AlarmCountdown::For(alarm, now, m_clock.LocalTimeZone());
        if (countdown) {
            tile->SetBars(std::make_shared<const std::vector<DashboardBar>>(
                std::vector<DashboardBar> { { QString(), static_cast<double>(countdown->ElapsedSec),
                    static_cast<double>(countdown->SpanSec), countdown->ElapsedSec >= countdown->SpanSec } }));
        } else {
            tile->SetBars(DashboardTileViewModel::NoBars());
        }
        tiles.push_back(tile);
    }
    return tiles;
}

QString DashboardViewModel::DaysText(const AlarmConfig& alarm)
{
    if (!alarm.Repeat) {
        return QStringLiteral("Once");
    }
    QSet<int> days;
    for (const DayOfWeek day : alarm.Days) {
        days.insert(toQtDayOfWeek(day));
    }
    const bool saturday = days.contains(Qt::Saturday);
    const bool sunday = days.contains(Qt::Sunday);
    if (days.isEmpty()) {
        return QStringLiteral("No days picked");
    }
    if (days.size() == 2 && saturday && sunday) {
        return QStringLiteral("Weekends");
    }
    if (days.size() == 5 && !saturday && !sunday) {
        return QStringLiteral("Weekdays");
    }
    if (days.size() == 7) {
        return QStringLiteral("Every day");
    }
    static const char* const kNames[] = { "Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun" };
    QStringList picked;
    for (int day = Qt::Monday; day <= Qt::Sunday; ++day) {
        if (days.contains(day)) {
            picked.append(QLatin1String(kNames[day - 1]));
        }
    }
    return picked.join(QStringLiteral(", "));
}

std::pair<std::optional<DashboardLine>, std::optional<DashboardLine>> DashboardViewModel::EffectLines(
    const GroupConfig& config)
{
    std::optional<DashboardLine> warning;
    std::optional<DashboardLine> block;
    if (config.WarnEnabled) {
        warning = DashboardLine { QStringLiteral("Warning"), Minutes(config.WarnAfterMin()) };
    }
    if (config.RestrictEnabled) {
        block = DashboardLine { QStringLiteral("Block"),
            config.RestrictAfterMinutes > 0 ? Minutes(config.RestrictAfterMinutes) : QStringLiteral("All day") };
    }
    if (warning) {
        return { warning, block };
    }
    if (block) {
        return { block, std::nullopt };
    }
    return { DashboardLine { QStringLiteral("No restrictions"), QString() }, std::nullopt };
}

std::vector<DashboardTileViewModel*> DashboardViewModel::RuleTiles(const QHash<qint64, UpcomingMoment>& moments)
{
    const QList<GuardGroup> groups = m_groupsStore.GetGroups();
    const std::set<qint64> blocked = m_upcoming.BlockedRuleIds();
    std::vector<DashboardTileViewModel*> tiles;
    for (const GuardGroup& group : groups) {
        if (!group.Enabled) {
            continue;
        }
        DashboardTileViewModel* tile = Tile(QStringLiteral("rule:") + QString::number(group.Id),
            DashboardTileKind::Rule, QStringLiteral("rules"), group.Id);
        const auto [first, second] = EffectLines(group.Config);
        tile->Update(group.Name, first, second, std::nullopt);
        if (blocked.contains(group.Id)) {
            tile->SetCountdown(QStringLiteral("Blocked now"));
            tile->SetCountdownOver(true);
            tile->SetBars(std::make_shared<const std::vector<DashboardBar>>(
                std::vector<DashboardBar> { { QString(), 1, 1, true } }));
        } else {
            const auto found = moments.constFind(group.Id);
            const std::optional<UpcomingMoment> moment
                = found != moments.cend() ? std::optional<UpcomingMoment>(*found) : std::nullopt;
            SetCountdown(*tile, moment);
            SetBar(*tile, moment);
        }
        tiles.push_back(tile);
    }
    return tiles;
}

void DashboardViewModel::SetCountdown(DashboardTileViewModel& tile, const std::optional<UpcomingMoment>& moment)
{
    if (!moment) {
        tile.SetCountdown(std::nullopt);
        tile.SetCountdownOver(false);
        return;
    }
    const int left = moment->SecondsLeft();
    const bool block = moment->Kind == UpcomingKind::Block;
    if (left > 0) {
        tile.SetCountdown((block ? QStringLiteral("Block") : QStringLiteral("Warning")) + QStringLiteral(" in ")
            + Format::Duration(left));
        tile.SetCountdownOver(false);
    } else {
        tile.SetCountdown(block ? QStringLiteral("Blocked now") : QStringLiteral("Warning now"));
        tile.SetCountdownOver(block);
    }
}

void DashboardViewModel::SetBar(DashboardTileViewModel& tile, const std::optional<UpcomingMoment>& moment)
{
    if (!moment) {
        tile.SetBars(DashboardTileViewModel::NoBars());
        return;
    }
    tile.SetBars(std::make_shared<const std::vector<DashboardBar>>(
        std::vector<DashboardBar> { { QString(), static_cast<double>(moment->DoneSec),
            static_cast<double>(moment->SpanSec), moment->Kind == UpcomingKind::Block } }));
}

DashboardBar DashboardViewModel::SessionBar(
    const QString& caption, int thresholdMin, const std::optional<UpcomingEvent>& event, int unbroken)
{
    if (event) {
        return { caption, static_cast<double>(event->Moment.DoneSec), static_cast<double>(event->Moment.SpanSec),
            event->Moment.Kind == UpcomingKind::Block };
    }
    const double max = std::max(1.0, static_cast<double>(thresholdMin) * 60);
    return { caption, std::min(static_cast<double>(unbroken), max), max, unbroken >= max };
}

std::vector<DashboardTileViewModel*> DashboardViewModel::LimitTiles()
{
    std::vector<DashboardTileViewModel*> tiles;
    const DailyUsageTargetConfig daily = m_settings.DailyUsageTarget();
    if (daily.Enabled) {
        DashboardTileViewModel* tile
            = Tile(QStringLiteral("limit:daily"), DashboardTileKind::DailyLimit, QStringLiteral("dailylimit"));
        const auto [first, second] = EffectLines(daily.WarnRestrict);
        tile->Update(QStringLiteral("Daily limit"), first, second, std::nullopt);
        const auto event = m_upcoming.DailyLimit();
        const std::optional<UpcomingMoment> moment
            = event ? std::optional<UpcomingMoment>(event->Moment) : std::nullopt;
        SetCountdown(*tile, moment);
        SetBar(*tile, moment);
        tiles.push_back(tile);
    }
    const ContinuousUseConfig session = m_settings.ContinuousUse();
    if (session.Nudge.Enabled || session.FullScreen.Enabled) {
        DashboardTileViewModel* tile
            = Tile(QStringLiteral("limit:session"), DashboardTileKind::SessionLimit, QStringLiteral("sessionlimit"));
        tile->Update(QStringLiteral("Session limit"), std::nullopt, std::nullopt, std::nullopt);
        const int unbroken = m_continuousUse.UnbrokenSec();
        std::vector<DashboardBar> bars;
        if (session.Nudge.Enabled) {
            bars.push_back(SessionBar(QStringLiteral("Nudge ") + Minutes(session.Nudge.ThresholdMin),
                session.Nudge.ThresholdMin, m_upcoming.SessionNudge(), unbroken));
        }
        if (session.FullScreen.Enabled) {
            bars.push_back(SessionBar(QStringLiteral("Break ") + Minutes(session.FullScreen.ThresholdMin),
                session.FullScreen.ThresholdMin, m_upcoming.SessionBreak(), unbroken));
        }
        tile->SetBars(std::make_shared<const std::vector<DashboardBar>>(std::move(bars)));
        tiles.push_back(tile);
    }
    return tiles;
}

void DashboardViewModel::ForgetUnusedTiles()
{
    QSet<QString> listed;
    for (const DashboardGroupViewModel* group : m_groups) {
        for (const DashboardTileViewModel* tile : group->Tiles()) {
            listed.insert(tile->key());
        }
    }
    for (auto it = m_tiles.begin(); it != m_tiles.end();) {
        if (listed.contains(it.key())) {
            ++it;
        } else {
            it.value()->deleteLater();
            it = m_tiles.erase(it);
        }
    }
}

void DashboardViewModel::OpenTile(const DashboardTileViewModel* tile)
{
    if (tile == nullptr) {
        return;
    }
    if (tile->RuleId()) {
        m_messenger.Send(OpenRuleMessage { *tile->RuleId() });
    } else {
        m_messenger.Send(NavigateMessage { tile->page() });
    }
}

void DashboardViewModel::OpenGroup(const DashboardGroupViewModel* group)
{
    if (group != nullptr) {
        m_messenger.Send(NavigateMessage { group->page() });
    }
}

ICommand* DashboardViewModel::openTileCommand()
{
    return MakeOnce(
        m_openTile, QStringLiteral("open tile failed"),
        [this](const QVariant& tile) { OpenTile(qobject_cast<DashboardTileViewModel*>(tile.value<QObject*>())); }, {},
        this);
}

ICommand* DashboardViewModel::openGroupCommand()
{
    return MakeOnce(
        m_openGroup, QStringLiteral("open group failed"),
        [this](const QVariant& group) { OpenGroup(qobject_cast<DashboardGroupViewModel*>(group.value<QObject*>())); },
        {}, this);
}

} // namespace qv
