#pragma once

#include <QString>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// A strict JSON text, parsed once into a flat list of tokens, read front to back by the decoders.
//
// Parsing uses nlohmann/json's SAX interface, whose parser keeps its nesting on the heap, so any depth
// of nesting is parsed without recursion; the decoders recurse only along the shape of the record they
// decode and skip everything else with a counter. Strict means: exactly one JSON value surrounded by
// optional white space; no comments, no trailing commas, no byte-order mark, nothing after the value.
//
// Every reading call checks the kind of the next token and throws JsonError when it is not the one
// asked for.
class JsonReader {
public:
    enum class Kind : std::uint8_t {
        Null,
        Boolean,
        Integer, // a whole number that fits a signed 64-bit integer
        Unsigned, // a whole number above the signed 64-bit range
        Float, // a number with a fraction or an exponent, or a whole number beyond 64 bits
        String,
        Key,
        BeginObject,
        EndObject,
        BeginArray,
        EndArray,
        End, // past the one top-level value
    };

    // Throws JsonError when the text is not exactly one well-formed JSON value.
    explicit JsonReader(const QString& text);

    Kind peek() const;
    bool atNull() const { return peek() == Kind::Null; }

    void readNull();
    bool readBool();
    // A JSON number without fraction or exponent within the 32-bit signed range.
    int readInt32();
    // A JSON string (not null).
    QString readString();

    // Enters an object; then nextMember() yields each member's name in text order, and its value is read
    // (or skipped) before the next call. nextMember() returns false after consuming the closing brace.
    void beginObject();
    bool nextMember(std::string_view& name);
    // Enters an array; nextElement() returns true while an element follows (which must then be read or
    // skipped), false after consuming the closing bracket.
    void beginArray();
    bool nextElement();

    // Skips the next value whatever it holds, without recursion.
    void skipValue();

    // The cursor, to come back to a value already read (the legacy folds read one text twice).
    std::size_t position() const { return m_pos; }
    void rewind(std::size_t position) { m_pos = position; }

    // The value of an Integer token at the cursor ; the value of a Boolean token at the cursor. No kind check: ask
    // peek() first.
    std::int64_t peekInteger() const;
    bool peekBool() const;

    struct Token {
        Kind kind;
        union {
            bool boolean;
            std::int64_t integer;
            std::size_t offset; // String and Key: start of the text in the pool
        };
        std::size_t length = 0; // String and Key: UTF-8 length in the pool
    };

private:
    const Token& current() const;
    const Token& take(Kind expected, const char* what);
    std::string_view textOf(const Token& token) const;

    std::vector<Token> m_tokens;
    std::string m_pool; // the UTF-8 texts of every string and key, back to back
    std::size_t m_pos = 0;

    friend class JsonTokenCollector;
};

} // namespace qv
