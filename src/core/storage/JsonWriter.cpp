#include "storage/JsonWriter.h"

namespace qv {

namespace {

constexpr char16_t kHex[] = u"0123456789ABCDEF";

void appendUnicodeEscape(QString& out, char16_t unit)
{
    const char16_t escape[6]
        = { u'\\', u'u', kHex[(unit >> 12) & 0xF], kHex[(unit >> 8) & 0xF], kHex[(unit >> 4) & 0xF], kHex[unit & 0xF] };
    out.append(QStringView(escape, 6));
}

bool writtenAsIs(char16_t unit)
{
    if (unit < 0x20 || unit > 0x7E) {
        return false;
    }
    switch (unit) {
    case u'"':
    case u'&':
    case u'\'':
    case u'+':
    case u'<':
    case u'>':
    case u'\\':
    case u'`':
        return false;
    default:
        return true;
    }
}

} // namespace

void JsonWriter::appendString(QString& out, QStringView value)
{
    out.append(u'"');
    const qsizetype size = value.size();
    qsizetype runStart = 0;
    auto flushRun = [&](qsizetype end) {
        if (end > runStart) {
            out.append(value.mid(runStart, end - runStart));
        }
    };
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = value[i].unicode();
        if (writtenAsIs(unit)) {
            continue;
        }
        flushRun(i);
        runStart = i + 1;
        switch (unit) {
        case u'\\':
            out.append(u"\\\\");
            continue;
        case u'\b':
            out.append(u"\\b");
            continue;
        case u'\t':
            out.append(u"\\t");
            continue;
        case u'\n':
            out.append(u"\\n");
            continue;
        case u'\f':
            out.append(u"\\f");
            continue;
        case u'\r':
            out.append(u"\\r");
            continue;
        default:
            break;
        }
        if (QChar::isHighSurrogate(unit)) {
            if (i + 1 < size && QChar::isLowSurrogate(value[i + 1].unicode())) {
                appendUnicodeEscape(out, unit);
                appendUnicodeEscape(out, value[i + 1].unicode());
                ++i;
                runStart = i + 1;
            } else {
                appendUnicodeEscape(out, 0xFFFD);
            }
        } else if (QChar::isLowSurrogate(unit)) {
            appendUnicodeEscape(out, 0xFFFD);
        } else {
            appendUnicodeEscape(out, unit);
        }
    }
    flushRun(size);
    out.append(u'"');
}

void JsonWriter::beforeValue()
{
    if (m_afterName) {
        m_afterName = false;
        return;
    }
    if (!m_hasElement.empty()) {
        if (m_hasElement.back()) {
            m_text.append(u',');
        }
        m_hasElement.back() = true;
    }
}

void JsonWriter::beginObject()
{
    beforeValue();
    m_text.append(u'{');
    m_hasElement.push_back(false);
}

void JsonWriter::endObject()
{
    m_hasElement.pop_back();
    m_text.append(u'}');
}

void JsonWriter::beginArray()
{
    beforeValue();
    m_text.append(u'[');
    m_hasElement.push_back(false);
}

void JsonWriter::endArray()
{
    m_hasElement.pop_back();
    m_text.append(u']');
}

void JsonWriter::name(QStringView name)
{
    if (!m_hasElement.empty()) {
        if (m_hasElement.back()) {
            m_text.append(u',');
        }
        m_hasElement.back() = true;
    }
    appendString(m_text, name);
    m_text.append(u':');
    m_afterName = true;
}

void JsonWriter::writeNull()
{
    beforeValue();
    m_text.append(u"null");
}

void JsonWriter::writeBool(bool value)
{
    beforeValue();
    m_text.append(value ? u"true" : u"false");
}

void JsonWriter::writeInt(std::int64_t value)
{
    beforeValue();
    m_text.append(QString::number(value));
}

void JsonWriter::writeString(QStringView value)
{
    beforeValue();
    appendString(m_text, value);
}

} // namespace qv
