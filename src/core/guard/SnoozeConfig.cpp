#include "guard/SnoozeConfig.h"

#include "storage/JsonRecord.h"

#include <QString>
#include <optional>
#include <stdexcept>

namespace qv {

SnoozeConfig::SnoozeConfig(bool enabled, int minutes, int max)
    : Enabled(enabled)
{
    SetMinutes(minutes);
    SetMax(max);
}

void SnoozeConfig::SetMinutes(int minutes)
{
    m_minutes = minutes <= 0 ? 1 : (minutes > 5 ? 5 : minutes);
}

void SnoozeConfig::SetMax(int max)
{
    m_max = max <= 0 ? 1 : (max > 2 ? 2 : max);
}

SnoozeConfig SnoozeConfig::Clone() const
{
    return { Enabled, m_minutes, m_max };
}

void SnoozeConfig::ReadLegacy(SnoozeConfig& config, JsonReader& element, QStringView currentKey, QStringView oldKey)
{
    if (currentKey.isEmpty()) {
        throw std::invalid_argument("currentKey");
    }
    if (element.peek() != JsonReader::Kind::BeginObject) {
        element.skipValue();
        return;
    }
    const QByteArray current = currentKey.toUtf8();
    const QByteArray old = oldKey.toUtf8();
    bool hasCurrent = false;
    // The old flag as two plain values: GCC's -O3 flow analysis misreads a std::optional<bool> here.
    bool hasOld = false;
    bool oldValue = false;
    element.beginObject();
    std::string_view name;
    while (element.nextMember(name)) {
        if (name == std::string_view(current.constData(), static_cast<std::size_t>(current.size()))) {
            hasCurrent = true;
        } else if (!old.isEmpty() && name == std::string_view(old.constData(), static_cast<std::size_t>(old.size()))) {
            // The last member of a name counts, as for every lookup in a parsed document.
            hasOld = element.peek() == JsonReader::Kind::Boolean;
            oldValue = hasOld && element.peekBool();
        }
        element.skipValue();
    }
    if (!hasCurrent && hasOld) {
        config.Enabled = oldValue;
    }
}

const JsonRecordInfo<SnoozeConfig>& JsonRecordTraits<SnoozeConfig>::info()
{
    static const JsonRecordInfo<SnoozeConfig> info({
        jsonMember("Enabled", &SnoozeConfig::Enabled),
        jsonProperty("Minutes", &SnoozeConfig::Minutes, &SnoozeConfig::SetMinutes),
        jsonProperty("Max", &SnoozeConfig::Max, &SnoozeConfig::SetMax),
    });
    return info;
}

} // namespace qv
