#include "storage/JsonReader.h"

#include "storage/JsonError.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace qv {

// Collects the SAX events of nlohmann's parser as tokens.
class JsonTokenCollector {
public:
    using Json = nlohmann::ordered_json;

    explicit JsonTokenCollector(JsonReader& reader)
        : m_reader(reader)
    {
    }

    bool null() { return push(JsonReader::Kind::Null); }
    bool boolean(bool value)
    {
        JsonReader::Token token { JsonReader::Kind::Boolean, {} };
        token.boolean = value;
        m_reader.m_tokens.push_back(token);
        return true;
    }
    bool number_integer(Json::number_integer_t value)
    {
        JsonReader::Token token { JsonReader::Kind::Integer, {} };
        token.integer = value;
        m_reader.m_tokens.push_back(token);
        return true;
    }
    bool number_unsigned(Json::number_unsigned_t value)
    {
        if (value <= static_cast<Json::number_unsigned_t>(std::numeric_limits<std::int64_t>::max())) {
            return number_integer(static_cast<std::int64_t>(value));
        }
        return push(JsonReader::Kind::Unsigned);
    }
    bool number_float(Json::number_float_t /*value*/, const std::string& /*text*/)
    {
        return push(JsonReader::Kind::Float);
    }
    bool string(std::string& value) { return pushText(JsonReader::Kind::String, value); }
    bool binary(Json::binary_t& /*value*/) { return false; }
    bool start_object(std::size_t /*elements*/) { return push(JsonReader::Kind::BeginObject); }
    bool key(std::string& value) { return pushText(JsonReader::Kind::Key, value); }
    bool end_object() { return push(JsonReader::Kind::EndObject); }
    bool start_array(std::size_t /*elements*/) { return push(JsonReader::Kind::BeginArray); }
    bool end_array() { return push(JsonReader::Kind::EndArray); }
    bool parse_error(std::size_t position, const std::string& /*lastToken*/, const nlohmann::detail::exception& error)
    {
        m_error = "malformed JSON at byte " + std::to_string(position) + ": " + error.what();
        return false;
    }

    const std::string& error() const { return m_error; }

private:
    bool push(JsonReader::Kind kind)
    {
        JsonReader::Token token { kind, {} };
        token.offset = 0;
        m_reader.m_tokens.push_back(token);
        return true;
    }
    bool pushText(JsonReader::Kind kind, const std::string& value)
    {
        JsonReader::Token token { kind, {} };
        token.offset = m_reader.m_pool.size();
        token.length = value.size();
        m_reader.m_pool.append(value);
        m_reader.m_tokens.push_back(token);
        return true;
    }

    JsonReader& m_reader;
    std::string m_error;
};

JsonReader::JsonReader(const QString& text)
{
    if (text.startsWith(QChar(0xFEFF))) {
        throw JsonError("malformed JSON: byte-order mark before the value");
    }
    const QByteArray utf8 = text.toUtf8();
    JsonTokenCollector collector(*this);
    const bool ok = nlohmann::ordered_json::sax_parse(utf8.constData(), utf8.constData() + utf8.size(), &collector,
        nlohmann::ordered_json::input_format_t::json, /*strict=*/true, /*ignore_comments=*/false);
    if (!ok) {
        m_tokens.clear();
        m_pool.clear();
        throw JsonError(collector.error().empty() ? std::string("malformed JSON") : collector.error());
    }
    Token end { Kind::End, {} };
    end.offset = 0;
    m_tokens.push_back(end);
}

const JsonReader::Token& JsonReader::current() const
{
    return m_tokens[m_pos];
}

JsonReader::Kind JsonReader::peek() const
{
    return current().kind;
}

std::string_view JsonReader::textOf(const Token& token) const
{
    return std::string_view(m_pool).substr(token.offset, token.length);
}

const JsonReader::Token& JsonReader::take(Kind expected, const char* what)
{
    const Token& token = current();
    if (token.kind != expected) {
        throw JsonError(std::string("expected ") + what);
    }
    ++m_pos;
    return token;
}

void JsonReader::readNull()
{
    take(Kind::Null, "null");
}

bool JsonReader::readBool()
{
    return take(Kind::Boolean, "true or false").boolean;
}

int JsonReader::readInt32()
{
    const Token& token = take(Kind::Integer, "a whole number");
    if (token.integer < std::numeric_limits<int>::min() || token.integer > std::numeric_limits<int>::max()) {
        throw JsonError("number outside the 32-bit range");
    }
    return static_cast<int>(token.integer);
}

QString JsonReader::readString()
{
    const Token& token = take(Kind::String, "a string");
    const std::string_view text = textOf(token);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void JsonReader::beginObject()
{
    take(Kind::BeginObject, "an object");
}

bool JsonReader::nextMember(std::string_view& name)
{
    const Token& token = current();
    if (token.kind == Kind::EndObject) {
        ++m_pos;
        return false;
    }
    name = textOf(take(Kind::Key, "a member name"));
    return true;
}

void JsonReader::beginArray()
{
    take(Kind::BeginArray, "an array");
}

bool JsonReader::nextElement()
{
    if (current().kind == Kind::EndArray) {
        ++m_pos;
        return false;
    }
    return true;
}

void JsonReader::skipValue()
{
    const Kind first = current().kind;
    if (first == Kind::Key || first == Kind::EndObject || first == Kind::EndArray || first == Kind::End) {
        throw JsonError("expected a value");
    }
    std::size_t depth = 0;
    do {
        const Kind kind = current().kind;
        if (kind == Kind::End) {
            throw JsonError("unexpected end of the value");
        }
        ++m_pos;
        if (kind == Kind::BeginObject || kind == Kind::BeginArray) {
            ++depth;
        } else if (kind == Kind::EndObject || kind == Kind::EndArray) {
            --depth;
        }
        // A key inside an object is followed by its value, which the loop walks over in turn.
    } while (depth > 0);
}

std::int64_t JsonReader::peekInteger() const
{
    return current().integer;
}

bool JsonReader::peekBool() const
{
    return current().boolean;
}

} // namespace qv
