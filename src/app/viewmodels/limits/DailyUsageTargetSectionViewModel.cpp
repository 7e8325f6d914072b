#include "DailyUsageTargetSectionViewModel.h"

#include <utility>

namespace qv {

DailyUsageTargetSectionViewModel::DailyUsageTargetSectionViewModel(DailyUsageTargetConfig config,
    IAppSettingsService& settings, Messenger& messenger, std::function<void()> changed, QObject* parent)
    : ViewModelBase(parent)
    , m_config(std::move(config))
    , m_changed(std::move(changed))
{
    // A target that is off shows both parts off.
    if (!m_config.Enabled) {
        m_config.WarnRestrict.WarnEnabled = false;
        m_config.WarnRestrict.RestrictEnabled = false;
    }
    SyncEnabled();
    m_warn = new WarnSectionViewModel(
        m_config.WarnRestrict, QStringLiteral("Warn when the day's use passes this."), settings, messenger,
        [this] {
            SyncEnabled();
            m_changed();
        },
        [this] { return m_config.WarnRestrict.TargetMinutes(); }, this);
    m_restrict = new RestrictSectionViewModel(
        m_config.WarnRestrict, QStringLiteral("A full-screen block until you stop."),
        QStringLiteral("Total daily use before the block starts."),
        [this] {
            m_warn->RefitRepeat();
            SyncEnabled();
            m_changed();
        },
        true, 1, this);
}

void DailyUsageTargetSectionViewModel::SyncEnabled()
{
    m_config.Enabled = m_config.WarnRestrict.WarnEnabled || m_config.WarnRestrict.RestrictEnabled;
}

void DailyUsageTargetSectionViewModel::ApplyLimit(const DailyTargetLimit& limit)
{
    m_warn->ApplyLimit(limit.WarnRestrict);
    m_restrict->ApplyLimit(limit.WarnRestrict);
}

} // namespace qv
