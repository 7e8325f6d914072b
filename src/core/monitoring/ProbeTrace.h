#pragma once

#include "monitoring/ProbeSnapshot.h"
#include "monitoring/ProbeTraceHeader.h"

#include <QByteArray>
#include <QString>
#include <QTimeZone>
#include <vector>

namespace qv {

// The probe trace file: JSON Lines, UTF-8 without a byte-order mark, CR LF line ends. Line 1 is the
// header, every further line one snapshot in sample order. Members are named as the records declare
// them (capital first letter), in declaration order; a member without a value is left out, never
// written as null. Texts are escaped as in the settings encoding, so every line is plain ASCII.
class ProbeTrace {
public:
    ProbeTrace() = delete;

    struct Contents {
        ProbeTraceHeader Header;
        std::vector<ProbeSnapshot> Snapshots;
    };

    // Reads a whole trace. Throws TraceFormatError ("empty trace file", "bad trace header",
    // "trace version N is not supported", "bad trace line"), nlohmann::json's errors for malformed
    // lines and members of the wrong kind, and std::runtime_error when the file cannot be opened.
    static Contents Load(const QString& path);

    // The zone named by the header; UTC when the header names none or one the system does not know.
    static QTimeZone ZoneOf(const ProbeTraceHeader& header);

    // One line of the file, without its line end.
    static QByteArray HeaderLine(const ProbeTraceHeader& header);
    static QByteArray SnapshotLine(const ProbeSnapshot& snapshot);

    // Decodes one line; throws as Load does.
    static ProbeTraceHeader ParseHeader(const QByteArray& line);
    static ProbeSnapshot ParseSnapshot(const QByteArray& line);
};

} // namespace qv
