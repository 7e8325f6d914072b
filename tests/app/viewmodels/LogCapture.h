#pragma once

#include "common/Log.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

namespace qv::test {

// Points the program's log at a fresh file for the life of the object.
class LogCapture {
public:
    LogCapture() { Log::WriteTo(m_dir.filePath(QStringLiteral("app.log"))); }
    ~LogCapture() { Log::WriteTo(QString()); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QString text() const
    {
        QFile file(m_dir.filePath(QStringLiteral("app.log")));
        if (!file.open(QIODevice::ReadOnly)) {
            return {};
        }
        return QString::fromUtf8(file.readAll());
    }

    // The entries whose level is ERROR, each as its message (entries start "yyyy-MM-dd HH:mm:ss LEVEL ").
    QStringList errors() const
    {
        QStringList messages;
        const QStringList lines = text().split(QStringLiteral("\r\n"));
        for (const QString& line : lines) {
            if (line.mid(20, 6) == QStringLiteral("ERROR ")) {
                messages << line.mid(26);
            }
        }
        return messages;
    }

private:
    QTemporaryDir m_dir;
};

} // namespace qv::test
