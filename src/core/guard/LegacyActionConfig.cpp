#include "guard/LegacyActionConfig.h"

#include "storage/JsonRecord.h"

namespace qv {

GroupConfig LegacyActionConfig::ToWarnRestrict() const
{
    GroupConfig config;
    config.WarnEnabled = Action != QStringLiteral("Restrict");
    config.SetWarnRepeatMin(60);
    config.WarnStyle = WarnStyle;
    config.WarnStaySec = WarnStaySec;
    config.WarnRequireSentence = SentenceEnabled;
    config.WarnSnooze = Snooze ? Snooze->Clone() : SnoozeConfig().Clone();
    config.RestrictEnabled = Action != QStringLiteral("Warn");
    config.RestrictAfterMinutes = Action == QStringLiteral("Flexi") ? FlexiMin : 0;
    return config;
}

const JsonRecordInfo<LegacyActionConfig>& JsonRecordTraits<LegacyActionConfig>::info()
{
    static const JsonRecordInfo<LegacyActionConfig> info({
        jsonMember("Action", &LegacyActionConfig::Action),
        jsonMember("FlexiMin", &LegacyActionConfig::FlexiMin),
        jsonMember("WarnStyle", &LegacyActionConfig::WarnStyle),
        jsonMember("WarnStaySec", &LegacyActionConfig::WarnStaySec),
        jsonMember("SentenceEnabled", &LegacyActionConfig::SentenceEnabled),
        jsonMember("Snooze", &LegacyActionConfig::Snooze),
    });
    return info;
}

} // namespace qv
