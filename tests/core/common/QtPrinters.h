#pragma once

// Readable GoogleTest output for the Qt value types used in assertions (found by argument-dependent
// lookup, so they live beside the types, in the global namespace).

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QByteArray& bytes, std::ostream* os)
{
    *os << '"' << bytes.toStdString() << '"';
}

inline void PrintTo(const QDate& date, std::ostream* os)
{
    *os << date.toString(Qt::ISODate).toStdString();
}

inline void PrintTo(const QDateTime& moment, std::ostream* os)
{
    *os << moment.toString(Qt::ISODateWithMs).toStdString();
}
