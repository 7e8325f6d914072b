#include "linux/XlibTextDecoder.h"

#include <QStringList>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace qv {

XlibTextDecoder::~XlibTextDecoder()
{
    if (m_display != nullptr) {
        XCloseDisplay(m_display);
    }
}

QString XlibTextDecoder::decode(const QByteArray& value, std::uint32_t type)
{
    const std::lock_guard lock(m_mutex);
    if (!m_opened) {
        m_opened = true;
        m_display = XOpenDisplay(nullptr);
    }
    if (m_display == nullptr) {
        return QString();
    }
    QByteArray bytes = value; // Xlib takes the value as writable
    XTextProperty property {};
    property.value = reinterpret_cast<unsigned char*>(bytes.data());
    property.encoding = type;
    property.format = 8;
    property.nitems = static_cast<unsigned long>(bytes.size());
    char** list = nullptr;
    int count = 0;
    // A positive answer counts characters that had no equivalent and were replaced; negative ones are
    // errors (no memory, no converter for the type or the locale).
    const int result = Xutf8TextPropertyToTextList(m_display, &property, &list, &count);
    if (result < 0 || list == nullptr) {
        return QString();
    }
    QStringList parts;
    for (int i = 0; i < count; ++i) {
        parts.append(QString::fromUtf8(list[i]));
    }
    XFreeStringList(list);
    return parts.join(QLatin1Char(' '));
}

} // namespace qv
