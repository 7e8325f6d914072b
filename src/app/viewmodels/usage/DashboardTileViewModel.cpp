#include "DashboardTileViewModel.h"

#include "ObjectListModel.h"

#include <QVariantMap>

namespace qv {

DashboardTileViewModel::DashboardTileViewModel(
    QString key, DashboardTileKind kind, QString page, std::optional<qint64> ruleId, QObject* parent)
    : QObject(parent)
    , m_key(std::move(key))
    , m_kind(kind)
    , m_page(std::move(page))
    , m_ruleId(ruleId)
    , m_bars(NoBars())
{
}

const std::shared_ptr<const std::vector<DashboardBar>>& DashboardTileViewModel::NoBars()
{
    static const auto empty = std::make_shared<const std::vector<DashboardBar>>();
    return empty;
}

QVariantList DashboardTileViewModel::barsValue() const
{
    QVariantList bars;
    for (const DashboardBar& bar : *m_bars) {
        bars.append(QVariantMap {
            { QStringLiteral("caption"), bar.Caption },
            { QStringLiteral("hasCaption"), bar.HasCaption() },
            { QStringLiteral("value"), bar.Value },
            { QStringLiteral("max"), bar.Max },
            { QStringLiteral("over"), bar.Over },
        });
    }
    return bars;
}

void DashboardTileViewModel::SetName(const QString& name)
{
    if (m_name != name) {
        m_name = name;
        emit nameChanged();
    }
}

void DashboardTileViewModel::SetFirstLine(const std::optional<DashboardLine>& line)
{
    if (m_firstLine != line) {
        m_firstLine = line;
        emit firstLineChanged();
    }
}

void DashboardTileViewModel::SetSecondLine(const std::optional<DashboardLine>& line)
{
    if (m_secondLine != line) {
        m_secondLine = line;
        emit secondLineChanged();
    }
}

void DashboardTileViewModel::SetNote(const std::optional<QString>& note)
{
    if (m_note != note) {
        m_note = note;
        emit noteChanged();
    }
}

void DashboardTileViewModel::SetCountdown(const std::optional<QString>& countdown)
{
    if (m_countdown != countdown) {
        m_countdown = countdown;
        emit countdownChanged();
    }
}

void DashboardTileViewModel::SetCountdownOver(bool over)
{
    if (m_countdownOver != over) {
        m_countdownOver = over;
        emit countdownOverChanged();
    }
}

void DashboardTileViewModel::SetBars(std::shared_ptr<const std::vector<DashboardBar>> bars)
{
    if (m_bars != bars) {
        m_bars = std::move(bars);
        emit barsChanged();
    }
}

void DashboardTileViewModel::Update(const QString& name, const std::optional<DashboardLine>& first,
    const std::optional<DashboardLine>& second, const std::optional<QString>& note)
{
    SetName(name);
    SetFirstLine(first);
    SetSecondLine(second);
    SetNote(note);
}

DashboardGroupViewModel::DashboardGroupViewModel(QString title, QString page, QString action, QObject* parent)
    : QObject(parent)
    , m_title(std::move(title))
    , m_page(std::move(page))
    , m_action(std::move(action))
    , m_tiles(new ObjectListModel(this))
{
}

QObject* DashboardGroupViewModel::tiles() const
{
    return m_tiles;
}

std::vector<DashboardTileViewModel*> DashboardGroupViewModel::Tiles() const
{
    std::vector<DashboardTileViewModel*> tiles;
    for (QObject* item : m_tiles->Items()) {
        tiles.push_back(static_cast<DashboardTileViewModel*>(item));
    }
    return tiles;
}

void DashboardGroupViewModel::Sync(const std::vector<DashboardTileViewModel*>& tiles)
{
    m_tiles->Replace(std::vector<QObject*>(tiles.begin(), tiles.end()));
    const bool has = m_tiles->count() > 0;
    if (has != m_hasTiles) {
        m_hasTiles = has;
        emit hasTilesChanged();
    }
}

} // namespace qv
