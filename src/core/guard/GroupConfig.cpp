#include "guard/GroupConfig.h"

#include "storage/JsonSetting.h"

#include <algorithm>
#include <limits>

namespace qv {

void GroupConfig::SetWarnRepeatMin(int minutes)
{
    m_warnRepeatMin = minutes < 2 ? 1 : minutes;
}

std::optional<int> GroupConfig::TargetMinutes() const
{
    if (RestrictEnabled && RestrictAfterMinutes > 0) {
        return RestrictAfterMinutes;
    }
    if (WarnEnabled && WarnAfterMin() > 0) {
        return WarnAfterMin();
    }
    return std::nullopt;
}

GroupConfig GroupConfig::FromJson(const QString& text)
{
    return JsonSetting::Read<GroupConfig>(
        text, [](GroupConfig& config, const QString& source) { config.MigrateLegacyKeys(source); });
}

QString GroupConfig::ToJson() const
{
    return JsonSetting::Write(*this);
}

void GroupConfig::MigrateLegacyKeys(const QString& text)
{
    JsonReader root(text);
    if (root.peek() != JsonReader::Kind::BeginObject) {
        return;
    }
    const std::size_t start = root.position();
    SnoozeConfig::ReadLegacy(WarnSnooze, root, u"warnSnooze", u"warnSnoozeEnabled");

    // The last member of a name counts, as for every lookup in a parsed document.
    root.rewind(start);
    std::optional<int> restrictMinutes;
    // Only the last "warnStayEnabled" counts, and only a literal false turns the stay off.
    bool warnStayOff = false;
    root.beginObject();
    std::string_view name;
    while (root.nextMember(name)) {
        if (name == "restrictMinutes") {
            restrictMinutes.reset();
            if (root.peek() == JsonReader::Kind::Integer) {
                const std::int64_t value = root.peekInteger();
                if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
                    restrictMinutes = static_cast<int>(value);
                }
            }
        } else if (name == "warnStayEnabled") {
            warnStayOff = root.peek() == JsonReader::Kind::Boolean && !root.peekBool();
        }
        root.skipValue();
    }
    if (restrictMinutes) {
        // Wraps like the 32-bit sum it stands for.
        RestrictAfterMinutes = static_cast<int>(static_cast<std::int64_t>(RestrictAfterMinutes) + *restrictMinutes);
    }
    if (warnStayOff) {
        WarnStaySec = 0;
    }
}

GroupConfig GroupConfig::WithStarterWarning()
{
    GroupConfig config;
    config.WarnEnabled = true;
    config.SetWarnRepeatMin(60);
    config.WarnStyle = qv::WarnStyle::Toast;
    return config;
}

GroupConfig GroupConfig::WithStarterRule()
{
    GroupConfig config;
    config.WarnEnabled = true;
    config.SetWarnAfterMin(25);
    config.SetWarnRepeatMin(15);
    config.WarnStyle = qv::WarnStyle::Toast;
    config.WarnSnooze = SnoozeConfig();
    config.RestrictAfterMinutes = 30;
    return config;
}

void GroupConfig::FitRepeat(int seconds, std::optional<int> capMinutes)
{
    const int limit = capMinutes ? std::min(m_warnRepeatMin, *capMinutes) : m_warnRepeatMin;
    const int floor = static_cast<int>((static_cast<std::int64_t>(seconds) + 59) / 60);
    SetWarnRepeatMin(std::max({ limit, floor, 1 }));
}

const JsonRecordInfo<GroupConfig>& JsonRecordTraits<GroupConfig>::info()
{
    static const JsonRecordInfo<GroupConfig> info({
        jsonMember("WarnEnabled", &GroupConfig::WarnEnabled),
        jsonProperty("WarnRepeatMin", &GroupConfig::WarnRepeatMin, &GroupConfig::SetWarnRepeatMin),
        jsonMember("WarnRemindAgain", &GroupConfig::WarnRemindAgain),
        jsonProperty("WarnAfterMin", &GroupConfig::WarnAfterMin, &GroupConfig::SetWarnAfterMin),
        jsonMember("WarnStyle", &GroupConfig::WarnStyle),
        jsonMember("WarnStaySec", &GroupConfig::WarnStaySec),
        jsonMember("WarnSnooze", &GroupConfig::WarnSnooze),
        jsonMember("WarnRequireSentence", &GroupConfig::WarnRequireSentence),
        jsonMember("RestrictEnabled", &GroupConfig::RestrictEnabled),
        jsonMember("RestrictAfterMinutes", &GroupConfig::RestrictAfterMinutes),
        jsonMember("RestrictSnooze", &GroupConfig::RestrictSnooze),
    });
    return info;
}

} // namespace qv
