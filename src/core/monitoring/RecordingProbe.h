#pragma once

#include "common/IClock.h"
#include "common/IPlatformProbe.h"
#include "monitoring/ProbeSnapshot.h"

#include <QFile>
#include <QString>
#include <mutex>
#include <optional>

namespace qv {

// A probe that answers through another one and writes one trace line per sample. IsSessionLocked,
// which the tracker asks first in every sample, takes the whole sample (locked flag, foreground
// window unless locked, clock time, idle time) and writes it; the other two operations answer from
// that sample, so the tracker sees what the trace holds.
class RecordingProbe final : public IPlatformProbe {
public:
    // Creates the trace file's folder (with missing parents) and the file, emptying an existing one,
    // and writes the header at once. Throws std::runtime_error when the folder or file cannot be made.
    RecordingProbe(IPlatformProbe& probe, const IClock& clock, const QString& path);
    ~RecordingProbe() override;

    RecordingProbe(const RecordingProbe&) = delete;
    RecordingProbe& operator=(const RecordingProbe&) = delete;

    // The last sample's window; before the first sample, or when it had none, the wrapped probe's
    // answer, which is not recorded.
    std::optional<ForegroundInfo> GetForeground() override;
    // The last sample's idle time (cut to whole 100 ns units); the wrapped probe's before the first.
    TimeSpan GetInputIdleTime() override;
    // Takes and writes a sample. An error of the probe, the clock or the write leaves the sample
    // unrecorded and is thrown to the caller.
    bool IsSessionLocked() override;

    // Flushes and closes the file; later samples throw. Safe to call twice.
    void Dispose();

private:
    void writeLine(const QByteArray& line);

    IPlatformProbe& m_probe;
    const IClock& m_clock;
    std::mutex m_writerMutex; // guards m_file
    QFile m_file;
    std::optional<ProbeSnapshot> m_last; // tick thread only
};

} // namespace qv
