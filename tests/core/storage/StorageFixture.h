#pragma once

#include "core/common/QtPrinters.h"
#include "storage/AppFolders.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qv::testing {

// A fresh folder per test, with the program, roaming and temporary folders pointed inside it, so that
// nothing a test does can reach the user's real data.
class StorageFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        for (const char* folder : { "program", "roaming", "temp", "db" }) {
            ASSERT_TRUE(QDir(m_root.path()).mkpath(QString::fromLatin1(folder)));
        }
        AppFolders::SetRootsForTesting({ Path("program"), Path("roaming"), Path("temp") });
    }

    void TearDown() override { AppFolders::ClearRootsForTesting(); }

public:
    QString Path(const QString& relative) const { return QDir(m_root.path()).filePath(relative); }
    QString Path(const char* relative) const { return Path(QString::fromUtf8(relative)); }
    // The database file most tests work on; its folder exists.
    QString DbPath() const { return Path("db/data.db"); }

    static void WriteFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    static QByteArray ReadFile(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QTemporaryDir m_root;
};

} // namespace qv::testing
