#include "hosting/CommandLineOptions.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace qv {
namespace {

CommandLineOptions parse(std::initializer_list<const char*> arguments)
{
    QStringList list;
    for (const char* argument : arguments) {
        list << QString::fromUtf8(argument);
    }
    return CommandLineOptions::Parse(list);
}

CommandLineOptions with(auto change)
{
    CommandLineOptions options;
    change(options);
    return options;
}

struct ParseCase {
    std::string name;
    CommandLineOptions actual;
    CommandLineOptions expected;
    RunMode mode;
    bool scratch;
};

TEST(CommandLineOptions, ParsesArgumentLists)
{
    const ParseCase cases[] = {
        { "no arguments: all defaults", parse({}), {}, RunMode::Normal, false },
        { "simulate", parse({ "--simulate" }), with([](auto& o) { o.Simulate = true; }), RunMode::Simulate, true },
        { "simulate with a speed", parse({ "--simulate=2.5" }), with([](auto& o) {
             o.Simulate = true;
             o.Speed = 2.5;
         }),
            RunMode::Simulate, true },
        { "a tiny speed is kept for the clock to bound", parse({ "--simulate=0.01" }), with([](auto& o) {
             o.Simulate = true;
             o.Speed = 0.01;
         }),
            RunMode::Simulate, true },
        { "replay with a trace", parse({ "--replay", "trace.jsonl" }),
            with([](auto& o) { o.Replay = QStringLiteral("trace.jsonl"); }), RunMode::Replay, true },
        { "record with a trace", parse({ "--record", "/tmp/out.jsonl" }),
            with([](auto& o) { o.Record = QStringLiteral("/tmp/out.jsonl"); }), RunMode::Record, false },
        { "replay without a trace is not understood", parse({ "--replay" }),
            with([](auto& o) { o.NotUnderstood = { QStringLiteral("--replay (without its trace file)") }; }),
            RunMode::Normal, false },
        { "record without a trace is not understood", parse({ "--minimized", "--record" }), with([](auto& o) {
             o.Minimized = true;
             o.NotUnderstood = { QStringLiteral("--record (without its trace file)") };
         }),
            RunMode::Normal, false },
        { "the value after replay is consumed even when it looks like a switch", parse({ "--replay", "--audit" }),
            with([](auto& o) { o.Replay = QStringLiteral("--audit"); }), RunMode::Replay, true },
        { "audit and minimized", parse({ "--audit", "--minimized" }), with([](auto& o) {
             o.Audit = true;
             o.Minimized = true;
         }),
            RunMode::Normal, false },
        { "replay wins over simulate", parse({ "--simulate", "--replay", "t.jsonl" }), with([](auto& o) {
             o.Simulate = true;
             o.Replay = QStringLiteral("t.jsonl");
         }),
            RunMode::Replay, true },
        { "simulate wins over record", parse({ "--record", "r.jsonl", "--simulate" }), with([](auto& o) {
             o.Simulate = true;
             o.Record = QStringLiteral("r.jsonl");
         }),
            RunMode::Simulate, true },
        { "a later trace replaces an earlier one", parse({ "--replay", "a", "--replay", "b" }),
            with([](auto& o) { o.Replay = QStringLiteral("b"); }), RunMode::Replay, true },
        { "the maintenance verbs with their values and the restart marks are known but no options",
            parse({ "--grant-data-access", "/data", "1000", "--set-data-dir", "/data", "--data-moved",
                "--data-not-moved" }),
            {}, RunMode::Normal, false },
        { "unknown arguments are not understood, in order",
            parse({ "--verbose", "--grant-data-access", "--set-data-dir", "D:\\Data", "extra" }), with([](auto& o) {
                o.NotUnderstood = { QStringLiteral("--verbose"), QStringLiteral("extra") };
            }),
            RunMode::Normal, false },
        { "a maintenance verb without its values is not understood", parse({ "--set-data-dir" }),
            with([](auto& o) { o.NotUnderstood = { QStringLiteral("--set-data-dir") }; }), RunMode::Normal, false },
        { "comparison is exact and case-sensitive",
            parse({ "--Simulate", "--AUDIT", "-minimized", "--simulate2", "--replay=x", " --audit", "--HELP", "-H" }),
            with([](auto& o) {
                o.NotUnderstood = { QStringLiteral("--Simulate"), QStringLiteral("--AUDIT"),
                    QStringLiteral("-minimized"), QStringLiteral("--simulate2"), QStringLiteral("--replay=x"),
                    QStringLiteral(" --audit"), QStringLiteral("--HELP"), QStringLiteral("-H") };
            }),
            RunMode::Normal, false },
        { "help, long form", parse({ "--help" }), with([](auto& o) { o.Help = true; }), RunMode::Normal, false },
        { "help, short form, beside other options", parse({ "--minimized", "-h" }), with([](auto& o) {
             o.Minimized = true;
             o.Help = true;
         }),
            RunMode::Normal, false },
        { "an empty trace path is still a trace", parse({ "--record", "" }),
            with([](auto& o) { o.Record = QString(); }), RunMode::Record, false },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.actual, c.expected) << c.name;
        EXPECT_EQ(c.actual.Mode(), c.mode) << c.name;
        EXPECT_EQ(c.actual.UsesScratchDatabase(), c.scratch) << c.name;
    }
}

TEST(CommandLineOptions, UsageNamesEveryOption)
{
    const QString usage = CommandLineOptions::Usage();
    for (const char* option :
        { "--minimized", "--simulate[=SPEED]", "--replay FILE", "--record FILE", "--audit", "-h, --help" }) {
        EXPECT_TRUE(usage.contains(QLatin1String(option))) << option;
    }
    EXPECT_TRUE(usage.endsWith(QLatin1Char('\n')));
}

struct SpeedCase {
    const char* argument;
    double speed;
};

TEST(CommandLineOptions, ReadsTheSpeedInTheInvariantNumberForm)
{
    const SpeedCase cases[] = {
        { "--simulate=2", 2.0 },
        { "--simulate=0.5", 0.5 },
        { "--simulate=+3", 3.0 },
        { "--simulate=-1", -1.0 },
        { "--simulate=  1.5\t", 1.5 },
        { "--simulate=.25", 0.25 },
        { "--simulate=3.", 3.0 },
        { "--simulate=1e1", 10.0 },
        { "--simulate=2.5E-1", 0.25 },
        { "--simulate=1,000.5", 1000.5 },
        { "--simulate=1e400", std::numeric_limits<double>::infinity() },
        { "--simulate=1e-400", 0.0 },
        { "--simulate=-infinity", -std::numeric_limits<double>::infinity() },
        { "--simulate=2,5", 25.0 }, // the comma is a group separator, not a decimal comma
        // Not readable: the speed stays at its default.
        { "--simulate=", 4.0 },
        { "--simulate=fast", 4.0 },
        { "--simulate=2x", 4.0 },
        { "--simulate=,5", 4.0 },
        { "--simulate=1.5,0", 4.0 },
        { "--simulate=1e", 4.0 },
        { "--simulate=1e+", 4.0 },
        { "--simulate=.", 4.0 },
        { "--simulate=+", 4.0 },
        { "--simulate=- 1", 4.0 },
        { "--simulate=1 2", 4.0 },
        { "--simulate=0x10", 4.0 },
        { "--simulate=\xD9\xA3", 4.0 }, // an Arabic-Indic digit is not an invariant digit
        { "--simulate=NaN", 4.0 },
        { "--simulate=-nan", 4.0 },
    };
    for (const auto& c : cases) {
        const auto options = parse({ c.argument });
        EXPECT_TRUE(options.Simulate) << c.argument;
        EXPECT_EQ(options.Speed, c.speed) << c.argument;
        EXPECT_FALSE(std::isnan(options.Speed)) << c.argument;
    }
}

TEST(CommandLineOptions, AnUnreadableSpeedKeepsAnEarlierOne)
{
    EXPECT_EQ(parse({ "--simulate=2", "--simulate=fast" }).Speed, 2.0);
    EXPECT_EQ(parse({ "--simulate=2", "--simulate" }).Speed, 2.0);
    EXPECT_EQ(parse({ "--simulate=2", "--simulate=3" }).Speed, 3.0);
}

TEST(CommandLineOptions, RunModeValuesAreFixed)
{
    EXPECT_EQ(static_cast<int>(RunMode::Normal), 0);
    EXPECT_EQ(static_cast<int>(RunMode::Simulate), 1);
    EXPECT_EQ(static_cast<int>(RunMode::Replay), 2);
    EXPECT_EQ(static_cast<int>(RunMode::Record), 3);
}

} // namespace
} // namespace qv
