#pragma once

#include "storage/JsonCodec.h"

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace qv {

// One member of a record as the settings encoder sees it: its JSON name and how to write it from and
// read it into the record. Made by jsonMember (a data member) or jsonProperty (a getter and a setter,
// so that the record's own clamps apply while reading).
template <class T> struct JsonMember {
    std::string name; // UTF-8, for matching while reading
    QString text; // the same name, for writing
    std::function<void(JsonWriter&, const T&)> write;
    std::function<void(JsonReader&, T&)> read;
};

// The JSON name of a member: its declared name with the first letter in lower case.
inline std::string jsonMemberName(std::string_view declaredName)
{
    std::string name(declaredName);
    if (!name.empty() && name[0] >= 'A' && name[0] <= 'Z') {
        name[0] = static_cast<char>(name[0] - 'A' + 'a');
    }
    return name;
}

template <class T, class V> JsonMember<T> jsonMember(std::string_view declaredName, V T::*field)
{
    const std::string name = jsonMemberName(declaredName);
    return { name, QString::fromStdString(name),
        [field](JsonWriter& writer, const T& record) { JsonCodec<V>::write(writer, record.*field); },
        [field](JsonReader& reader, T& record) { record.*field = JsonCodec<V>::read(reader); } };
}

template <class T, class G, class S>
JsonMember<T> jsonProperty(std::string_view declaredName, G (T::*get)() const, void (T::*set)(S))
{
    using V = std::remove_cvref_t<G>;
    const std::string name = jsonMemberName(declaredName);
    return { name, QString::fromStdString(name),
        [get](JsonWriter& writer, const T& record) { JsonCodec<V>::write(writer, (record.*get)()); },
        [set](JsonReader& reader, T& record) { (record.*set)(JsonCodec<V>::read(reader)); } };
}

// The member description of one record type, in declaration order. Writing puts every member, in that
// order; reading starts from a newly constructed record and assigns the members found in the text in
// text order (names matched with their letter case), skipping names the record does not have. An
// optional after-read step runs on each record once its object has been read completely.
template <class T> class JsonRecordInfo {
public:
    explicit JsonRecordInfo(std::vector<JsonMember<T>> members, std::function<void(T&)> afterRead = {})
        : m_members(std::move(members))
        , m_afterRead(std::move(afterRead))
    {
    }

    const std::vector<JsonMember<T>>& members() const { return m_members; }

    void write(JsonWriter& writer, const T& record) const
    {
        writer.beginObject();
        for (const auto& member : m_members) {
            writer.name(member.text);
            member.write(writer, record);
        }
        writer.endObject();
    }

    // Reads the object at the cursor into `record`.
    void read(JsonReader& reader, T& record) const
    {
        reader.beginObject();
        std::string_view name;
        while (reader.nextMember(name)) {
            const JsonMember<T>* found = nullptr;
            for (const auto& member : m_members) {
                if (member.name == name) {
                    found = &member;
                    break;
                }
            }
            if (found) {
                found->read(reader, record);
            } else {
                reader.skipValue();
            }
        }
        if (m_afterRead) {
            m_afterRead(record);
        }
    }

private:
    std::vector<JsonMember<T>> m_members;
    std::function<void(T&)> m_afterRead;
};

template <class R>
void JsonCodec<R, std::enable_if_t<JsonRecordTraits<R>::isRecord>>::write(JsonWriter& writer, const R& value)
{
    JsonRecordTraits<R>::info().write(writer, value);
}

template <class R> R JsonCodec<R, std::enable_if_t<JsonRecordTraits<R>::isRecord>>::read(JsonReader& reader)
{
    R record {};
    if (reader.atNull()) {
        reader.readNull();
        return record;
    }
    JsonRecordTraits<R>::info().read(reader, record);
    return record;
}

} // namespace qv
