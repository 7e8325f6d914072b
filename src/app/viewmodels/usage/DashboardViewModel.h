#pragma once

#include "DashboardTileViewModel.h"
#include "viewmodels/SlowTick.h"

#include <QHash>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <vector>

namespace qv {

class ContinuousUseMonitor;
class GroupConfig;
class GuardStore;
class IAppSettingsService;
class IClock;
class ICommand;
class Messenger;
class RelayCommand;
class UpcomingQuery;
struct AlarmConfig;
struct UpcomingEvent;
struct UpcomingMoment;

// The home page's dashboard of the protections that are switched on: alarms, rules and time limits
// as tiles with their lines, countdown and bars. A thing that stays listed keeps its tile object from
// one refresh to the next. Only reads. UI thread only.
class DashboardViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the composition root")
    Q_PROPERTY(QList<QObject*> groups READ groups CONSTANT)
    Q_PROPERTY(bool hasTiles READ hasTiles NOTIFY hasTilesChanged)
    Q_PROPERTY(qv::ICommand* openTileCommand READ openTileCommand CONSTANT)
    Q_PROPERTY(qv::ICommand* openGroupCommand READ openGroupCommand CONSTANT)

public:
    // Everything given must outlive the dashboard; the monitor is the one the upcoming query consults.
    DashboardViewModel(GuardStore& groups, IAppSettingsService& settings, Messenger& messenger,
        const UpcomingQuery& upcoming, const ContinuousUseMonitor& continuousUse, const IClock& clock,
        QObject* parent = nullptr);

    // Rebuilds every tile. A failing read stops the refresh there and goes to the caller.
    void Refresh();
    // Opens the tile's rule, or its page.
    void OpenTile(const DashboardTileViewModel* tile);
    void OpenGroup(const DashboardGroupViewModel* group);

    const std::vector<DashboardGroupViewModel*>& Groups() const { return m_groups; }
    QList<QObject*> groups() const;
    bool hasTiles() const { return m_hasTiles; }
    // The tiles known by key, exactly those the groups list after a refresh.
    const QHash<QString, DashboardTileViewModel*>& TileMap() const { return m_tiles; }
    SlowTick& Slow() { return m_slowTick; }
    ICommand* openTileCommand();
    ICommand* openGroupCommand();

    // The note of an alarm's days.
    static QString DaysText(const AlarmConfig& alarm);
    // The warning and block lines of a config.
    static std::pair<std::optional<DashboardLine>, std::optional<DashboardLine>> EffectLines(const GroupConfig& config);

signals:
    void hasTilesChanged();

private:
    DashboardTileViewModel* Tile(
        const QString& key, DashboardTileKind kind, const QString& page, std::optional<qint64> ruleId = std::nullopt);
    std::vector<DashboardTileViewModel*> AlarmTiles(const QDateTime& now);
    std::vector<DashboardTileViewModel*> RuleTiles(const QHash<qint64, UpcomingMoment>& moments);
    std::vector<DashboardTileViewModel*> LimitTiles();
    static void SetCountdown(DashboardTileViewModel& tile, const std::optional<UpcomingMoment>& moment);
    static void SetBar(DashboardTileViewModel& tile, const std::optional<UpcomingMoment>& moment);
    static DashboardBar SessionBar(
        const QString& caption, int thresholdMin, const std::optional<UpcomingEvent>& event, int unbroken);
    void ForgetUnusedTiles();

    GuardStore& m_groupsStore;
    IAppSettingsService& m_settings;
    Messenger& m_messenger;
    const UpcomingQuery& m_upcoming;
    const ContinuousUseMonitor& m_continuousUse;
    const IClock& m_clock;
    std::vector<DashboardGroupViewModel*> m_groups;
    QHash<QString, DashboardTileViewModel*> m_tiles;
    bool m_hasTiles = false;
    SlowTick m_slowTick;
    RelayCommand* m_openTile = nullptr;
    RelayCommand* m_openGroup = nullptr;
};

} // namespace qv
