#pragma once

#include "alarms/AlarmConfig.h"
#include "storage/JsonTraits.h"

#include <QList>

namespace qv {

// The setting "alarms".
struct AlarmList {
    QList<AlarmConfig> Alarms;

    bool operator==(const AlarmList&) const = default;
};

template <> struct JsonRecordTraits<AlarmList> {
    static constexpr bool isRecord = true;
    static const JsonRecordInfo<AlarmList>& info();
};

} // namespace qv
