#include "hosting/CommandLineOptions.h"

#include <charconv>
#include <limits>
#include <string>
#include <system_error>

namespace qv {

namespace {

const QString kSimulate = QStringLiteral("--simulate");
const QString kSimulateSpeedPrefix = QStringLiteral("--simulate=");
const QString kReplay = QStringLiteral("--replay");
const QString kRecord = QStringLiteral("--record");
const QString kAudit = QStringLiteral("--audit");
const QString kMinimized = QStringLiteral("--minimized");
const QString kHelp = QStringLiteral("--help");
const QString kHelpShort = QStringLiteral("-h");
// Known to the process entry, which reads them from the arguments itself.
const QString kGrantDataAccess = QStringLiteral("--grant-data-access"); // folder, account
const QString kSetDataDir = QStringLiteral("--set-data-dir"); // folder
const QString kDataMoved = QStringLiteral("--data-moved");
const QString kDataNotMoved = QStringLiteral("--data-not-moved");

// The white space the invariant number syntax allows around a number.
bool isNumberSpace(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || (u >= u'\t' && u <= u'\r');
}

bool isDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// Reads a number in the invariant syntax: optional white space, an optional sign, digits with
// optional ',' group separators after the first digit, an optional '.' and fraction digits, an
// optional exponent, optional white space. "Infinity" (any letter case, with a sign) reads as an
// infinity; a value too large for a double reads as an infinity, one too small as zero.
// Not-a-number is refused: a NaN speed would slip through the simulated clock's bounds.
std::optional<double> readInvariantNumber(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isNumberSpace(text[begin])) {
        ++begin;
    }
    while (end > begin && isNumberSpace(text[end - 1])) {
        --end;
    }
    QStringView body = text.sliced(begin, end - begin);

    bool negative = false;
    if (!body.isEmpty() && (body.front() == u'+' || body.front() == u'-')) {
        negative = body.front() == u'-';
        body = body.sliced(1);
    }
    if (body.compare(u"Infinity", Qt::CaseInsensitive) == 0) {
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    }

    // Normalised ASCII form for std::from_chars, which is locale-independent.
    std::string normal;
    qsizetype i = 0;
    int integerDigits = 0; // significant digits before the point, leading zeros not counted
    int leadingFractionZeros = 0; // zeros after the point before the first significant digit
    bool anyDigit = false;
    bool significantSeen = false;
    for (; i < body.size(); ++i) {
        const QChar c = body[i];
        if (isDigit(c)) {
            anyDigit = true;
            if (c != u'0' || significantSeen) {
                significantSeen = true;
                ++integerDigits;
            }
            normal.push_back(static_cast<char>(c.unicode()));
        } else if (c == u',' && anyDigit) {
            continue;
        } else {
            break;
        }
    }
    if (i < body.size() && body[i] == u'.') {
        normal.push_back('.');
        for (++i; i < body.size() && isDigit(body[i]); ++i) {
            anyDigit = true;
            if (!significantSeen) {
                if (body[i] == u'0') {
                    ++leadingFractionZeros;
                } else {
                    significantSeen = true;
                }
            }
            normal.push_back(static_cast<char>(body[i].unicode()));
        }
    }
    if (!anyDigit) {
        return std::nullopt;
    }

    long long exponent = 0;
    if (i < body.size() && (body[i] == u'e' || body[i] == u'E')) {
        qsizetype j = i + 1;
        bool exponentNegative = false;
        if (j < body.size() && (body[j] == u'+' || body[j] == u'-')) {
            exponentNegative = body[j] == u'-';
            ++j;
        }
        if (j < body.size() && isDigit(body[j])) {
            normal.push_back('e');
            if (exponentNegative) {
                normal.push_back('-');
            }
            for (; j < body.size() && isDigit(body[j]); ++j) {
                normal.push_back(static_cast<char>(body[j].unicode()));
                if (exponent < 1'000'000'000) {
                    exponent = exponent * 10 + (body[j].unicode() - u'0');
                }
            }
            if (exponentNegative) {
                exponent = -exponent;
            }
            i = j;
        }
    }
    if (i != body.size()) {
        return std::nullopt;
    }

    double value = 0.0;
    const auto [ptr, error] = std::from_chars(normal.data(), normal.data() + normal.size(), value);
    if (ptr != normal.data() + normal.size()) {
        return std::nullopt;
    }
    if (error == std::errc::result_out_of_range) {
        // Decimal order of magnitude of the first significant digit decides overflow or underflow.
        const long long order = integerDigits > 0 ? integerDigits + exponent : exponent - leadingFractionZeros;
        value = order > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (error != std::errc()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

} // namespace

RunMode CommandLineOptions::Mode() const
{
    if (Replay) {
        return RunMode::Replay;
    }
    if (Simulate) {
        return RunMode::Simulate;
    }
    if (Record) {
        return RunMode::Record;
    }
    return RunMode::Normal;
}

CommandLineOptions CommandLineOptions::Parse(const QStringList& arguments)
{
    CommandLineOptions options;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        const bool hasNext = i + 1 < arguments.size();
        if (argument == kSimulate) {
            options.Simulate = true;
        } else if (argument.startsWith(kSimulateSpeedPrefix)) {
            options.Simulate = true;
            if (const auto speed = readInvariantNumber(QStringView(argument).sliced(kSimulateSpeedPrefix.size()))) {
                options.Speed = *speed;
            }
        } else if (argument == kReplay && hasNext) {
            options.Replay = arguments[++i];
        } else if (argument == kRecord && hasNext) {
            options.Record = arguments[++i];
        } else if (argument == kAudit) {
            options.Audit = true;
        } else if (argument == kMinimized) {
            options.Minimized = true;
        } else if (argument == kHelp || argument == kHelpShort) {
            options.Help = true;
        } else if (argument == kReplay || argument == kRecord) {
            options.NotUnderstood << argument + QStringLiteral(" (without its trace file)");
        } else if (argument == kGrantDataAccess && i + 2 < arguments.size()) {
            i += 2;
        } else if (argument == kSetDataDir && hasNext) {
            ++i;
        } else if (argument == kDataMoved || argument == kDataNotMoved) {
            continue;
        } else {
            options.NotUnderstood << argument;
        }
    }
    return options;
}

QString CommandLineOptions::Usage()
{
    return QStringLiteral("Usage: quintavel [option...]\n"
                          "\n"
                          "Options:\n"
                          "  --minimized          start in the tray without showing the main window\n"
                          "  --simulate[=SPEED]   run a simulated user on a simulated clock, SPEED times as\n"
                          "                       fast (4 unless given), on a scratch database\n"
                          "  --replay FILE        replay a recorded probe trace on a scratch database\n"
                          "  --record FILE        record this run's probe trace into FILE\n"
                          "  --audit              check the database and write the audit report\n"
                          "  -h, --help           print these options and exit\n");
}

} // namespace qv
