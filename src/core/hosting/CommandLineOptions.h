#pragma once

#include "hosting/RunMode.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace qv {

// The parsed command line: the run mode and the start-up switches. The maintenance verbs
// "--grant-data-access" and "--set-data-dir" (with their values) and the restart marks "--data-moved"
// and "--data-not-moved" are handled by the process entry: here they are only known, never options.
struct CommandLineOptions {
    bool Simulate = false;
    double Speed = 4.0; // speed factor of the simulated clock; the clock applies its own bounds
    std::optional<QString> Replay; // path of a probe trace to replay
    std::optional<QString> Record; // path of a probe trace to record during an ordinary run
    bool Audit = false;
    bool Minimized = false;
    bool Help = false; // "--help" or "-h": print the options and start nothing
    // The arguments that were not understood, in order, each as the user wrote it; an option that
    // lacks its value ("--replay" last) is given with a note. Any of them means: start nothing.
    QStringList NotUnderstood;

    // True when the run must not touch the real database.
    bool UsesScratchDatabase() const { return Simulate || Replay.has_value(); }

    // Replay wins over Simulate, which wins over Record.
    RunMode Mode() const;

    // Reads the arguments (without the program name) left to right, comparing each exactly.
    // Never throws: unknown arguments, and "--replay" or "--record" without a following value, go to
    // NotUnderstood. Pure: no file is looked at.
    static CommandLineOptions Parse(const QStringList& arguments);

    // The options as printed for "--help" and after arguments that were not understood; ends with a
    // line break.
    static QString Usage();

    bool operator==(const CommandLineOptions&) const = default;
};

} // namespace qv
