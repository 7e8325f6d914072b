#pragma once

#include "storage/JsonError.h"
#include "storage/JsonReader.h"
#include "storage/JsonTraits.h"
#include "storage/JsonWriter.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <optional>
#include <type_traits>

namespace qv {

// How one kind of value is written to and read from the settings encoding. Reading takes the value at
// the reader's cursor and throws JsonError when it is of the wrong kind.
//
// Null: a text or an optional value (time, date, nested record) reads null as none. A list, and a nested
// record that the program never writes as null, read a null as the empty list and as a newly
// constructed record respectively (the same as [] and {}); a null element of a list of records is
// dropped. Null for a boolean, a number, an enumeration or a non-optional time or date is an error.
template <class V, class Enable = void> struct JsonCodec;

template <> struct JsonCodec<bool> {
    static void write(JsonWriter& writer, bool value) { writer.writeBool(value); }
    static bool read(JsonReader& reader) { return reader.readBool(); }
};

template <> struct JsonCodec<int> {
    static void write(JsonWriter& writer, int value) { writer.writeInt(value); }
    static int read(JsonReader& reader) { return reader.readInt32(); }
};

template <> struct JsonCodec<QString> {
    static void write(JsonWriter& writer, const QString& value)
    {
        if (value.isNull()) {
            writer.writeNull();
        } else {
            writer.writeString(value);
        }
    }
    static QString read(JsonReader& reader)
    {
        if (reader.atNull()) {
            reader.readNull();
            return {};
        }
        return reader.readString();
    }
};

// A time of day: "HH:mm:ss", followed by "." and seven digits only when there is a fraction (held to the
// millisecond). Read: a string whose first character is a digit, hours (0-23) and minutes (0-59) of one
// or two digits, optionally seconds (0-59) and a fraction of one to seven digits, no day part.
QString formatJsonTime(const QTime& time);
std::optional<QTime> parseJsonTime(const QString& text);
// A calendar date "yyyy-MM-dd".
QString formatJsonDate(const QDate& date);
std::optional<QDate> parseJsonDate(const QString& text);

template <> struct JsonCodec<QTime> {
    static void write(JsonWriter& writer, const QTime& value) { writer.writeString(formatJsonTime(value)); }
    static QTime read(JsonReader& reader)
    {
        const auto time = parseJsonTime(reader.readString());
        if (!time) {
            throw JsonError("bad time of day");
        }
        return *time;
    }
};

template <> struct JsonCodec<QDate> {
    static void write(JsonWriter& writer, const QDate& value)
    {
        if (value.isValid()) {
            writer.writeString(formatJsonDate(value));
        } else {
            writer.writeNull();
        }
    }
    static QDate read(JsonReader& reader)
    {
        const auto date = parseJsonDate(reader.readString());
        if (!date) {
            throw JsonError("bad date");
        }
        return *date;
    }
};

template <class X> struct JsonCodec<std::optional<X>> {
    static void write(JsonWriter& writer, const std::optional<X>& value)
    {
        if (value) {
            JsonCodec<X>::write(writer, *value);
        } else {
            writer.writeNull();
        }
    }
    static std::optional<X> read(JsonReader& reader)
    {
        if (reader.atNull()) {
            reader.readNull();
            return std::nullopt;
        }
        return JsonCodec<X>::read(reader);
    }
};

// Enumerations by the member's name as declared; read by name in any letter case or by number.
template <class E> struct JsonCodec<E, std::enable_if_t<JsonEnumTraits<E>::isEnum>> {
    using Traits = JsonEnumTraits<E>;

    static void write(JsonWriter& writer, E value)
    {
        const int index = static_cast<int>(value);
        if (index >= 0 && index < Traits::count) {
            writer.writeString(Traits::name(index));
        } else {
            writer.writeInt(index);
        }
    }
    static E read(JsonReader& reader)
    {
        if (reader.peek() == JsonReader::Kind::Integer) {
            const int number = reader.readInt32();
            if (number < 0 || number >= Traits::count) {
                throw JsonError("enumeration value out of range");
            }
            return static_cast<E>(number);
        }
        const QString text = reader.readString();
        for (int i = 0; i < Traits::count; ++i) {
            if (text.compare(Traits::name(i), Qt::CaseInsensitive) == 0) {
                return static_cast<E>(i);
            }
        }
        throw JsonError("unknown enumeration name");
    }
};

// Records: through the member description of JsonRecordTraits<R>::info() (JsonRecord.h).
template <class R> struct JsonCodec<R, std::enable_if_t<JsonRecordTraits<R>::isRecord>> {
    static void write(JsonWriter& writer, const R& value);
    static R read(JsonReader& reader);
};

template <class X> struct JsonCodec<QList<X>> {
    static void write(JsonWriter& writer, const QList<X>& value)
    {
        writer.beginArray();
        for (const X& element : value) {
            JsonCodec<X>::write(writer, element);
        }
        writer.endArray();
    }
    static QList<X> read(JsonReader& reader)
    {
        QList<X> list;
        if (reader.atNull()) {
            reader.readNull();
            return list;
        }
        reader.beginArray();
        while (reader.nextElement()) {
            if constexpr (JsonRecordTraits<X>::isRecord) {
                if (reader.atNull()) {
                    reader.readNull();
                    continue;
                }
            }
            list.append(JsonCodec<X>::read(reader));
        }
        return list;
    }
};

} // namespace qv
