#pragma once

#include <QDateTime>
#include <chrono>

namespace qv {

// A stretch of real time that began at a known instant and lasts a fixed length: a pause of the
// rules, the hold after an edit, the wait before an answered block returns. It is kept as its
// beginning, not as its end, so that setting the clock back cannot stretch it: a time clearly before
// the beginning means the clock was set back, and the stretch is over.
//
// "Clearly" leaves room for a late sample: a tick's sample is stamped when the tick begins and judged
// after the probe and the timeline write, and the monitors get it later still through the UI queue,
// so it may carry a time a little before an answer or an edit made meanwhile. A few poll intervals
// (at most 10 s each) cover that; a step back of more is a clock change.
class TimedHold {
public:
    static constexpr std::chrono::seconds kLateSampleSlack { 30 };

    TimedHold(const QDateTime& since, std::chrono::seconds length);

    const QDateTime& Since() const { return m_since; }
    QDateTime Until() const;
    // Whether the time lies within the stretch: from its beginning (or a late sample's slack before
    // it) up to, not including, its end.
    bool Covers(const QDateTime& at) const;

    // Whether the time lies clearly before the instant: the clock was set back, not merely a sample
    // judged late.
    static bool SetBackBefore(const QDateTime& since, const QDateTime& at);

private:
    QDateTime m_since;
    std::chrono::seconds m_length;
};

} // namespace qv
