#pragma once

#include "storage/JsonSetting.h"

#include <QString>
#include <gtest/gtest.h>
#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace qv {

// Records print as their JSON text in test failures.
template <class T>
requires JsonRecordTraits<T>::isRecord void PrintTo(const T& value, std::ostream* out)
{
    *out << JsonSetting::Write(value).toStdString();
}

} // namespace qv

namespace qv::testing {

// A QString from a UTF-8 literal.
inline QString u8(const char* text)
{
    return QString::fromUtf8(text);
}

template <class T> QString encode(const T& value)
{
    return JsonSetting::Write(value);
}

template <class T> T read(const char* text)
{
    return JsonSetting::Read<T>(QString::fromUtf8(text));
}

} // namespace qv::testing
