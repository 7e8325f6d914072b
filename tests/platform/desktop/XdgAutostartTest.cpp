#include "linux/XdgAutostart.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qv;

namespace {

// A private XDG_CONFIG_HOME for each test; the user's own autostart folder is never touched.
class XdgAutostartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_saved = qgetenv("XDG_CONFIG_HOME");
        m_hadSaved = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("config"))));
    }
    void TearDown() override
    {
        if (m_hadSaved) {
            qputenv("XDG_CONFIG_HOME", m_saved);
        } else {
            qunsetenv("XDG_CONFIG_HOME");
        }
    }

    QString entry() const { return m_dir.filePath(QStringLiteral("config/autostart/Quintavel.desktop")); }
    QString legacy() const { return m_dir.filePath(QStringLiteral("config/autostart/Vorrelbane.desktop")); }

    // An existing executable file in the test folder.
    QString existingProgram(const QString& name) const
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return path;
    }

    void writeEntry(const QByteArray& content, const QString& path = QString())
    {
        QDir().mkpath(m_dir.filePath(QStringLiteral("config/autostart")));
        QFile file(path.isEmpty() ? entry() : path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }

    QByteArray readEntry() const
    {
        QFile file(entry());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
    QByteArray m_saved;
    bool m_hadSaved = false;
};

struct ExecCase {
    const char* name;
    QString path;
    QByteArray execLine; // as it stands in the file
};

class ExecLineTest : public XdgAutostartTest, public ::testing::WithParamInterface<ExecCase> { };

TEST_P(ExecLineTest, WritesAnEscapedEntryThatReadsBackAsOn)
{
    const ExecCase& c = GetParam();
    XdgAutostart autostart(c.path);
    EXPECT_FALSE(autostart.IsEnabled());

    autostart.SetEnabled(true);
    const QByteArray content = readEntry();
    EXPECT_TRUE(content.startsWith("[Desktop Entry]\n")) << content.toStdString();
    EXPECT_TRUE(content.contains(QByteArray("\nExec=" + c.execLine + "\n"))) << content.toStdString();
    EXPECT_TRUE(autostart.IsEnabled());
    EXPECT_EQ(autostart.StoredExecutablePath(), c.path);

    autostart.SetEnabled(false);
    EXPECT_FALSE(QFile::exists(entry()));
    EXPECT_FALSE(autostart.IsEnabled());
    autostart.SetEnabled(false); // nothing to remove: no error
}

INSTANTIATE_TEST_SUITE_P(Paths, ExecLineTest,
    ::testing::Values(ExecCase { "Plain", QStringLiteral("/usr/bin/quintavel"), R"("/usr/bin/quintavel" --minimized)" },
        ExecCase { "Spaces", QStringLiteral("/opt/My Apps/quintavel"), R"("/opt/My Apps/quintavel" --minimized)" },
        // In the file: the Exec quoting's backslash is itself escaped as a string value, so a quote is
        // \\" and a backslash four backslashes; % is doubled for the field codes.
        ExecCase { "QuotesDollarBackslash", QStringLiteral("/home/u/we \"q\"/$HOME/a\\b/`x`/100%/quintavel"),
            R"("/home/u/we \\"q\\"/\\$HOME/a\\\\b/\\`x\\`/100%%/quintavel" --minimized)" },
        ExecCase { "LineBreak", QStringLiteral("/tmp/a\nb/quintavel"), R"("/tmp/a\nb/quintavel" --minimized)" }),
    [](const ::testing::TestParamInfo<ExecCase>& info) { return std::string(info.param.name); });

TEST_F(XdgAutostartTest, AdoptsTheLegacyEntry)
{
    writeEntry("[Desktop Entry]\nType=Application\nExec=/old/vorrelbane\n", legacy());
    XdgAutostart autostart(QStringLiteral("/opt/quintavel/quintavel"));
    autostart.RepairEntry();
    EXPECT_FALSE(QFile::exists(legacy()));
    EXPECT_TRUE(autostart.IsEnabled());
    EXPECT_FALSE(autostart.AdoptLegacyEntry());
}

TEST_F(XdgAutostartTest, RewritesAnEntryWhoseProgramIsGone)
{
    writeEntry("[Desktop Entry]\nType=Application\nName=Quintavel\nExec=\"/gone/away/quintavel\" --minimized\n");
    XdgAutostart autostart(QStringLiteral("/opt/quintavel/quintavel"));
    EXPECT_FALSE(autostart.IsEnabled());
    autostart.RepairEntry();
    EXPECT_TRUE(autostart.IsEnabled());
}

TEST_F(XdgAutostartTest, LeavesAnEntryForAnotherExistingCopyAndAMissingEntryAlone)
{
    XdgAutostart autostart(QStringLiteral("/opt/quintavel/quintavel"));
    autostart.RepairEntry();
    EXPECT_FALSE(QFile::exists(entry()));

    const QString other = existingProgram(QStringLiteral("other copy"));
    const QByteArray content
        = "[Desktop Entry]\nType=Application\nName=Quintavel\nExec=\"" + QFile::encodeName(other) + "\" --minimized\n";
    writeEntry(content);
    autostart.RepairEntry();
    EXPECT_EQ(readEntry(), content);
    EXPECT_FALSE(autostart.IsEnabled());
}

TEST_F(XdgAutostartTest, ComparesCommandsIgnoringLetterCase)
{
    writeEntry("[Desktop Entry]\nExec=\"/OPT/Quintavel/QUINTAVEL\" --MINIMIZED\n");
    EXPECT_TRUE(XdgAutostart(QStringLiteral("/opt/quintavel/quintavel")).IsEnabled());
}

TEST_F(XdgAutostartTest, EntryWithoutAnExecLineReadsAsOffAndIsReplaced)
{
    writeEntry("[Desktop Entry]\nType=Application\n[Other Group]\nExec=\"/opt/quintavel/quintavel\" --minimized\n");
    XdgAutostart autostart(QStringLiteral("/opt/quintavel/quintavel"));
    EXPECT_FALSE(autostart.IsEnabled());
    autostart.SetEnabled(true);
    EXPECT_TRUE(autostart.IsEnabled());
}

TEST_F(XdgAutostartTest, WithoutAnExecutablePathItIsOffAndOnRemoves)
{
    writeEntry("[Desktop Entry]\nExec=\"/opt/quintavel/quintavel\" --minimized\n");
    XdgAutostart autostart(std::nullopt);
    EXPECT_FALSE(autostart.IsEnabled());
    autostart.SetEnabled(true);
    EXPECT_FALSE(QFile::exists(entry()));
}

TEST_F(XdgAutostartTest, FileSystemErrorsAreSwallowed)
{
    // A file where the autostart folder should be.
    QDir().mkpath(m_dir.filePath(QStringLiteral("config")));
    QFile blocker(m_dir.filePath(QStringLiteral("config/autostart")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    XdgAutostart autostart(QStringLiteral("/opt/quintavel/quintavel"));
    EXPECT_NO_THROW(autostart.SetEnabled(true));
    EXPECT_FALSE(autostart.IsEnabled());
    EXPECT_NO_THROW(autostart.RepairEntry());
    EXPECT_NO_THROW(autostart.SetEnabled(false));
}

TEST_F(XdgAutostartTest, MadeAutostartFolderIsPrivate)
{
    XdgAutostart(QStringLiteral("/opt/quintavel/quintavel")).SetEnabled(true);
    const QFileDevice::Permissions permissions = QFileInfo(m_dir.filePath(QStringLiteral("config"))).permissions();
    EXPECT_FALSE(permissions & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther));
}

} // namespace
