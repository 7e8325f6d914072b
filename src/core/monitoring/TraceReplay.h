#pragma once

#include "common/IClock.h"
#include "common/IPlatformProbe.h"
#include "monitoring/ProbeSnapshot.h"
#include "monitoring/ProbeTraceHeader.h"

#include <QString>
#include <QTimeZone>
#include <atomic>
#include <memory>
#include <vector>

namespace qv {

// A loaded probe trace played back one snapshot per step: the clock and the probe of a replay run.
// Before the first step the first snapshot is current; after the last step the last one stays current.
// The clock answers the current snapshot's time (standing still between steps, following the recorded
// times even where they jump or go back) in the trace's zone. Step runs on the tick thread; the clock
// may be read from any thread.
class TraceReplay final : public IClock, public IPlatformProbe {
public:
    // Throws TraceFormatError "trace has no snapshots" when the list is empty. A header without a zone,
    // or with one the system does not know, replays in UTC.
    TraceReplay(const ProbeTraceHeader& header, std::vector<ProbeSnapshot> snapshots);

    // ProbeTrace::Load followed by the constructor.
    static std::unique_ptr<TraceReplay> Load(const QString& path);

    // True when the last snapshot is current.
    bool Finished() const;
    // Advances to the next snapshot and answers true; false (cursor unchanged) when finished.
    bool Step();

    std::size_t SnapshotCount() const { return m_snapshots.size(); }

    QDateTime GetUtcNow() const override;
    QTimeZone LocalTimeZone() const override;

    std::optional<ForegroundInfo> GetForeground() override;
    TimeSpan GetInputIdleTime() override;
    bool IsSessionLocked() override;

private:
    const ProbeSnapshot& current() const;

    const std::vector<ProbeSnapshot> m_snapshots; // at least one
    const QTimeZone m_zone;
    std::atomic<std::ptrdiff_t> m_cursor { -1 };
};

} // namespace qv
