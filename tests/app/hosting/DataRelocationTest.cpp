#include "HostingFixture.h"
#include "hosting/Program.h"
#include "hosting/SingleInstance.h"
#include "services/DataRelocationService.h"
#include "storage/AppDatabase.h"
#include "storage/SqliteConnectionFactory.h"

using namespace qv;
using namespace qv::test;

namespace {

class DataRelocationTest : public HostingFixture {
protected:
    struct Launch {
        QString Program;
        QStringList Arguments;
    };

    std::unique_ptr<DataRelocationService> Service(const QString& dbPath, bool movesAllowed)
    {
        m_db = std::make_unique<AppDatabase>(dbPath);
        DataRelocationService::Effects effects;
        effects.StartDetached = [this](const QString& program, const QStringList& args) {
            m_started.push_back({ program, args });
            return true;
        };
        effects.RunAndWait = [this](const QString& program, const QStringList& args, int) {
            m_elevated.push_back({ program, args });
            if (m_grantMakesWritable) {
                QFile::remove(Path("program/Data"));
            }
            return !m_declined;
        };
        effects.OpenFolder = [this](const QString& folder) { m_openedFolders << folder; };
        effects.RequestShutdown = [this] { ++m_shutdowns; };
        effects.ExecutablePath = QStringLiteral("/opt/quintavel/quintavel");
        return std::make_unique<DataRelocationService>(*m_db, movesAllowed, effects);
    }

    DataRelocationService::Report Reporter()
    {
        return [this](const QString& message) { m_messages << message; };
    }

    std::unique_ptr<AppDatabase> m_db;
    std::vector<Launch> m_started;
    std::vector<Launch> m_elevated;
    QStringList m_openedFolders;
    QStringList m_messages;
    int m_shutdowns = 0;
    bool m_declined = false;
    bool m_grantMakesWritable = true;
};

TEST_F(DataRelocationTest, AScratchRunNeverMoves)
{
    auto service = Service(Path("temp/Quintavel-sim/data.db"), false);
    service->MoveToAppFolder(Reporter());
    service->MoveToDefault(Reporter());
    EXPECT_EQ(m_messages, QStringList(2, QStringLiteral("A simulation or replay keeps its data where it is.")));
    EXPECT_TRUE(m_started.empty());
    EXPECT_EQ(m_shutdowns, 0);
    EXPECT_FALSE(service->IsPortable());
}

TEST_F(DataRelocationTest, MovingHandsOffToASecondCopyAndShutsDown)
{
    auto service = Service(Path("program/Data/data.db"), true);
    EXPECT_TRUE(service->IsPortable());
    service->MoveToDefault(Reporter());
    EXPECT_EQ(m_messages, QStringList { QStringLiteral("Moving data and restarting…") });
    ASSERT_EQ(m_started.size(), 1u);
    EXPECT_EQ(m_started[0].Program, QStringLiteral("/opt/quintavel/quintavel"));
    EXPECT_EQ(m_started[0].Arguments, (QStringList { QStringLiteral("--set-data-dir"), Path("roaming/Quintavel") }));
    EXPECT_EQ(m_shutdowns, 1);

    service->OpenDataFolder();
    EXPECT_EQ(m_openedFolders, QStringList { Path("program/Data") });
}

TEST_F(DataRelocationTest, MovingIntoAWritableProgramFolderAsksForNoRights)
{
    auto service = Service(Path("roaming/Quintavel/data.db"), true);
    EXPECT_FALSE(service->IsPortable());
    service->MoveToAppFolder(Reporter());
    EXPECT_TRUE(m_elevated.empty());
    ASSERT_EQ(m_started.size(), 1u);
    EXPECT_EQ(m_started[0].Arguments.at(1), Path("program/Data"));
}

// A program folder where no data folder can be made (here a file stands in its place) needs the
// elevated step, which the grant then may or may not fix.
TEST_F(DataRelocationTest, AnUnwritableProgramFolderNeedsTheElevatedStep)
{
    struct Case {
        bool declined;
        bool grantWorks;
        QString message;
    };
    for (const Case& c : { Case { true, false, QStringLiteral("Move cancelled.") },
             Case { false, false, QStringLiteral("Couldn't make the app's folder writable. Nothing was moved.") },
             Case { false, true, QStringLiteral("Moving data and restarting…") } }) {
        WriteFile(Path("program/Data"), QByteArray("in the way"));
        m_declined = c.declined;
        m_grantMakesWritable = c.grantWorks;
        m_messages.clear();
        m_started.clear();
        m_elevated.clear();
        auto service = Service(Path("roaming/Quintavel/data.db"), true);
        service->MoveToAppFolder(Reporter());
        ASSERT_EQ(m_elevated.size(), 1u);
        EXPECT_EQ(m_elevated[0].Program, QStringLiteral("pkexec"));
        EXPECT_EQ(m_elevated[0].Arguments.mid(0, 3),
            (QStringList { QStringLiteral("/opt/quintavel/quintavel"), QStringLiteral("--grant-data-access"),
                Path("program/Data") }));
        EXPECT_EQ(m_messages, QStringList { c.message });
        EXPECT_EQ(m_started.size(), c.grantWorks ? 1u : 0u);
    }
}

TEST_F(DataRelocationTest, TheWriteTestLeavesNothingBehind)
{
    EXPECT_TRUE(DataRelocationService::CanWriteTo(Path("fresh/deeper")));
    EXPECT_TRUE(QDir(Path("fresh/deeper")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(DataRelocationTest, FoldersCompareByFullPathIgnoringCaseAndTrailingSeparator)
{
    EXPECT_TRUE(DataRelocationService::SameDir(QStringLiteral("/a/Data/"), QStringLiteral("/A/data")));
    EXPECT_TRUE(DataRelocationService::SameDir(QStringLiteral("/a/b/../Data"), QStringLiteral("/a/Data")));
    EXPECT_FALSE(DataRelocationService::SameDir(QStringLiteral("/a/Data2"), QStringLiteral("/a/Data")));
}

// The mover's file step, by target folder.
class MoveDataFilesTest : public HostingFixture {
protected:
    void SetUp() override
    {
        HostingFixture::SetUp();
        WriteFile(Path("roaming/Quintavel/data.db"), QByteArray("default db"));
    }
};

TEST_F(MoveDataFilesTest, AnotherFolderIsNamedByThePointerFile)
{
    ASSERT_TRUE(Program::MoveDataFiles(Path("elsewhere")));
    EXPECT_EQ(ReadFile(Path("elsewhere/data.db")), QByteArray("default db"));
    EXPECT_EQ(SqliteConnectionFactory::ReadPointerDir(), Path("elsewhere"));
    EXPECT_TRUE(QFile::exists(Path("roaming/Quintavel/data.db"))) << "the source is kept";
}

TEST_F(MoveDataFilesTest, ThePortableFolderNeedsNoPointerAndMovingBackDeletesThePortableFiles)
{
    ASSERT_TRUE(Program::MoveDataFiles(Path("program/Data")));
    EXPECT_EQ(ReadFile(Path("program/Data/data.db")), QByteArray("default db"));
    EXPECT_TRUE(SqliteConnectionFactory::ReadPointerDir().isNull());

    WriteFile(Path("program/Data/data.db"), QByteArray("portable db"));
    ASSERT_TRUE(Program::MoveDataFiles(Path("roaming/Quintavel")));
    EXPECT_EQ(ReadFile(Path("roaming/Quintavel/data.db")), QByteArray("portable db"));
    EXPECT_FALSE(QFile::exists(Path("program/Data/data.db")));
    EXPECT_FALSE(QFile::exists(SqliteConnectionFactory::PointerFilePath()));
}

TEST_F(MoveDataFilesTest, AFailedCopyIsLoggedAndReported)
{
    WriteFile(Path("blocked"), QByteArray("a file where the folder should be"));
    EXPECT_FALSE(Program::MoveDataFiles(Path("blocked")));
    ASSERT_EQ(LogEntries().size(), 1);
    EXPECT_TRUE(LogEntries()[0].startsWith(QStringLiteral("ERROR relocate data failed: ")))
        << LogEntries()[0].toStdString();
}

TEST_F(MoveDataFilesTest, TheMoverMovesNothingWhileTheRunningCopyHoldsOn)
{
    SingleInstance running(SingleInstance::NameFor(false));
    ASSERT_TRUE(running.owned());
    EXPECT_FALSE(Program::RelocateData(Path("elsewhere"), 0, false));
    EXPECT_FALSE(QFile::exists(Path("elsewhere/data.db")));
    EXPECT_EQ(LogEntries(), QStringList { QStringLiteral("ERROR data move skipped: the app did not close") });

    running.Release();
    EXPECT_TRUE(Program::RelocateData(Path("elsewhere"), 0, false));
    EXPECT_TRUE(QFile::exists(Path("elsewhere/data.db")));
}

TEST_F(MoveDataFilesTest, TheGrantVerbRefusesAForeignFolder)
{
    Program::OpenDataFolderToUser(Path("roaming"), QStringLiteral("1000"));
    EXPECT_EQ(LogEntries(),
        QStringList { QStringLiteral("INFO refused to open ") + Path("roaming")
            + QStringLiteral(" to the user: not the app's data folder") });
}

} // namespace
