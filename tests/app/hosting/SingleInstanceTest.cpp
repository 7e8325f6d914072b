#include "hosting/SingleInstance.h"

#include "HostingFixture.h"
#include "hosting/Program.h"

#include <QSignalSpy>

using namespace qv;
using namespace qv::test;

namespace {

using SingleInstanceTest = HostingFixture;

TEST_F(SingleInstanceTest, OneCopyPerModeAndTheLockIsFreeAgainAfterRelease)
{
    SingleInstance first(SingleInstance::NameFor(false));
    EXPECT_EQ(first.outcome(), SingleInstance::Outcome::Owned);
    {
        SingleInstance second(SingleInstance::NameFor(false));
        EXPECT_EQ(second.outcome(), SingleInstance::Outcome::HeldByOther);
        SingleInstance scratch(SingleInstance::NameFor(true));
        EXPECT_EQ(scratch.outcome(), SingleInstance::Outcome::Owned) << "a scratch run lives beside an ordinary one";
    }
    first.Release();
    SingleInstance third(SingleInstance::NameFor(false));
    EXPECT_TRUE(third.owned());
    EXPECT_TRUE(LogEntries().isEmpty());
    const QFileInfo folder(Path("runtime"));
    EXPECT_EQ(folder.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther), 0);
}

TEST_F(SingleInstanceTest, ALockOfACopyThatDiedIsTakenOver)
{
    // A lock file naming a process that no longer exists.
    WriteFile(Path("runtime/Quintavel.SingleInstance.lock"),
        QByteArray("999999999\nquintavel\n") + QSysInfo::machineHostName().toUtf8() + "\n");
    SingleInstance instance(SingleInstance::NameFor(false));
    EXPECT_TRUE(instance.owned());
}

TEST_F(SingleInstanceTest, AShowRequestReachesTheRunningCopyOncePerRequest)
{
    SingleInstance running(SingleInstance::NameFor(false));
    ASSERT_TRUE(running.ListenForShowRequests());
    QSignalSpy shown(&running, &SingleInstance::showRequested);
    SingleInstance::AskRunningCopyToShow(SingleInstance::NameFor(false));
    ASSERT_TRUE(shown.wait(5000));
    SingleInstance::AskRunningCopyToShow(SingleInstance::NameFor(false));
    ASSERT_TRUE(shown.count() == 2 || shown.wait(5000));
    EXPECT_EQ(shown.count(), 2);

    // Nobody listening under the scratch name: nothing happens, nothing is logged.
    SingleInstance::AskRunningCopyToShow(SingleInstance::NameFor(true), 200);
    EXPECT_TRUE(LogEntries().isEmpty());
    const QFileInfo socket(Path("runtime/Quintavel.SingleInstance.Show"));
    EXPECT_EQ(socket.permissions() & (QFile::WriteGroup | QFile::WriteOther), 0);
}

TEST_F(SingleInstanceTest, ASocketLeftByACopyThatDiedIsReplacedAndAReleasedCopyTakesNoRequests)
{
    // What a copy that died leaves behind: a plain file where the socket goes.
    WriteFile(Path("runtime/Quintavel.SingleInstance.Show"), QByteArray("left over"));
    {
        SingleInstance running(SingleInstance::NameFor(false));
        ASSERT_TRUE(running.ListenForShowRequests());
        EXPECT_TRUE(running.ListenForShowRequests()) << "listening twice keeps the one socket";
        QSignalSpy shown(&running, &SingleInstance::showRequested);
        SingleInstance::AskRunningCopyToShow(SingleInstance::NameFor(false));
        ASSERT_TRUE(shown.wait(5000));

        running.Release();
        EXPECT_FALSE(QFileInfo::exists(Path("runtime/Quintavel.SingleInstance.Show")));
        SingleInstance::AskRunningCopyToShow(SingleInstance::NameFor(false), 200);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
        EXPECT_EQ(shown.count(), 1);
    }
    // A copy that does not hold the lock does not listen.
    SingleInstance owner(SingleInstance::NameFor(false));
    SingleInstance other(SingleInstance::NameFor(false));
    EXPECT_FALSE(other.ListenForShowRequests());
    EXPECT_TRUE(LogEntries().isEmpty());
}

TEST_F(SingleInstanceTest, TheLogGoesBesideTheDatabaseInUse)
{
    CommandLineOptions ordinary;
    EXPECT_EQ(Program::LogPath(ordinary), Path("roaming/Quintavel/app.log"));
    CommandLineOptions simulation;
    simulation.Simulate = true;
    EXPECT_EQ(Program::LogPath(simulation), Path("temp/Quintavel-sim/app.log"));
    WriteFile(Path("program/Data/data.db"), QByteArray("portable"));
    EXPECT_EQ(Program::LogPath(ordinary), Path("program/Data/app.log"));
}

} // namespace
