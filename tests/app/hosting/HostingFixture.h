#pragma once

#include "common/Log.h"
#include "storage/AppFolders.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace qv::test {

// One QApplication (Widgets, for the tray; software scene graph) for the whole test program.
class HostingAppEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (QCoreApplication::instance() == nullptr) {
            QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
            m_app = std::make_unique<QApplication>(m_argc, m_argv);
            QApplication::setQuitOnLastWindowClosed(false);
        }
    }
    void TearDown() override { m_app.reset(); }

private:
    int m_argc = 1;
    char m_name[20] = "app_hosting_tests";
    char* m_argv[2] = { m_name, nullptr };
    std::unique_ptr<QApplication> m_app;
};

inline ::testing::Environment* const kHostingApp = ::testing::AddGlobalTestEnvironment(new HostingAppEnvironment);

// A private folder per test: the program, roaming and temporary folders, the XDG config folder (the
// autostart entry) and the runtime folder (the single-instance lock) all point inside it, and the log
// goes to a file there.
class HostingFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        for (const char* folder : { "program", "roaming", "temp", "config", "runtime" }) {
            ASSERT_TRUE(QDir(m_root.path()).mkpath(QString::fromLatin1(folder)));
        }
        QFile::setPermissions(Path("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        AppFolders::SetRootsForTesting({ Path("program"), Path("roaming"), Path("temp") });
        m_savedConfig = qgetenv("XDG_CONFIG_HOME");
        m_savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_CONFIG_HOME", Path("config").toUtf8());
        qputenv("XDG_RUNTIME_DIR", Path("runtime").toUtf8());
        Log::WriteTo(Path("app.log"));
    }

    void TearDown() override
    {
        Log::WriteTo(QString());
        AppFolders::ClearRootsForTesting();
        Restore("XDG_CONFIG_HOME", m_savedConfig);
        Restore("XDG_RUNTIME_DIR", m_savedRuntime);
    }

    QString Path(const char* relative) const { return QDir(m_root.path()).filePath(QString::fromUtf8(relative)); }
    QString Path(const QString& relative) const { return QDir(m_root.path()).filePath(relative); }

    // The log's entries as "LEVEL message" (first lines only).
    QStringList LogEntries() const
    {
        QFile file(Path("app.log"));
        QStringList entries;
        if (!file.open(QIODevice::ReadOnly)) {
            return entries;
        }
        for (const QString& line : QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"))) {
            if (line.size() > 20 && line.at(4) == u'-' && line.at(19) == u' ') {
                entries << line.mid(20);
            }
        }
        return entries;
    }

    static QByteArray ReadFile(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static void WriteFile(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

private:
    static void Restore(const char* name, const QByteArray& value)
    {
        if (value.isNull()) {
            qunsetenv(name);
        } else {
            qputenv(name, value);
        }
    }

    QTemporaryDir m_root;
    QByteArray m_savedConfig;
    QByteArray m_savedRuntime;
};

} // namespace qv::test
