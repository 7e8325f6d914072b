#include "monitoring/TraceReplay.h"

#include "monitoring/ProbeTrace.h"
#include "monitoring/TraceFormatError.h"

namespace qv {

namespace {

std::vector<ProbeSnapshot> requireSnapshots(std::vector<ProbeSnapshot> snapshots)
{
    if (snapshots.empty()) {
        throw TraceFormatError("trace has no snapshots");
    }
    return snapshots;
}

} // namespace

TraceReplay::TraceReplay(const ProbeTraceHeader& header, std::vector<ProbeSnapshot> snapshots)
    : m_snapshots(requireSnapshots(std::move(snapshots)))
    , m_zone(ProbeTrace::ZoneOf(header))
{
}

std::unique_ptr<TraceReplay> TraceReplay::Load(const QString& path)
{
    ProbeTrace::Contents contents = ProbeTrace::Load(path);
    return std::make_unique<TraceReplay>(contents.Header, std::move(contents.Snapshots));
}

bool TraceReplay::Finished() const
{
    return m_cursor.load() >= static_cast<std::ptrdiff_t>(m_snapshots.size()) - 1;
}

bool TraceReplay::Step()
{
    if (Finished()) {
        return false;
    }
    m_cursor.fetch_add(1);
    return true;
}

const ProbeSnapshot& TraceReplay::current() const
{
    const std::ptrdiff_t cursor = m_cursor.load();
    return m_snapshots[static_cast<std::size_t>(cursor < 0 ? 0 : cursor)];
}

QDateTime TraceReplay::GetUtcNow() const
{
    return QDateTime::fromSecsSinceEpoch(current().Ts, Qt::UTC);
}

QTimeZone TraceReplay::LocalTimeZone() const
{
    return m_zone;
}

std::optional<ForegroundInfo> TraceReplay::GetForeground()
{
    return current().Foreground;
}

TimeSpan TraceReplay::GetInputIdleTime()
{
    return TimeSpan(static_cast<TimeSpan::rep>(current().IdleSec * 10'000'000.0));
}

bool TraceReplay::IsSessionLocked()
{
    return current().Locked;
}

} // namespace qv
