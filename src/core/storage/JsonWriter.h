#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <vector>

namespace qv {

// The compact writer of the settings encoding: no spaces, no line breaks, commas placed by the writer.
// Texts are escaped exactly as the stored form requires: printable ASCII as it is, except " & ' + < >
// and the grave accent, which take \u00XX; backslash, backspace, tab, line feed, form feed and carriage
// return take their two-character escapes; every other UTF-16 unit takes \uXXXX with upper-case hex
// (so a character beyond 16 bits appears as its two surrogate halves). A lone surrogate, which no
// reader accepts, is written as \uFFFD so that the text always reads back.
class JsonWriter {
public:
    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    // The name of the next object member; the member's value follows with one of the value calls.
    void name(QStringView name);
    void writeNull();
    void writeBool(bool value);
    void writeInt(std::int64_t value);
    void writeString(QStringView value);

    const QString& text() const { return m_text; }
    QString takeText() { return std::move(m_text); }

    // Appends `value` as a quoted and escaped JSON string to `out`.
    static void appendString(QString& out, QStringView value);

private:
    void beforeValue();

    QString m_text;
    // One entry per open object or array: whether it already holds an element (so the next needs a comma).
    std::vector<bool> m_hasElement;
    bool m_afterName = false;
};

} // namespace qv
