#include "core/tracking/TrackerFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qv {
namespace {

using testing::Window;

// Hands every call on to the real store and notes the writing ones, times relative to a base second.
class LoggingEventStore final : public IActivityEventStore {
public:
    explicit LoggingEventStore(IActivityEventStore& inner)
        : m_inner(inner)
    {
    }

    std::int64_t Base = 0;
    std::vector<std::string> Calls;

    std::int64_t Open(ActivityEvent& event) override
    {
        const std::int64_t id = m_inner.Open(event);
        Calls.push_back("Open " + event.App.toStdString() + " " + std::to_string(event.StartTs - Base) + " "
            + std::to_string(event.DurationSec));
        return id;
    }
    void Extend(std::int64_t id, std::int32_t seconds) override
    {
        m_inner.Extend(id, seconds);
        Calls.push_back("Extend " + std::to_string(seconds));
    }
    void UpdateDuration(std::int64_t id, std::int32_t seconds) override
    {
        m_inner.UpdateDuration(id, seconds);
        Calls.push_back("UpdateDuration " + std::to_string(seconds));
    }
    void Close(std::int64_t id, std::int32_t seconds) override
    {
        m_inner.Close(id, seconds);
        Calls.push_back("Close " + std::to_string(seconds));
    }
    void KeepInMemoryFrom(std::int64_t start) override
    {
        m_inner.KeepInMemoryFrom(start);
        KeptFrom.push_back(start);
    }
    std::vector<std::int64_t> KeptFrom;

    std::vector<ActivityEvent> GetOverlapping(std::int64_t start, std::int64_t end) override
    {
        return m_inner.GetOverlapping(start, end);
    }
    std::vector<ActivityEvent> GetAfter(std::int64_t id) override { return m_inner.GetAfter(id); }
    std::int64_t NewestId() override { return m_inner.NewestId(); }
    std::optional<ActivityEvent> GetLast() override { return m_inner.GetLast(); }
    std::optional<ActivityEvent> GetFirst() override { return m_inner.GetFirst(); }
    std::optional<std::int64_t> GrowingId() override { return m_inner.GrowingId(); }

private:
    IActivityEventStore& m_inner;
};

// A tracker that writes through the logging store.
class TrackerStoreCallsTest : public testing::TrackerFixture {
protected:
    ActivityTracker& LoggedTracker()
    {
        if (!m_logged) {
            m_log = std::make_unique<LoggingEventStore>(*m_events);
            m_logged = std::make_unique<ActivityTracker>(
                *m_database, *m_log, *m_summaries, *m_guard, m_probe, m_clock.get());
        }
        return *m_logged;
    }

    void LoggedSampleAt(std::int64_t unixSec, const testing::Reading& reading)
    {
        m_clock->setUtcNow(QDateTime::fromSecsSinceEpoch(unixSec, Qt::UTC));
        m_probe.Push(reading);
        LoggedTracker().Tick();
    }

    void TearDown() override
    {
        m_logged.reset();
        m_log.reset();
        TrackerFixture::TearDown();
    }

    std::unique_ptr<LoggingEventStore> m_log;
    std::unique_ptr<ActivityTracker> m_logged;
};

TEST_F(TrackerStoreCallsTest, TheWriterExtendsInMemoryWritesEachMinuteAndBackDatesTheIdleStretch)
{
    const std::int64_t t0 = m_clock->GetUtcNow().toSecsSinceEpoch();
    LoggedTracker();
    m_log->Base = t0;

    LoggedSampleAt(t0, Window("notepad.exe", "a.txt"));
    LoggedSampleAt(t0 + 4, Window("notepad.exe", "b.txt"));
    for (std::int64_t at = 30; at <= 120; at += 30) {
        LoggedSampleAt(t0 + at, Window("notepad.exe", "a.txt"));
    }
    LoggedSampleAt(t0 + 150, Window("notepad.exe", "a.txt", 130)); // input stopped at 20
    LoggedSampleAt(t0 + 154, Window("Code.exe", "x.cpp", 134)); // idle: same stretch
    LoggedTracker().Flush();

    const std::vector<std::string> expected {
        "Open notepad.exe 0 0",
        "Extend 4",
        "Extend 30",
        "Extend 60",
        "UpdateDuration 60",
        "Extend 90",
        "Extend 120",
        "UpdateDuration 120",
        "Close 20",
        "Open notepad.exe 20 130",
        "Extend 134",
        "Close 134",
    };
    EXPECT_EQ(m_log->Calls, expected);
}

TEST_F(TrackerStoreCallsTest, TheEventsInMemoryFollowTheUsageDayAcrossFiveOClock)
{
    // The tracker is made on a Tuesday at 10:00; the usage day begins at 05:00 local time.
    LoggedTracker();
    const auto dayStart = [](int y, int mo, int d) { return Local(y, mo, d, 5, 0, 0).toSecsSinceEpoch(); };
    ASSERT_EQ(m_log->KeptFrom, (std::vector<std::int64_t> { dayStart(2024, 3, 12) }));

    LoggedSampleAt(Local(2024, 3, 12, 23, 0, 0).toSecsSinceEpoch(), Window("notepad.exe", "a.txt"));
    LoggedSampleAt(Local(2024, 3, 13, 4, 59, 59).toSecsSinceEpoch(), Window("notepad.exe", "a.txt"));
    EXPECT_EQ(m_log->KeptFrom.size(), 1U) << "midnight does not start a new usage day";

    LoggedSampleAt(Local(2024, 3, 13, 5, 0, 0).toSecsSinceEpoch(), Window("notepad.exe", "a.txt"));
    LoggedSampleAt(Local(2024, 3, 13, 5, 0, 4).toSecsSinceEpoch(), Window("notepad.exe", "a.txt"));
    EXPECT_EQ(m_log->KeptFrom, (std::vector<std::int64_t> { dayStart(2024, 3, 12), dayStart(2024, 3, 13) }));

    // The night the clocks go forward: 05:00 local is one hour earlier in UTC.
    LoggedSampleAt(Local(2024, 3, 31, 5, 0, 0).toSecsSinceEpoch(), Window("notepad.exe", "a.txt"));
    ASSERT_EQ(m_log->KeptFrom.size(), 3U);
    EXPECT_EQ(m_log->KeptFrom.back(), QDateTime(QDate(2024, 3, 31), QTime(3, 0), Qt::UTC).toSecsSinceEpoch());
}

} // namespace
} // namespace qv
