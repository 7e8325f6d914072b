#pragma once

#include "storage/JsonTraits.h"

#include <QStringView>

namespace qv {

class JsonReader;

// The snooze offered on a warning or a block: whether it is offered, how long one snooze lasts and how
// many may be taken a day. Minutes and Max are clamped whenever they are set, also while reading JSON.
class SnoozeConfig {
public:
    SnoozeConfig() = default;
    // Through the clamps of SetMinutes and SetMax.
    SnoozeConfig(bool enabled, int minutes, int max);

    bool Enabled = false;

    // Length of one snooze in minutes, 1..5: 0 or less is stored as 1, above 5 as 5.
    int Minutes() const { return m_minutes; }
    void SetMinutes(int minutes);
    // Snoozes a day, 1..2: 0 or less is stored as 1, above 2 as 2.
    int Max() const { return m_max; }
    void SetMax(int max);

    // A new config with the same values passed through the clamps.
    SnoozeConfig Clone() const;

    // Folds an older stored form into `config`: when the JSON value at the reader's cursor is an object
    // without `currentKey` and with `oldKey` holding true or false, Enabled becomes that value; otherwise
    // nothing changes. Reads the value (the cursor ends after it). `currentKey` must not be empty
    // (std::invalid_argument).
    static void ReadLegacy(SnoozeConfig& config, JsonReader& element, QStringView currentKey, QStringView oldKey);

    bool operator==(const SnoozeConfig&) const = default;

private:
    int m_minutes = 5;
    int m_max = 1;
};

template <> struct JsonRecordTraits<SnoozeConfig> {
    static constexpr bool isRecord = true;
    static const JsonRecordInfo<SnoozeConfig>& info();
};

} // namespace qv
