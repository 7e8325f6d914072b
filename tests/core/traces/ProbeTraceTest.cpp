#include "monitoring/ProbeTrace.h"

#include "common/ManualClock.h"
#include "core/common/QtPrinters.h"
#include "monitoring/RecordingProbe.h"
#include "monitoring/TraceFormatError.h"
#include "monitoring/TraceReplay.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

using namespace qv;
using namespace std::chrono_literals;

namespace {

// One scripted answer of the platform for one sample.
struct ScriptStep {
    bool Locked = false;
    std::optional<ForegroundInfo> Foreground;
    TimeSpan Idle {};
};

// Answers from a script, one step per IsSessionLocked call, and counts the window reads.
class ScriptedProbe final : public IPlatformProbe {
public:
    explicit ScriptedProbe(std::vector<ScriptStep> script)
        : m_script(std::move(script))
    {
    }

    bool IsSessionLocked() override
    {
        ++m_index;
        if (failNext) {
            failNext = false;
            throw std::runtime_error("probe failed");
        }
        return step().Locked;
    }
    std::optional<ForegroundInfo> GetForeground() override
    {
        foregroundReads.push_back(m_index);
        return step().Foreground;
    }
    TimeSpan GetInputIdleTime() override { return step().Idle; }

    std::vector<int> foregroundReads; // the script step of every window read
    bool failNext = false;

private:
    const ScriptStep& step() const { return m_script.at(static_cast<std::size_t>(std::max(m_index, 0))); }

    std::vector<ScriptStep> m_script;
    int m_index = -1;
};

// What the tracker saw in one sample.
struct Seen {
    std::int64_t AtSec; // whole Unix seconds, rounded down: what the trace keeps of the clock
    bool Locked;
    std::optional<ForegroundInfo> Foreground;
    TimeSpan Idle;
    bool operator==(const Seen&) const = default;
};

void PrintTo(const Seen& seen, std::ostream* os)
{
    *os << "{" << seen.AtSec << ", locked " << seen.Locked << ", "
        << (seen.Foreground ? seen.Foreground->toString().toStdString() : "no window") << ", idle " << seen.Idle.count()
        << "}";
}

// One sample the way the tracker takes it: lock state first, then the window (unless locked), the
// clock and the idle time.
Seen sample(IPlatformProbe& probe, const IClock& clock)
{
    Seen seen { .Locked = probe.IsSessionLocked() };
    if (!seen.Locked) {
        seen.Foreground = probe.GetForeground();
    }
    const std::int64_t ms = clock.GetUtcNow().toMSecsSinceEpoch();
    seen.AtSec = ms / 1000 - (ms % 1000 < 0 ? 1 : 0);
    seen.Idle = probe.GetInputIdleTime();
    return seen;
}

const QDateTime kStart = QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC);

class ProbeTraceTest : public ::testing::Test {
protected:
    QString path(const QString& name = QStringLiteral("trace.jsonl")) const { return m_dir.filePath(name); }

    QByteArray read(const QString& file) const
    {
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    QString write(const QByteArray& content) const
    {
        QFile f(path());
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
        return path();
    }

    QTemporaryDir m_dir;
    ManualClock m_clock { kStart, QTimeZone("Europe/Berlin") };
};

const ForegroundInfo kBrowser { .WindowId = 0x3a00007,
    .ProcessId = 4242,
    .App = QStringLiteral("firefox-esr"),
    .Title = QStringLiteral("Caf\u00e9 \"quoted\" <b> \U0001F600 & more") };
const ForegroundInfo kTerminal { .WindowId = 12, .ProcessId = 7, .App = QStringLiteral("xterm"), .Title = QString() };

TEST_F(ProbeTraceTest, RecordedTraceReplaysWhatTheTrackerSaw)
{
    ScriptedProbe probe({
        { .Foreground = kBrowser, .Idle = 5'000'000 * TimeSpan(1) },
        { .Locked = true, .Foreground = kTerminal, .Idle = 12s + 250ms },
        { .Foreground = std::nullopt, .Idle = TimeSpan(1) },
        { .Foreground = kTerminal, .Idle = 3s },
    });
    std::vector<Seen> recorded;
    {
        RecordingProbe recorder(probe, m_clock, path());
        for (const TimeSpan gap : { TimeSpan(0s), TimeSpan(4s), TimeSpan(1500ms), TimeSpan(-10s) }) {
            m_clock.advance(gap);
            recorded.push_back(sample(recorder, m_clock));
        }
    }
    // A locked sample never asks for the window; a sample without one asks the wrapped probe again.
    EXPECT_EQ(probe.foregroundReads, (std::vector<int> { 0, 2, 2, 3 }));
    EXPECT_EQ(recorded[1].Foreground, std::nullopt);
    EXPECT_EQ(recorded[0].Idle, 500ms);

    const QByteArray bytes = read(path());
    const QList<QByteArray> lines = bytes.split('\n');
    ASSERT_EQ(lines.size(), 6); // five lines and the empty rest after the last line end
    EXPECT_EQ(lines[0],
        QByteArray(R"({"Version":1,"Zone":"Europe/Berlin"})"
                   "\r"));
    EXPECT_EQ(lines[1],
        QByteArray(R"({"Ts":1700000000,"Foreground":{"WindowId":60817415,"ProcessId":4242,"App":"firefox-esr",)"
                   R"("Title":"Caf\u00E9 \u0022quoted\u0022 \u003Cb\u003E \uD83D\uDE00 \u0026 more"},)"
                   R"("IdleSec":0.5,"Locked":false})"
                   "\r"));
    EXPECT_EQ(lines[2],
        QByteArray(R"({"Ts":1700000004,"IdleSec":12.25,"Locked":true})"
                   "\r"));
    // Whole seconds, rounded down.
    EXPECT_TRUE(lines[3].startsWith(R"({"Ts":1700000005,"IdleSec":1e-07,)")) << lines[3].toStdString();
    // A window without a title leaves the member out.
    EXPECT_TRUE(lines[4].contains(R"("ProcessId":7,"App":"xterm"},)")) << lines[4].toStdString();
    for (const char c : bytes) {
        EXPECT_TRUE(static_cast<unsigned char>(c) < 0x80);
    }

    const std::unique_ptr<TraceReplay> replay = TraceReplay::Load(path());
    EXPECT_EQ(replay->LocalTimeZone().id(), QByteArray("Europe/Berlin"));
    std::vector<Seen> replayed;
    while (replay->Step()) {
        replayed.push_back(sample(*replay, *replay));
    }
    EXPECT_EQ(replayed, recorded);
}

TEST_F(ProbeTraceTest, LoadedSnapshotsEqualTheRecordedOnes)
{
    ScriptedProbe probe({ { .Foreground = kBrowser, .Idle = 1234567 * TimeSpan(1) } });
    {
        RecordingProbe recorder(probe, m_clock, path());
        sample(recorder, m_clock);
    }
    const ProbeTrace::Contents contents = ProbeTrace::Load(path());
    EXPECT_EQ(contents.Header, (ProbeTraceHeader { .Version = 1, .Zone = QStringLiteral("Europe/Berlin") }));
    ASSERT_EQ(contents.Snapshots.size(), 1u);
    EXPECT_EQ(contents.Snapshots[0],
        (ProbeSnapshot { .Ts = 1'700'000'000, .Foreground = kBrowser, .IdleSec = 0.1234567, .Locked = false }));
}

TEST_F(ProbeTraceTest, RecordingReplacesAnExistingFileAndCreatesMissingFolders)
{
    ScriptedProbe probe({ { .Foreground = kTerminal } });
    const QString nested = path(QStringLiteral("a/b/c/trace.jsonl"));
    {
        RecordingProbe first(probe, m_clock, nested);
        sample(first, m_clock);
    }
    {
        RecordingProbe second(probe, m_clock, nested);
        // The header is on disk as soon as the recorder exists.
        EXPECT_EQ(read(nested), QByteArray("{\"Version\":1,\"Zone\":\"Europe/Berlin\"}\r\n"));
    }
}

TEST_F(ProbeTraceTest, FailedProbeLeavesTheSampleUnrecordedAndReachesTheCaller)
{
    ScriptedProbe probe({ { .Foreground = kTerminal }, { .Foreground = kBrowser }, { .Foreground = kBrowser } });
    RecordingProbe recorder(probe, m_clock, path());
    probe.failNext = true;
    EXPECT_THROW(recorder.IsSessionLocked(), std::runtime_error);
    sample(recorder, m_clock);
    recorder.Dispose();
    EXPECT_EQ(ProbeTrace::Load(path()).Snapshots.size(), 1u);
    EXPECT_THROW(recorder.IsSessionLocked(), std::runtime_error);
}

TEST_F(ProbeTraceTest, BeforeTheFirstSampleTheWrappedProbeAnswers)
{
    ScriptedProbe probe({ { .Foreground = kTerminal, .Idle = 2s } });
    RecordingProbe recorder(probe, m_clock, path());
    EXPECT_EQ(recorder.GetForeground(), kTerminal);
    EXPECT_EQ(recorder.GetInputIdleTime(), 2s);
}

struct BrokenTrace {
    const char* name;
    QByteArray content;
    const char* message; // the TraceFormatError text; null for a JSON reader error
};

class BrokenTraceTest : public ProbeTraceTest, public ::testing::WithParamInterface<BrokenTrace> { };

TEST_P(BrokenTraceTest, FailsWithItsError)
{
    const BrokenTrace& c = GetParam();
    const QString file = write(c.content);
    if (c.message != nullptr) {
        try {
            ProbeTrace::Load(file);
            FAIL() << "loaded";
        } catch (const TraceFormatError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    } else {
        EXPECT_THROW(ProbeTrace::Load(file), nlohmann::json::exception);
    }
}

const QByteArray kHeader = R"({"Version":1,"Zone":"UTC"})"
                           "\r\n";

INSTANTIATE_TEST_SUITE_P(Loader, BrokenTraceTest,
    ::testing::Values(BrokenTrace { "Empty", "", "empty trace file" },
        BrokenTrace { "NullHeader", "null\r\n", "bad trace header" },
        BrokenTrace { "Version2", "{\"Version\":2,\"Zone\":\"UTC\"}\r\n", "trace version 2 is not supported" },
        BrokenTrace { "NoVersion", "{\"Zone\":\"UTC\"}", "trace version 0 is not supported" },
        BrokenTrace { "NullLine",
            kHeader
                + R"({"Ts":1,"IdleSec":0,"Locked":false})"
                  "\r\nnull\r\n",
            "bad trace line" },
        BrokenTrace { "SpacesLine", kHeader + "   \r\n", nullptr },
        BrokenTrace { "EmptyFirstLine", "\r\n" + kHeader, nullptr },
        BrokenTrace { "CutLine", kHeader + R"({"Ts":1,"IdleSec")", nullptr },
        BrokenTrace { "TextForNumber", kHeader + R"({"Ts":"1"})", nullptr },
        BrokenTrace { "FractionForInteger", kHeader + R"({"Ts":1.5})", nullptr },
        BrokenTrace { "ArrayLine", kHeader + "[1]", nullptr },
        BrokenTrace { "ProcessIdBeyond32Bits", kHeader + R"({"Foreground":{"ProcessId":4294967296}})", nullptr },
        // Idle times that do not fit the 100 ns ticks of a duration.
        BrokenTrace { "IdleBeyondTicks", kHeader + R"({"IdleSec":9.3e11})", nullptr },
        BrokenTrace { "IdleFarBeyondTicks", kHeader + R"({"IdleSec":1e12})", nullptr },
        BrokenTrace { "IdleBeyondNegativeTicks", kHeader + R"({"IdleSec":-1e12})", nullptr }),
    [](const ::testing::TestParamInfo<BrokenTrace>& info) { return std::string(info.param.name); });

TEST_F(ProbeTraceTest, LoaderSkipsEmptyLinesAndUnknownMembersAndAcceptsAnyLineEnd)
{
    const QString file = write("\xEF\xBB\xBF{\"Version\":1,\"Extra\":[1,{}],\"Zone\":\"UTC\"}\n"
                               "{\"Ts\":5,\"Foreground\":null,\"IdleSec\":2,\"Locked\":true,\"More\":\"x\"}\r"
                               "\r\n"
                               "\n"
                               "{\"Ts\":-3,\"Foreground\":{\"Title\":\"\\u00e9\",\"App\":null}}");
    const ProbeTrace::Contents contents = ProbeTrace::Load(file);
    EXPECT_EQ(contents.Header, (ProbeTraceHeader { .Version = 1, .Zone = QStringLiteral("UTC") }));
    ASSERT_EQ(contents.Snapshots.size(), 2u);
    EXPECT_EQ(contents.Snapshots[0], (ProbeSnapshot { .Ts = 5, .IdleSec = 2, .Locked = true }));
    EXPECT_EQ(contents.Snapshots[1],
        (ProbeSnapshot { .Ts = -3, .Foreground = ForegroundInfo { .Title = QStringLiteral("\u00e9") } }));
}

TEST_F(ProbeTraceTest, TheLongestIdleTimeThatFitsTheTicksReplays)
{
    const std::unique_ptr<TraceReplay> replay = TraceReplay::Load(write(kHeader + R"({"IdleSec":9.2e11})"));
    EXPECT_EQ(replay->GetInputIdleTime().count(), 9'200'000'000'000'000'000);
}

TEST_F(ProbeTraceTest, HeaderOnlyTraceLoadsButDoesNotReplay)
{
    const QString file = write(kHeader);
    EXPECT_TRUE(ProbeTrace::Load(file).Snapshots.empty());
    try {
        TraceReplay::Load(file);
        FAIL() << "replay built";
    } catch (const TraceFormatError& error) {
        EXPECT_STREQ(error.what(), "trace has no snapshots");
    }
}

TEST(TraceReplayTest, StepsOneSnapshotAtATimeAndStopsAtTheLast)
{
    TraceReplay replay({ .Version = 1, .Zone = QStringLiteral("America/New_York") },
        { { .Ts = 100, .IdleSec = 1 }, { .Ts = 50, .Locked = true }, { .Ts = 400, .IdleSec = 0.25 } });
    // Before the first step the first snapshot is current.
    EXPECT_FALSE(replay.Finished());
    EXPECT_EQ(replay.GetUtcNow(), QDateTime::fromSecsSinceEpoch(100, Qt::UTC));
    EXPECT_EQ(replay.GetInputIdleTime(), 1s);
    EXPECT_EQ(replay.LocalTimeZone().id(), QByteArray("America/New_York"));

    std::vector<std::int64_t> times;
    while (replay.Step()) {
        times.push_back(replay.GetUtcNow().toSecsSinceEpoch());
    }
    EXPECT_EQ(times, (std::vector<std::int64_t> { 100, 50, 400 }));
    EXPECT_TRUE(replay.Finished());
    EXPECT_FALSE(replay.Step());
    EXPECT_EQ(replay.GetUtcNow(), QDateTime::fromSecsSinceEpoch(400, Qt::UTC));
    EXPECT_EQ(replay.GetInputIdleTime(), 250ms);
    EXPECT_FALSE(replay.IsSessionLocked());
    EXPECT_EQ(replay.GetForeground(), std::nullopt);
}

TEST(TraceReplayTest, UnknownOrMissingZoneReplaysInUtc)
{
    for (const std::optional<QString>& zone : { std::optional<QString>(QStringLiteral("Mars/Olympus_Mons")),
             std::optional<QString>(QString()), std::optional<QString>() }) {
        const TraceReplay replay({ .Version = 1, .Zone = zone }, { { .Ts = 1 } });
        EXPECT_EQ(replay.LocalTimeZone(), QTimeZone::utc()) << zone.value_or(QStringLiteral("<none>")).toStdString();
    }
}

} // namespace
