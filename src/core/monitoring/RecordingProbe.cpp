#include "monitoring/RecordingProbe.h"

#include "monitoring/ProbeTrace.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>
#include <stdexcept>

namespace qv {

namespace {

std::int64_t floorDiv(std::int64_t value, std::int64_t divisor)
{
    std::int64_t quotient = value / divisor;
    if ((value % divisor != 0) && ((value < 0) != (divisor < 0))) {
        --quotient;
    }
    return quotient;
}

} // namespace

RecordingProbe::RecordingProbe(IPlatformProbe& probe, const IClock& clock, const QString& path)
    : m_probe(probe)
    , m_clock(clock)
{
    const QString fullPath = QFileInfo(path).absoluteFilePath();
    const QString folder = QFileInfo(fullPath).absolutePath();
    if (!QDir().mkpath(folder)) {
        throw std::runtime_error("cannot create the trace folder " + folder.toStdString());
    }
    m_file.setFileName(fullPath);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        throw std::runtime_error(
            "cannot open the trace file " + fullPath.toStdString() + ": " + m_file.errorString().toStdString());
    }
    const QByteArray zone = m_clock.LocalTimeZone().id();
    writeLine(ProbeTrace::HeaderLine({ .Version = 1, .Zone = QString::fromUtf8(zone) }));
}

RecordingProbe::~RecordingProbe()
{
    Dispose();
}

std::optional<ForegroundInfo> RecordingProbe::GetForeground()
{
    if (m_last && m_last->Foreground) {
        return m_last->Foreground;
    }
    return m_probe.GetForeground();
}

TimeSpan RecordingProbe::GetInputIdleTime()
{
    if (m_last) {
        return TimeSpan(static_cast<TimeSpan::rep>(m_last->IdleSec * 10'000'000.0));
    }
    return m_probe.GetInputIdleTime();
}

bool RecordingProbe::IsSessionLocked()
{
    const bool locked = m_probe.IsSessionLocked();
    std::optional<ForegroundInfo> foreground;
    if (!locked) {
        foreground = m_probe.GetForeground();
    }
    const std::int64_t ts = floorDiv(m_clock.GetUtcNow().toMSecsSinceEpoch(), 1000);
    const TimeSpan idle = m_probe.GetInputIdleTime();
    ProbeSnapshot snapshot { .Ts = ts,
        .Foreground = std::move(foreground),
        .IdleSec = static_cast<double>(idle.count()) / 10'000'000.0,
        .Locked = locked };
    m_last = snapshot;
    writeLine(ProbeTrace::SnapshotLine(snapshot));
    return locked;
}

void RecordingProbe::Dispose()
{
    const std::lock_guard lock(m_writerMutex);
    if (m_file.isOpen()) {
        m_file.flush();
        m_file.close();
    }
}

void RecordingProbe::writeLine(const QByteArray& line)
{
    const QByteArray withEnd = line + QByteArrayLiteral("\r\n");
    const std::lock_guard lock(m_writerMutex);
    if (!m_file.isOpen()) {
        throw std::runtime_error("the trace file is closed");
    }
    // Flushed at once, so a crash loses at most the line being written.
    if (m_file.write(withEnd) != withEnd.size() || !m_file.flush()) {
        throw std::runtime_error("writing the trace file failed: " + m_file.errorString().toStdString());
    }
}

} // namespace qv
