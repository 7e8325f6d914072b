#include "guard/DailyUsageTargetConfig.h"

#include "storage/JsonReader.h"
#include "storage/JsonRecord.h"
#include "storage/JsonSetting.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace qv {

namespace {

constexpr int kLegacyTargetMin = 240;

std::optional<int> WholeInt32(const JsonReader& reader)
{
    if (reader.peek() != JsonReader::Kind::Integer) {
        return std::nullopt;
    }
    const std::int64_t value = reader.peekInteger();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

bool IsNumber(JsonReader::Kind kind)
{
    return kind == JsonReader::Kind::Integer || kind == JsonReader::Kind::Unsigned || kind == JsonReader::Kind::Float;
}

// What the folds look at in the stored text's root object. Where a name occurs twice the last one
// counts, as for every lookup in a parsed document.
struct StoredRoot {
    bool IsObject = false;
    bool HasWarnRestrict = false;
    bool HasAction = false;
    bool TargetIsNumber = false;
    std::optional<int> Target; // "targetMin" when it is a whole 32-bit number
    int FoldedFlexi = 0; // "restrictMinutes" of the "warnRestrict" object when a whole 32-bit number

    static StoredRoot Of(const QString& text)
    {
        StoredRoot root;
        JsonReader reader(text);
        if (reader.peek() != JsonReader::Kind::BeginObject) {
            return root;
        }
        root.IsObject = true;
        reader.beginObject();
        std::string_view name;
        while (reader.nextMember(name)) {
            if (name == "warnRestrict") {
                root.HasWarnRestrict = true;
                root.FoldedFlexi = RestrictMinutesIn(reader);
                continue; // the value has been read
            }
            if (name == "action") {
                root.HasAction = true;
            } else if (name == "targetMin") {
                root.TargetIsNumber = IsNumber(reader.peek());
                root.Target = WholeInt32(reader);
            }
            reader.skipValue();
        }
        return root;
    }

    // Reads the value at the cursor; the member "restrictMinutes" when the value is an object holding it
    // as a whole 32-bit number, else 0.
    static int RestrictMinutesIn(JsonReader& reader)
    {
        if (reader.peek() != JsonReader::Kind::BeginObject) {
            reader.skipValue();
            return 0;
        }
        int minutes = 0;
        reader.beginObject();
        std::string_view name;
        while (reader.nextMember(name)) {
            if (name == "restrictMinutes") {
                minutes = WholeInt32(reader).value_or(0);
            }
            reader.skipValue();
        }
        return minutes;
    }
};

void MigrateLegacyAction(DailyUsageTargetConfig& config, const StoredRoot& root, const QString& text)
{
    if (!root.IsObject || root.HasWarnRestrict || !root.HasAction) {
        return;
    }
    // A member of the wrong kind throws JsonError, which gives the whole setting's defaults.
    const std::optional<LegacyActionConfig> legacy = JsonSetting::Info<LegacyActionConfig>().decode(text);
    config.WarnRestrict = legacy.value_or(LegacyActionConfig {}).ToWarnRestrict();
}

void FoldTargetAnchor(DailyUsageTargetConfig& config, const StoredRoot& root)
{
    if (!root.IsObject) {
        return;
    }
    int target = kLegacyTargetMin;
    bool applies = false;
    if (root.Target) {
        target = *root.Target;
        applies = true;
    } else {
        // A "targetMin" number that is no whole 32-bit number counts as a target of 0, and then only an
        // "action" member (the older form) makes the fold apply.
        if (root.TargetIsNumber) {
            target = 0;
        }
        applies = root.HasAction;
    }
    if (!applies) {
        return;
    }
    GroupConfig& warnRestrict = config.WarnRestrict;
    if (target > 0) {
        warnRestrict.SetWarnRepeatMin(target);
    }
    // Wraps like the 32-bit sum it stands for.
    const std::int64_t sum = static_cast<std::int64_t>(target) + warnRestrict.RestrictAfterMinutes + root.FoldedFlexi;
    warnRestrict.RestrictAfterMinutes = static_cast<int>(static_cast<std::uint32_t>(sum));
}

} // namespace

DailyUsageTargetConfig DailyUsageTargetConfig::FromJson(const QString& text)
{
    return JsonSetting::Read<DailyUsageTargetConfig>(text, [](DailyUsageTargetConfig& config, const QString& source) {
        const StoredRoot root = StoredRoot::Of(source);
        MigrateLegacyAction(config, root, source);
        FoldTargetAnchor(config, root);
    });
}

QString DailyUsageTargetConfig::ToJson() const
{
    return JsonSetting::Write(*this);
}

GroupConfig DailyUsageTargetConfig::DailyStarter()
{
    GroupConfig config = GroupConfig::WithStarterWarning();
    config.SetWarnAfterMin(240);
    config.SetWarnRepeatMin(10);
    config.WarnSnooze = SnoozeConfig();
    config.RestrictEnabled = true;
    config.RestrictAfterMinutes = 360;
    return config;
}

const JsonRecordInfo<DailyUsageTargetConfig>& JsonRecordTraits<DailyUsageTargetConfig>::info()
{
    static const JsonRecordInfo<DailyUsageTargetConfig> info({
        jsonMember("Enabled", &DailyUsageTargetConfig::Enabled),
        jsonMember("WarnRestrict", &DailyUsageTargetConfig::WarnRestrict),
    });
    return info;
}

} // namespace qv
