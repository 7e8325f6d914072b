#pragma once

#include <QLatin1String>

namespace qv {

// The keys of the setting table. Each key's stored form, default and range are at SettingsTable.
struct SettingKeys {
    static constexpr QLatin1String PollIntervalSec { "poll_interval_sec" };
    static constexpr QLatin1String IdleThresholdSec { "idle_threshold_sec" };
    static constexpr QLatin1String LoosenDelaySec { "loosen_delay_sec" };
    static constexpr QLatin1String EmergencyBypass { "emergency_bypass" };
    static constexpr QLatin1String EmergencyBypassMax { "emergency_bypass_max" };
    static constexpr QLatin1String EmergencyBypassUsed { "emergency_bypass_used" };
    static constexpr QLatin1String EmergencyBypassUsedDay { "emergency_bypass_used_day" };
    static constexpr QLatin1String PauseLengthMin { "pause_length_min" };
    static constexpr QLatin1String SettingsLocked { "settings_locked" };
    static constexpr QLatin1String ContinuousUseConfig { "continuous_use_config" };
    static constexpr QLatin1String ContinuousUseSession { "continuous_use_session" };
    static constexpr QLatin1String DailyUsageTarget { "daily_usage_target" };
    static constexpr QLatin1String Alarms { "alarms" };
    static constexpr QLatin1String BlockScreenConfig { "block_screen_config" };
    static constexpr QLatin1String ManualBlockConfig { "manual_block_config" };
    static constexpr QLatin1String Exclusions { "exclusions" };
    static constexpr QLatin1String LastPage { "last_page" };
    static constexpr QLatin1String AlarmsRung { "alarms_rung" };
    static constexpr QLatin1String SnoozeBudgetUsedDay { "snooze_budget_used_day" };
    static constexpr QLatin1String SnoozeCounts { "snooze_counts" };
    static constexpr QLatin1String WindowWidth { "window_width" };
    static constexpr QLatin1String WindowHeight { "window_height" };
    static constexpr QLatin1String AutostartDefaulted { "autostart_defaulted" };
    static constexpr QLatin1String SupportPromptDone { "support_prompt_done" };
    static constexpr QLatin1String SupportPromptNext { "support_prompt_next" };
    static constexpr QLatin1String FocusTodos { "focus_todos" };
    static constexpr QLatin1String FocusReminders { "focus_reminders" };
    static constexpr QLatin1String FocusQuotes { "focus_quotes" };
    // The end of the manual block on screen as a UTC instant (ISO 8601 with milliseconds); "" when none.
    static constexpr QLatin1String ManualBlockEnd { "manual_block_end" };
    // "1" when that block offers the typed sentence as its way out, else "0".
    static constexpr QLatin1String ManualBlockSentence { "manual_block_sentence" };
    // The UTC instant at which a run was ended by a signal while a block was up; "" when none.
    static constexpr QLatin1String EndedDuringBlock { "ended_during_block" };
};

} // namespace qv
