#include "common/Log.h"

#include "common/AggregateError.h"
#include "common/Boundary.h"
#include "core/common/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>
#include <vector>

namespace qv {
namespace {

// Each test logs into a fresh temporary folder and leaves the log switched off afterwards.
class LogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("app.log"));
        Log::WriteTo(m_path);
    }
    void TearDown() override { Log::WriteTo(QString()); }

    QByteArray contents() const
    {
        QFile file(m_path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The lines of the file, each still ending in CR; fails when a line end is a bare LF.
    QList<QByteArray> lines() const
    {
        const QByteArray bytes = contents();
        EXPECT_TRUE(bytes.isEmpty() || bytes.endsWith("\r\n"));
        QList<QByteArray> result = bytes.split('\n');
        result.removeLast(); // after the final LF
        for (const QByteArray& line : result) {
            EXPECT_TRUE(line.endsWith('\r')) << line.toStdString();
        }
        return result;
    }

    void writeFileOfSize(qint64 size) const
    {
        QFile file(m_path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(QByteArray(size, 'x')), size);
    }

    QTemporaryDir m_dir;
    QString m_path;
};

const QRegularExpression kEntry(QStringLiteral(R"(^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2} (INFO|ERROR) (.*)\r$)"));

TEST_F(LogTest, WritesOneLinePerEntryWithTimeLevelAndMessage)
{
    Log::Write(QStringLiteral("INFO"), QStringLiteral("started"));
    Log::Info(QStringLiteral("café ✓"));
    Log::Error(QStringLiteral("flush failed"));

    const QByteArray bytes = contents();
    ASSERT_FALSE(bytes.startsWith("\xEF\xBB\xBF")) << "no byte-order mark";
    const auto all = lines();
    ASSERT_EQ(all.size(), 3);
    const char* expected[][2] = { { "INFO", "started" }, { "INFO", "café ✓" }, { "ERROR", "flush failed" } };
    for (int i = 0; i < 3; ++i) {
        const auto match = kEntry.match(QString::fromUtf8(all[i]));
        ASSERT_TRUE(match.hasMatch()) << all[i].toStdString();
        EXPECT_EQ(match.captured(1), QString::fromUtf8(expected[i][0]));
        EXPECT_EQ(match.captured(2), QString::fromUtf8(expected[i][1]));
    }
}

TEST_F(LogTest, TheTimeIsTheLocalTimeOfTheWrite)
{
    const QDateTime before = QDateTime::currentDateTime();
    Log::Info(QStringLiteral("x"));
    const QDateTime after = QDateTime::currentDateTime();
    const auto stamp
        = QDateTime::fromString(QString::fromUtf8(lines().value(0).left(19)), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    ASSERT_TRUE(stamp.isValid());
    EXPECT_GE(stamp, before.addMSecs(-before.time().msec()));
    EXPECT_LE(stamp, after);
}

TEST_F(LogTest, AnErrorWithCausesSpansLinesAndOnlyTheFirstHasTheTime)
{
    try {
        try {
            throw std::runtime_error("disk full");
        } catch (...) {
            std::throw_with_nested(std::logic_error("saving failed"));
        }
    } catch (const std::exception& e) {
        Log::Error(QStringLiteral("tick failed"), e);
    }
    const auto all = lines();
    ASSERT_EQ(all.size(), 2);
    const auto first = kEntry.match(QString::fromUtf8(all[0]));
    ASSERT_TRUE(first.hasMatch()) << all[0].toStdString();
    EXPECT_EQ(first.captured(1), QStringLiteral("ERROR"));
    EXPECT_TRUE(first.captured(2).startsWith(QStringLiteral("tick failed: "))) << all[0].toStdString();
    EXPECT_TRUE(first.captured(2).contains(QStringLiteral("saving failed")));
    EXPECT_FALSE(kEntry.match(QString::fromUtf8(all[1])).hasMatch());
    EXPECT_TRUE(all[1].contains("disk full")) << all[1].toStdString();
}

TEST_F(LogTest, AnErrorWithoutAnExceptionIsTheMessageAlone)
{
    Log::Error(QStringLiteral("startup failed"), std::exception_ptr());
    const auto match = kEntry.match(QString::fromUtf8(lines().value(0)));
    ASSERT_TRUE(match.hasMatch());
    EXPECT_EQ(match.captured(2), QStringLiteral("startup failed"));
}

TEST_F(LogTest, StartsOverOnlyPastTwoMillionBytes)
{
    const struct {
        qint64 size;
        bool keeps;
    } cases[] = { { 2'000'000, true }, { 2'000'001, false } };
    for (const auto& c : cases) {
        writeFileOfSize(c.size);
        Log::Info(QStringLiteral("next"));
        const QByteArray bytes = contents();
        if (c.keeps) {
            EXPECT_GT(bytes.size(), c.size) << c.size;
            EXPECT_TRUE(bytes.startsWith("xxx")) << c.size;
        } else {
            EXPECT_LT(bytes.size(), 100) << c.size;
            EXPECT_TRUE(kEntry.match(QString::fromUtf8(bytes.chopped(1))).hasMatch()) << bytes.toStdString();
        }
        EXPECT_TRUE(bytes.endsWith(" INFO next\r\n")) << c.size;
        QFile::remove(m_path);
    }
}

TEST_F(LogTest, EntriesBeforeAnyPathAreDropped)
{
    Log::WriteTo(QString());
    Log::Info(QStringLiteral("lost"));
    EXPECT_FALSE(QFileInfo::exists(m_path));
    Log::WriteTo(m_path);
    Log::Info(QStringLiteral("kept"));
    const auto all = lines();
    ASSERT_EQ(all.size(), 1);
    EXPECT_TRUE(all[0].endsWith(" INFO kept\r"));
}

TEST_F(LogTest, AMissingFolderIsCreatedAgain)
{
    const QString nested = m_dir.filePath(QStringLiteral("gone/deeper/app.log"));
    Log::WriteTo(nested);
    Log::Info(QStringLiteral("back"));
    QFile file(nested);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().endsWith(" INFO back\r\n"));
    EXPECT_EQ(QFileInfo(m_dir.filePath(QStringLiteral("gone"))).permissions() & (QFile::ReadOther | QFile::ReadGroup),
        QFile::Permissions());
}

TEST_F(LogTest, AnUnwritableLogLosesTheEntryAndTheCallerGoesOn)
{
    // A folder where the file should be cannot be opened for appending, not even by root.
    ASSERT_TRUE(QDir().mkdir(m_path));
    EXPECT_NO_THROW(Log::Info(QStringLiteral("lost")));
    EXPECT_NO_THROW(Log::Error(QStringLiteral("lost too"), std::make_exception_ptr(std::runtime_error("x"))));
    EXPECT_TRUE(QFileInfo(m_path).isDir());
}

TEST_F(LogTest, EntriesFromManyThreadsNeverInterleave)
{
    constexpr int kThreads = 8;
    constexpr int kEntries = 50;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kEntries; ++i) {
                Log::Info(QStringLiteral("thread %1 entry %2 %3").arg(t).arg(i).arg(QString(200, QLatin1Char('y'))));
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    const auto all = lines();
    ASSERT_EQ(all.size(), kThreads * kEntries);
    for (const QByteArray& line : all) {
        EXPECT_TRUE(kEntry.match(QString::fromUtf8(line)).hasMatch()) << line.toStdString();
    }
}

TEST_F(LogTest, BoundaryLogsWhatItCatchesAndKeepsGoing)
{
    bool ran = false;
    EXPECT_TRUE(Boundary::run(QStringLiteral("tick failed"), [&] { ran = true; }));
    EXPECT_TRUE(ran);
    EXPECT_TRUE(contents().isEmpty());

    EXPECT_FALSE(Boundary::run(QStringLiteral("tick failed"), [] { throw std::runtime_error("database is locked"); }));
    EXPECT_FALSE(Boundary::run(QStringLiteral("flush failed"), [] { throw 7; }));
    EXPECT_FALSE(Boundary::run(QStringLiteral("sample handler failed"), [] {
        throw AggregateError(
            { std::make_exception_ptr(std::runtime_error("one")), std::make_exception_ptr(std::runtime_error("two")) });
    }));

    const auto all = lines();
    ASSERT_EQ(all.size(), 5);
    const auto first = kEntry.match(QString::fromUtf8(all[0]));
    ASSERT_TRUE(first.hasMatch());
    EXPECT_EQ(first.captured(1), QStringLiteral("ERROR"));
    EXPECT_EQ(first.captured(2), QStringLiteral("tick failed: std::runtime_error: database is locked"));
    EXPECT_EQ(kEntry.match(QString::fromUtf8(all[1])).captured(2), QStringLiteral("flush failed: unknown exception"));
    EXPECT_EQ(kEntry.match(QString::fromUtf8(all[2])).captured(2),
        QStringLiteral("sample handler failed: qv::AggregateError: One or more errors occurred. (one) (two)"));
    EXPECT_EQ(all[3], QByteArray(" ---> (Inner Exception #0) std::runtime_error: one\r"));
    EXPECT_EQ(all[4], QByteArray(" ---> (Inner Exception #1) std::runtime_error: two\r"));
}

} // namespace
} // namespace qv
