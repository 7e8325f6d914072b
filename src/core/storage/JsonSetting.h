#pragma once

#include "alarms/AlarmConfig.h"
#include "alarms/AlarmList.h"
#include "alarms/DayOfWeek.h"
#include "continuity/ContinuousUseConfig.h"
#include "continuity/SessionAlertConfig.h"
#include "exclusions/ExcludedItem.h"
#include "exclusions/ExclusionList.h"
#include "guard/DailyUsageTargetConfig.h"
#include "guard/GroupConfig.h"
#include "guard/LegacyActionConfig.h"
#include "guard/SnoozeConfig.h"
#include "guard/WarnStyle.h"
#include "snooze/BlockScreenConfig.h"
#include "snooze/SnoozeCounts.h"
#include "storage/JsonRecord.h"
#include "storage/ManualBlockConfig.h"
#include "storage/TodoItem.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <functional>
#include <optional>
#include <stdexcept>
#include <tuple>
#include <type_traits>
#include <typeinfo>

namespace qv {

// The types the settings encoder covers, fixed at build time: exactly these 29. Member names are the
// declared names with a lower-case first letter and are matched with their letter case; nulls are
// written; nothing is indented; members a type does not know are skipped when reading.
namespace JsonSettingContext {

using Types = std::tuple<bool, int, QString, SnoozeCounts, QList<DayOfWeek>, QList<AlarmConfig>, QList<ExcludedItem>,
    QList<TodoItem>, QStringList, QDate, std::optional<QDate>, DayOfWeek, QTime, std::optional<QTime>, AlarmConfig,
    AlarmList, ContinuousUseConfig, DailyUsageTargetConfig, LegacyActionConfig, ManualBlockConfig, SessionAlertConfig,
    ExcludedItem, ExclusionList, GroupConfig, TodoItem, WarnStyle, MatchType, BlockScreenConfig, SnoozeConfig>;

template <class T, class List> struct Contains;
template <class T, class... Ts>
struct Contains<T, std::tuple<Ts...>> : std::bool_constant<(std::is_same_v<T, Ts> || ...)> {
};

template <class T> inline constexpr bool Covers = Contains<T, Types>::value;

} // namespace JsonSettingContext

// The encoder's type information for one covered type T: the compact text of a value, and the decoding
// of a text (strict JSON; see JsonReader and JsonCodec). Stateless: built once, safe from any thread.
template <class T> class JsonTypeInfo {
public:
    void write(JsonWriter& writer, const T& value) const { JsonCodec<T>::write(writer, value); }
    T read(JsonReader& reader) const { return JsonCodec<T>::read(reader); }

    // The compact text of `value`. Deterministic; cannot fail.
    QString encode(const T& value) const
    {
        JsonWriter writer;
        write(writer, value);
        return writer.takeText();
    }

    // Decodes one JSON value of type T. Returns none for the literal null. Throws JsonError for malformed
    // text or a value of the wrong kind anywhere in the tree.
    std::optional<T> decode(const QString& text) const
    {
        JsonReader reader(text);
        if (reader.atNull()) {
            return std::nullopt;
        }
        return read(reader);
    }
};

// The plain name of a type as the error of JsonSetting::Info names it, e.g. "QPoint" or "GroupConfig".
QString jsonPlainTypeName(const std::type_info& type);

namespace JsonSetting {

// The optional step after a successful read: the decoded value and the text it was decoded from. It
// serves the owning records to fold in older stored forms; a JsonError it throws counts as a JSON error.
template <class T> using AfterRead = std::function<void(T&, const QString&)>;

// The context's type information for T. For a type the context does not cover this is a programming
// error: throws std::logic_error "<T> is missing from JsonSettingContext", caught nowhere.
template <class T> const JsonTypeInfo<T>& Info()
{
    if constexpr (JsonSettingContext::Covers<T>) {
        static const JsonTypeInfo<T> info;
        return info;
    } else {
        throw std::logic_error(
            QString(jsonPlainTypeName(typeid(T)) + QStringLiteral(" is missing from JsonSettingContext"))
                .toStdString());
    }
}

// Decodes a stored text into a T; never fails for bad input. A null, empty or white-space text, the
// literal null, or any JSON error (in decoding or in the after-read step) gives a newly constructed T:
// one bad member anywhere makes the whole record fall back to its defaults. Other errors propagate.
template <class T> T Read(const QString& text, const AfterRead<T>& afterRead = {})
{
    if (text.trimmed().isEmpty()) {
        return T {};
    }
    [[maybe_unused]] const JsonTypeInfo<T>& info = Info<T>();
    if constexpr (JsonSettingContext::Covers<T>) {
        try {
            std::optional<T> value = info.decode(text);
            if (!value) {
                return T {};
            }
            if (afterRead) {
                afterRead(*value, text);
            }
            return std::move(*value);
        } catch (const JsonError&) {
            return T {};
        }
    } else {
        return T {}; // not reached: Info fails first
    }
}

// The compact text of a value (the caller stores it).
template <class T> QString Write(const T& value)
{
    [[maybe_unused]] const JsonTypeInfo<T>& info = Info<T>();
    if constexpr (JsonSettingContext::Covers<T>) {
        return info.encode(value);
    } else {
        return {}; // not reached: Info fails first
    }
}

} // namespace JsonSetting

} // namespace qv
