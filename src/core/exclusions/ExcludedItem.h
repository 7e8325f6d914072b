#pragma once

#include "common/MatchType.h"
#include "storage/JsonTraits.h"

#include <QString>

namespace qv {

// One exclusion: an app, title or site during which warnings and blocks are held back. Value equality
// (same match type, ordinally equal pattern). A member missing from its JSON object takes the zero
// value: AppExact, no pattern.
struct ExcludedItem {
    qv::MatchType MatchType = qv::MatchType::AppExact;
    QString Pattern;

    bool operator==(const ExcludedItem&) const = default;
};

template <> struct JsonRecordTraits<ExcludedItem> {
    static constexpr bool isRecord = true;
    static const JsonRecordInfo<ExcludedItem>& info();
};

} // namespace qv
