#pragma once

#include "common/MatchType.h"

#include <QString>

namespace qv {

// What the settings encoder knows about a type, declared beside the type itself:
//  - a record specialises JsonRecordTraits with isRecord = true and an info() that describes its
//    members once (see JsonRecord.h);
//  - an enumeration specialises JsonEnumTraits with isEnum = true, count and name(index), where the
//    enumeration's values are 0..count-1 in declaration order.

template <class T> class JsonRecordInfo;

template <class T> struct JsonRecordTraits {
    static constexpr bool isRecord = false;
};

template <class E> struct JsonEnumTraits {
    static constexpr bool isEnum = false;
};

template <> struct JsonEnumTraits<MatchType> {
    static constexpr bool isEnum = true;
    static constexpr int count = 5;
    static QString name(int index) { return matchTypeName(static_cast<MatchType>(index)); }
};

} // namespace qv
