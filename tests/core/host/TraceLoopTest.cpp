#include "HostFixture.h"
#include "monitoring/RecordingProbe.h"
#include "monitoring/TraceReplay.h"

#include <QDir>
#include <gtest/gtest.h>
#include <memory>

using namespace qv;
using namespace qv::testing;

namespace {

class TraceLoopTest : public HostFixture { };

// A recorded run replays into a fresh scratch database as the same timeline: the replay stands in for
// both probe and clock, one snapshot per tick, and the tick after the last is vetoed.
TEST_F(TraceLoopTest, ARecordedRunReplaysIntoTheSameTimeline)
{
    const QString tracePath = Path("traces/deep/run.jsonl"); // its folders do not exist yet
    struct Step {
        std::int64_t at;
        Reading reading;
    };
    const std::vector<Step> script {
        { 0, Window("Code.exe", "main.cpp - Code") },
        { 4, Window("Code.exe", "main.cpp - Code") },
        { 8, Window("chrome.exe", "lofi beats - YouTube - Google Chrome", 0, 200) },
        { 12, Window("chrome.exe", "r/programming - Reddit - Google Chrome", 0, 200) },
        { 16, Window("chrome.exe", "r/programming - Reddit - Google Chrome", 300, 200) }, // away
        { 20, Locked(2) },
        { 24, Locked(6) },
        { 90, Desktop() }, // after a gap
        { 94, Window("Code.exe", "R\u00e9sum\u00e9 \u2014 notes") },
        { 98, Window("Code.exe", "R\u00e9sum\u00e9 \u2014 notes") },
    };

    QStringList recorded;
    {
        RecordingProbe recorder(m_probe, *m_clock, tracePath);
        LoopRig rig(Path("db/recorded.db"), recorder, *m_clock);
        MakeHost(MonitorOptions { .InstallForegroundHook = true }, &rig, &recorder).Start();
        for (const Step& step : script) {
            TimerTickAt(step.at, step.reading);
        }
        m_host->Dispose(); // flushes the timeline and closes the trace
        recorded = rig.Rows();
        m_host.reset();
    }
    ASSERT_EQ(m_seen.size(), script.size());
    ASSERT_GE(recorded.size(), 5) << recorded.join(u'\n').toStdString();
    m_seen.clear();

    const std::unique_ptr<TraceReplay> replay = TraceReplay::Load(tracePath);
    ASSERT_EQ(replay->SnapshotCount(), script.size());
    ASSERT_TRUE(QDir().mkpath(Path("scratch")));
    LoopRig rig(Path("scratch/data.db"), *replay, *replay);
    int vetoed = 0;
    MakeHost(MonitorOptions { .PollSec = 1,
                 .BeforeTick =
                     [&] {
                         if (replay->Step()) {
                             return true;
                         }
                         ++vetoed;
                         return false;
                     } },
        &rig, replay.get())
        .Start();
    for (std::size_t i = 0; i <= script.size(); ++i) {
        FireTimer();
    }
    EXPECT_EQ(m_seen.size(), script.size());
    EXPECT_EQ(vetoed, 1);
    EXPECT_EQ(m_seen.front().At, TrackerFixture::Local(2024, 3, 12, 10, 0, 0));
    m_host->Dispose();

    EXPECT_EQ(rig.Rows(), recorded);
    EXPECT_TRUE(m_log.Errors().isEmpty()) << m_log.Errors().join(u'\n').toStdString();
    m_host.reset();
}

TEST_F(TraceLoopTest, ABrokenTraceLineGivesTheLoadersErrorText)
{
    struct Case {
        const char* name;
        QByteArray line;
        const char* expected; // contained in the error's text
    };
    const QByteArray header = "{\"Version\":1,\"Zone\":\"Europe/Berlin\"}\r\n";
    const QByteArray good = "{\"Ts\":1710234000,\"IdleSec\":0.5,\"Locked\":false}\r\n";
    for (const Case& c : { Case { "null", "null", "bad trace line" },
             Case { "cut short", "{\"Ts\":1710234004,\"IdleSec\":", "parse error" },
             Case { "wrong kind", "{\"Ts\":\"soon\",\"IdleSec\":0,\"Locked\":false}", "type_error" } }) {
        SCOPED_TRACE(c.name);
        const QString path = Path("broken.jsonl");
        WriteFile(path, header + good + c.line + "\r\n");
        try {
            TraceReplay::Load(path);
            ADD_FAILURE() << "the trace loaded";
        } catch (const std::exception& error) {
            EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos) << error.what();
        }
    }
}

} // namespace
