#include "HostingFixture.h"
#include "hosting/Program.h"
#include "hosting/SingleInstance.h"
#include "services/DataRelocationService.h"
#include "storage/AppDatabase.h"
#include "storage/SqliteConnectionFactory.h"

#include <QDeadlineTimer>
#include <optional>
#include <unistd.h>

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
            return m_moverStarts;
        };
        // The elevated step runs until the test ends it (Finish).
        effects.Start
            = [this](const QString& program, const QStringList& args, DataRelocationService::Finished finished) {
                  m_elevated.push_back({ program, args });
                  m_pending.push_back(std::move(finished));
              };
        effects.OpenFolder = [this](const QString& folder) { m_openedFolders << folder; };
        effects.RequestShutdown = [this] { ++m_shutdowns; };
        effects.ExecutablePath = QStringLiteral("/opt/quintavel/quintavel");
        return std::make_unique<DataRelocationService>(*m_db, movesAllowed, effects);
    }

    // Ends the oldest running elevated step; a grant that works makes the folder writable first.
    void Finish(DataRelocationService::ProcessEnd end, bool grantWorks)
    {
        ASSERT_FALSE(m_pending.empty());
        if (grantWorks) {
            QFile::remove(Path("program/Data"));
        }
        const DataRelocationService::Finished finished = m_pending.front();
        m_pending.erase(m_pending.begin());
        finished(end);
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
    std::vector<DataRelocationService::Finished> m_pending;
    int m_shutdowns = 0;
    bool m_moverStarts = true;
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
// elevated step. The call returns while the step waits for the password, for as long as it takes; its
// real outcome is reported when it ends.
TEST_F(DataRelocationTest, AnUnwritableProgramFolderNeedsTheElevatedStep)
{
    using End = DataRelocationService::ProcessEnd;
    struct Case {
        End end;
        bool grantWorks;
        QString message;
    };
    const QString notWritable = QStringLiteral("Couldn't make the app's folder writable. Nothing was moved.");
    for (const Case& c :
        { Case { End::Declined, false, QStringLiteral("Move cancelled.") }, Case { End::Exited, false, notWritable },
            Case { End::Crashed, false, notWritable }, Case { End::NotStarted, false, notWritable },
            Case { End::Exited, true, QStringLiteral("Moving data and restarting…") } }) {
        SCOPED_TRACE(c.message.toStdString() + " / " + std::to_string(static_cast<int>(c.end)));
        WriteFile(Path("program/Data"), QByteArray("in the way"));
        m_messages.clear();
        m_started.clear();
        m_elevated.clear();
        m_shutdowns = 0;
        auto service = Service(Path("roaming/Quintavel/data.db"), true);
        service->MoveToAppFolder(Reporter());
        ASSERT_EQ(m_elevated.size(), 1u);
        EXPECT_EQ(m_elevated[0].Program, QStringLiteral("pkexec"));
        EXPECT_EQ(m_elevated[0].Arguments.mid(0, 3),
            (QStringList { QStringLiteral("/opt/quintavel/quintavel"), QStringLiteral("--grant-data-access"),
                Path("program/Data") }));
        EXPECT_TRUE(m_messages.isEmpty()) << "nothing is known while the prompt is up";

        // Asking again while the prompt is up starts no second one.
        service->MoveToAppFolder(Reporter());
        EXPECT_EQ(m_elevated.size(), 1u);

        Finish(c.end, c.grantWorks);
        EXPECT_EQ(m_messages, QStringList { c.message });
        EXPECT_EQ(m_started.size(), c.grantWorks ? 1u : 0u);
        EXPECT_EQ(m_shutdowns, c.grantWorks ? 1 : 0);
    }
}

// A step that ends after the service is gone (the program quit meanwhile) reports nothing.
TEST_F(DataRelocationTest, AStepEndingAfterTheServiceIsGoneIsIgnored)
{
    WriteFile(Path("program/Data"), QByteArray("in the way"));
    auto service = Service(Path("roaming/Quintavel/data.db"), true);
    service->MoveToAppFolder(Reporter());
    service.reset();
    Finish(DataRelocationService::ProcessEnd::Exited, true);
    EXPECT_TRUE(m_messages.isEmpty());
    EXPECT_TRUE(m_started.empty());
}

// The mover that cannot be started: this copy keeps running and says so.
TEST_F(DataRelocationTest, AMoverThatCannotStartKeepsTheProgramRunning)
{
    m_moverStarts = false;
    auto service = Service(Path("program/Data/data.db"), true);
    service->MoveToDefault(Reporter());
    ASSERT_EQ(m_started.size(), 1u);
    EXPECT_EQ(m_shutdowns, 0);
    EXPECT_EQ(m_messages, QStringList { QString::fromUtf8(DataRelocationService::kNotStarted) });
    EXPECT_EQ(LogEntries(), QStringList { QStringLiteral("ERROR starting the data mover failed") });
}

// The real starter returns at once and tells later, from the event loop, how the program ended.
TEST_F(DataRelocationTest, TheStarterTellsHowTheProgramEndedWithoutWaitingForIt)
{
    using End = DataRelocationService::ProcessEnd;
    struct Case {
        QString program;
        QString script;
        End end;
    };
    const QString shell = QStringLiteral("/bin/sh");
    for (const Case& c : { Case { shell, QStringLiteral("exit 126"), End::Declined },
             Case { shell, QStringLiteral("exit 127"), End::Declined },
             Case { shell, QStringLiteral("exit 0"), End::Exited },
             Case { shell, QStringLiteral("exit 1"), End::Exited },
             Case { shell, QStringLiteral("kill -9 $$"), End::Crashed },
             Case { Path("no-such-program"), QString(), End::NotStarted } }) {
        SCOPED_TRACE(c.script.toStdString());
        std::optional<End> ended;
        int calls = 0;
        DataRelocationService::StartProcess(c.program, { QStringLiteral("-c"), c.script }, [&](End end) {
            ended = end;
            ++calls;
        });
        if (c.end != End::NotStarted) {
            EXPECT_FALSE(ended) << "the caller does not wait for the program";
        }
        QDeadlineTimer deadline(10'000);
        while (!ended && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(ended, c.end);
        EXPECT_EQ(calls, 1);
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

// The folder the data already lives in, however it is spelled, moves nothing and deletes nothing.
TEST_F(MoveDataFilesTest, TheFolderOfTheDataInUseIsANoOpThatSaysSo)
{
    WriteFile(Path("roaming/Quintavel/data.db-wal"), QByteArray("log"));
    ASSERT_TRUE(QFile::link(Path("roaming/Quintavel"), Path("link")));
    for (const QString& spelling : { Path("roaming/Quintavel"), Path("roaming/Quintavel/"),
             Path("roaming/elsewhere/../Quintavel"), Path("link"), Path("link/") }) {
        SCOPED_TRACE(spelling.toStdString());
        QFile::remove(Path("app.log"));
        EXPECT_FALSE(Program::MoveDataFiles(spelling));
        EXPECT_EQ(ReadFile(Path("roaming/Quintavel/data.db")), QByteArray("default db"));
        EXPECT_EQ(ReadFile(Path("roaming/Quintavel/data.db-wal")), QByteArray("log"));
        EXPECT_TRUE(SqliteConnectionFactory::ReadPointerDir().isNull());
        EXPECT_EQ(
            LogEntries(), QStringList { QStringLiteral("INFO data move skipped: the data is already in ") + spelling });
    }

    // The same through the mover, which restarts the program as not moved.
    QFile::remove(Path("app.log"));
    EXPECT_FALSE(Program::RelocateData(Path("link"), 0, false));
    EXPECT_EQ(ReadFile(Path("roaming/Quintavel/data.db")), QByteArray("default db"));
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

// The grant verb as pkexec runs it: as root, for the signed-in user's id.
TEST_F(MoveDataFilesTest, TheGrantVerbLeavesTheUserAFolderOfTheirOwn)
{
    if (geteuid() != 0) {
        GTEST_SKIP() << "the grant verb runs as root";
    }
    Program::OpenDataFolderToUser(Path("program/Data"), QStringLiteral("65534"));
    EXPECT_EQ(QFileInfo(Path("program/Data")).ownerId(), 65534u);
    EXPECT_TRUE(LogEntries().isEmpty()) << LogEntries().join(u'\n').toStdString();
}

TEST_F(MoveDataFilesTest, TheGrantVerbRefusesAForeignFolder)
{
    Program::OpenDataFolderToUser(Path("roaming"), QStringLiteral("1000"));
    EXPECT_EQ(LogEntries(),
        QStringList { QStringLiteral("INFO refused to open ") + Path("roaming")
            + QStringLiteral(" to the user: not the app's data folder") });
}

} // namespace
