#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <mutex>

struct _XDisplay;

namespace qv {

// Reads text properties in the legacy X text types that switch character sets inside the text
// (COMPOUND_TEXT with escape sequences, the locale's own encodings) through Xlib's text property
// conversion, which knows their character sets. Xlib needs a display of its own for the atoms of the
// types: it is opened at the first decode that needs one and kept. Thread-safe.
class XlibTextDecoder {
public:
    XlibTextDecoder() = default;
    ~XlibTextDecoder();

    XlibTextDecoder(const XlibTextDecoder&) = delete;
    XlibTextDecoder& operator=(const XlibTextDecoder&) = delete;

    // The text of a property of format 8 and the given type (an atom of the display named by
    // DISPLAY); strings separated by NUL in the property are joined by a space. A null string when
    // there is no display or Xlib cannot convert the type.
    QString decode(const QByteArray& value, std::uint32_t type);

private:
    std::mutex m_mutex;
    _XDisplay* m_display = nullptr;
    bool m_opened = false;
};

} // namespace qv
