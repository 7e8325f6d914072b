#include "WarnSectionViewModel.h"

#include "BypassOptionsViewModel.h"
#include "SnoozeOptionsViewModel.h"
#include "common/Boundary.h"
#include "common/Saturating.h"
#include "guard/GroupConfig.h"
#include "services/IAppSettingsService.h"
#include "services/Messenger.h"
#include "viewmodels/HoursMinutesViewModel.h"

#include <algorithm>
#include <utility>

namespace qv {

namespace {

constexpr double kRepeatMax = 720;
constexpr double kAfterMin = 1;
constexpr double kAfterMax = 1440;
constexpr double kStayMaxAtLeast = 10;
constexpr int kStayFloorSec = 60;

std::optional<double> AsBound(std::optional<int> value)
{
    return value ? std::optional<double>(*value) : std::nullopt;
}

} // namespace

WarnSectionViewModel::WarnSectionViewModel(GroupConfig& config, QString guidance, IAppSettingsService& settings,
    Messenger& messenger, Changed changed, CapProvider cap, QObject* parent)
    : ViewModelBase(parent)
    , m_config(config)
    , m_guidance(std::move(guidance))
    , m_settings(settings)
    , m_changed(std::move(changed))
    , m_cap(std::move(cap))
{
    m_awayAfterMinutes = StoredAwayAfterMinutes();

    // A config that never stored a first-warning time keeps the one it reads as now.
    m_config.SetWarnAfterMin(m_config.WarnAfterMin());
    m_config.FitRepeat(m_settings.IdleThresholdSec(), m_cap ? m_cap() : std::nullopt);

    m_enabled = m_config.WarnEnabled;
    m_repeatMin = m_config.WarnRepeatMin();
    m_repeatOn = m_config.WarnRemindAgain;
    m_afterMin = m_config.WarnAfterMin();
    m_fullScreen = m_config.WarnStyle == WarnStyle::FullScreen;

    m_config.WarnStaySec = std::max(m_config.WarnStaySec, kStayFloorSec);
    m_stayMinutes = m_config.WarnStaySec / 60.0;

    m_afterHoursMinutes = new HoursMinutesViewModel(
        [this] { return afterBounds(); }, [this](double total) { setAfterMin(total); }, this);
    m_afterHoursMinutes->Show(m_afterMin);

    m_bypass = new BypassOptionsViewModel(BypassOptions { m_config.WarnSnooze, m_config.WarnRequireSentence },
        QStringLiteral("Type the sentence shown to keep going"), QStringLiteral("Shown when the warning appears."),
        QStringLiteral("Put the warning off for a while."), true, true, this);
    connect(m_bypass, &BypassOptionsViewModel::optionsChanged, this, [this] {
        const BypassOptions options = m_bypass->Options();
        m_config.WarnRequireSentence = options.SentenceEnabled;
        m_config.WarnSnooze = options.Snooze;
        reportChange();
    });

    // A snooze longer than the repeat is shortened here like the fits above: into the config, without
    // calling back into an owner that is still making its sections.
    CapSnooze();
    m_making = false;
    messenger.Register<SettingsChangedMessage>(this, [](WarnSectionViewModel* section, const SettingsChangedMessage&) {
        section->setAwayAfterMinutes(section->StoredAwayAfterMinutes());
    });
}

template <typename T, typename Effect>
void WarnSectionViewModel::edit(T& field, T value, std::initializer_list<const char*> names, Effect&& effect)
{
    if (field == value) {
        return;
    }
    field = value;
    std::forward<Effect>(effect)();
    for (const char* name : names) {
        OnPropertyChanged(name);
    }
}

void WarnSectionViewModel::reportChange()
{
    if (m_changed && !m_making) {
        Boundary::run(QStringLiteral("warning change failed"), m_changed);
    }
}

void WarnSectionViewModel::setEnabled(bool value)
{
    edit(m_enabled, value, { "enabled", "showFullScreenOptions", "canToggleEnabled" }, [&] {
        m_config.WarnEnabled = value;
        reportChange();
    });
}

void WarnSectionViewModel::setFullScreen(bool value)
{
    edit(m_fullScreen, value, { "fullScreen", "isToast", "showFullScreenOptions", "canPickToast" }, [&] {
        m_config.WarnStyle = value ? WarnStyle::FullScreen : WarnStyle::Toast;
        reportChange();
    });
}

void WarnSectionViewModel::setIsToast(bool value)
{
    if (value) {
        setFullScreen(false);
    }
}

void WarnSectionViewModel::setRepeatOn(bool value)
{
    edit(m_repeatOn, value, { "repeatOn", "canToggleRepeat" }, [&] {
        if (!m_repeatOnKeptByOwner) {
            m_config.WarnRemindAgain = value;
            reportChange();
        }
    });
}

void WarnSectionViewModel::setRepeatMin(double value)
{
    edit(m_repeatMin, value, { "repeatMin" }, [&] {
        m_config.SetWarnRepeatMin(std::max(1, Saturating::WholePart(value)));
        reportChange();
        CapSnooze();
    });
}

void WarnSectionViewModel::setAfterMin(double value)
{
    edit(m_afterMin, value, { "afterMin" }, [&] {
        m_config.SetWarnAfterMin(Saturating::WholePart(value));
        RefitRepeat();
        reportChange();
    });
}

void WarnSectionViewModel::setStayMinutes(double value)
{
    edit(m_stayMinutes, value, { "stayMinutes", "stayBounds" }, [&] {
        m_config.WarnStaySec = Saturating::WholePart(value * 60);
        reportChange();
    });
}

void WarnSectionViewModel::setAwayAfterMinutes(double value)
{
    edit(m_awayAfterMinutes, value, { "awayAfterMinutes", "repeatBounds", "stayBounds" }, [&] {
        if (m_repeatMin < value) {
            setRepeatMin(value);
        }
        if (m_stayMinutes < minStayMinutes()) {
            setStayMinutes(minStayMinutes());
        }
    });
}

double WarnSectionViewModel::minStayMinutes() const
{
    return m_stayAtLeastAway ? std::max(m_awayAfterMinutes, 1.0) : 1.0;
}

NumberBounds WarnSectionViewModel::repeatBounds() const
{
    const std::optional<double> lockCap = m_limit.MaxRepeatMin
        ? std::optional<double>(std::max<double>(*m_limit.MaxRepeatMin, m_awayAfterMinutes))
        : std::nullopt;
    const NumberBounds bounds = NumberBounds::AtMost(m_awayAfterMinutes, kRepeatMax, lockCap);
    std::optional<int> ownerCap;
    if (m_cap) {
        Boundary::run(QStringLiteral("warning cap failed"), [&] { ownerCap = m_cap(); });
    }
    if (!ownerCap) {
        return bounds;
    }
    return { bounds.minimum(), std::max(bounds.minimum(), std::min<double>(bounds.maximum(), *ownerCap)),
        bounds.note() };
}

NumberBounds WarnSectionViewModel::afterBounds() const
{
    return NumberBounds::AtMost(kAfterMin, kAfterMax, AsBound(m_limit.MaxWarnAfterMin));
}

NumberBounds WarnSectionViewModel::stayBounds() const
{
    const double minimum = minStayMinutes();
    const std::optional<double> floor
        = m_limit.MinStaySec ? std::optional<double>(*m_limit.MinStaySec / 60.0) : std::nullopt;
    return NumberBounds::AtLeast(minimum, std::max({ kStayMaxAtLeast, minimum, m_stayMinutes }), floor);
}

void WarnSectionViewModel::ApplyLimit(const WarnRestrictLimit& limit)
{
    m_limit = limit;
    m_bypass->ApplyLimit(limit.Bypass);
    emit canToggleEnabledChanged();
    emit repeatBoundsChanged();
    emit canToggleRepeatChanged();
    emit afterBoundsChanged();
    m_afterHoursMinutes->RefreshBounds();
    emit canPickToastChanged();
    emit stayBoundsChanged();
}

void WarnSectionViewModel::RefitRepeat()
{
    emit repeatBoundsChanged();
    const double top = repeatBounds().maximum();
    if (m_repeatMin > top || m_pinRepeatToMax) {
        setRepeatMin(top);
    }
}

void WarnSectionViewModel::CapSnooze()
{
    m_bypass->snooze()->CapAt(Saturating::WholePart(m_repeatMin));
}

int WarnSectionViewModel::StoredAwayAfterMinutes() const
{
    // 64-bit so that a stored threshold near the int limit does not overflow when rounded up.
    const qint64 seconds = m_settings.IdleThresholdSec();
    return static_cast<int>(std::max<qint64>(1, (seconds + 59) / 60));
}

} // namespace qv
