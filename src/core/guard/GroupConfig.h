#pragma once

#include "guard/SnoozeConfig.h"
#include "guard/WarnStyle.h"
#include "storage/JsonTraits.h"

#include <QString>
#include <optional>

namespace qv {

// A rule group's warn and restrict settings; also the warn-and-restrict record of the continuous-use
// lanes, the daily target and the alarms. Stored as compact JSON (see JsonSetting); a blank or
// unreadable text gives these defaults.
class GroupConfig {
public:
    // Warnings on.
    bool WarnEnabled = false;

    // Minutes of further use between warnings; a value below 2 is stored as 1.
    int WarnRepeatMin() const { return m_warnRepeatMin; }
    void SetWarnRepeatMin(int minutes);

    // Keep warning after the first warning was shown as a toast or answered other than by a snooze.
    bool WarnRemindAgain = true;

    // Minutes of use today before the first warning. Reads as WarnRepeatMin until a value is assigned;
    // an assigned value is kept unchanged (no clamp) and stays assigned.
    int WarnAfterMin() const { return m_warnAfterMin.value_or(m_warnRepeatMin); }
    void SetWarnAfterMin(int minutes) { m_warnAfterMin = minutes; }
    bool HasWarnAfterMin() const { return m_warnAfterMin.has_value(); }

    qv::WarnStyle WarnStyle = qv::WarnStyle::FullScreen;
    // The stay time in seconds of a full-screen warning page.
    int WarnStaySec = 60;
    // Snooze offered on a warning.
    SnoozeConfig WarnSnooze { true, 5, 1 };
    // The warning asks the user to type one of the GuardSentences.
    bool WarnRequireSentence = false;
    // Blocking on.
    bool RestrictEnabled = false;
    // Minutes of use today after which the group is blocked.
    int RestrictAfterMinutes = 0;
    // Snooze offered on a block.
    SnoozeConfig RestrictSnooze;

    // Derived, never stored: RestrictAfterMinutes when blocking is on and it is above 0; otherwise
    // WarnAfterMin (as read) when warnings are on and it is above 0; otherwise none.
    std::optional<int> TargetMinutes() const;

    // Reads a stored text: defaults for a blank, null or unreadable text; otherwise the decoded record
    // with the older members folded in (MigrateLegacyKeys).
    static GroupConfig FromJson(const QString& text);
    // The compact JSON text of this config.
    QString ToJson() const;

    // Folds the older members of a stored text: "warnSnoozeEnabled" (when "warnSnooze" is absent),
    // "restrictMinutes" (a whole 32-bit number, added to RestrictAfterMinutes) and "warnStayEnabled"
    // (false sets WarnStaySec to 0). Other value kinds under these keys are ignored. Throws JsonError
    // only for malformed text.
    void MigrateLegacyKeys(const QString& text);

    // Warning on, repeat 60 minutes, toast style; everything else default.
    static GroupConfig WithStarterWarning();
    // A rule created from the rules list: warning on after 25 minutes, every 15 minutes, as a toast,
    // without snooze; block minutes 30 with blocking left off.
    static GroupConfig WithStarterRule();

    // Keeps WarnRepeatMin between a floor of `seconds` in whole minutes (rounded up) and the cap
    // (minutes), at least 1; the floor wins over the cap.
    void FitRepeat(int seconds, std::optional<int> capMinutes = std::nullopt);

    bool operator==(const GroupConfig&) const = default;

private:
    int m_warnRepeatMin = 30;
    std::optional<int> m_warnAfterMin;
};

template <> struct JsonRecordTraits<GroupConfig> {
    static constexpr bool isRecord = true;
    static const JsonRecordInfo<GroupConfig>& info();
};

} // namespace qv
