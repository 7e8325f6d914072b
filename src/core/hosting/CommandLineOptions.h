#pragma once

#include "hosting/RunMode.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace qv {

// The parsed command line: the run mode and the start-up switches. The maintenance verbs
// "--grant-data-access" and "--set-data-dir" are handled by the process entry, not here.
struct CommandLineOptions {
    bool Simulate = false;
    double Speed = 4.0; // speed factor of the simulated clock; the clock applies its own bounds
    std::optional<QString> Replay; // path of a probe trace to replay
    std::optional<QString> Record; // path of a probe trace to record during an ordinary run
    bool Audit = false;
    bool Minimized = false;

    // True when the run must not touch the real database.
    bool UsesScratchDatabase() const { return Simulate || Replay.has_value(); }

    // Replay wins over Simulate, which wins over Record.
    RunMode Mode() const;

    // Reads the arguments (without the program name) left to right, comparing each exactly.
    // Never fails: unknown arguments, and "--replay" or "--record" without a following value, are
    // ignored. Pure: no file is looked at.
    static CommandLineOptions Parse(const QStringList& arguments);

    bool operator==(const CommandLineOptions&) const = default;
};

} // namespace qv
