#include "monitoring/ProbeTrace.h"

#include "monitoring/TraceFormatError.h"
#include "storage/JsonWriter.h"

#include <QFile>
#include <QStringConverter>
#include <QStringDecoder>
#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

namespace qv {

namespace {

using json = nlohmann::json;

void appendName(QString& out, const char* name)
{
    out.append(u'"');
    out.append(QLatin1StringView(name));
    out.append(QLatin1StringView("\":"));
}

void appendDouble(QString& out, double value)
{
    // The shortest text that reads back as the same double.
    char buffer[32];
    const auto result = std::to_chars(std::begin(buffer), std::end(buffer), value);
    out.append(QLatin1StringView(buffer, result.ptr - buffer));
}

[[noreturn]] void throwOutOfRange(const char* member)
{
    throw json::out_of_range::create(406, std::string("number out of range for member ") + member, nullptr);
}

std::int64_t readInt64(const json& value, const char* member)
{
    if (value.is_number_unsigned()) {
        const auto number = value.get<json::number_unsigned_t>();
        if (number > static_cast<json::number_unsigned_t>(std::numeric_limits<std::int64_t>::max())) {
            throwOutOfRange(member);
        }
        return static_cast<std::int64_t>(number);
    }
    // Throws the reader's type error for anything but an integer.
    return value.get_ref<const json::number_integer_t&>();
}

std::int32_t readInt32(const json& value, const char* member)
{
    const std::int64_t number = readInt64(value, member);
    if (number < std::numeric_limits<std::int32_t>::min() || number > std::numeric_limits<std::int32_t>::max()) {
        throwOutOfRange(member);
    }
    return static_cast<std::int32_t>(number);
}

double readDouble(const json& value)
{
    if (!value.is_number()) {
        (void)value.get_ref<const json::number_float_t&>(); // throws the reader's type error
    }
    return value.get<double>();
}

// Idle seconds that the replay can turn into 100 ns ticks without overflowing them.
double readIdleSec(const json& value)
{
    const double seconds = readDouble(value);
    const double ticks = seconds * 10'000'000.0;
    // 2^63 itself is one past the largest tick count.
    if (!(ticks >= -0x1p63 && ticks < 0x1p63)) {
        throwOutOfRange("IdleSec");
    }
    return seconds;
}

bool readBool(const json& value)
{
    return value.get_ref<const json::boolean_t&>();
}

// A text member: none for null.
std::optional<QString> readText(const json& value)
{
    if (value.is_null()) {
        return std::nullopt;
    }
    return QString::fromStdString(value.get_ref<const json::string_t&>());
}

const json::object_t& asObject(const json& value)
{
    return value.get_ref<const json::object_t&>();
}

ForegroundInfo readForeground(const json& value)
{
    ForegroundInfo info;
    for (const auto& [name, member] : asObject(value)) {
        if (name == "WindowId") {
            info.WindowId = readInt64(member, "WindowId");
        } else if (name == "ProcessId") {
            info.ProcessId = readInt32(member, "ProcessId");
        } else if (name == "App") {
            info.App = readText(member).value_or(QString());
        } else if (name == "Title") {
            info.Title = readText(member).value_or(QString());
        }
    }
    return info;
}

// Splits at CR LF, LF or CR; a last line without a line end counts, an empty rest after the last
// line end does not.
std::vector<QStringView> splitLines(QStringView text)
{
    std::vector<QStringView> lines;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            lines.push_back(text.mid(start, i - start));
            if (c == u'\r' && i + 1 < size && text[i + 1] == u'\n') {
                ++i;
            }
            start = i + 1;
        }
    }
    if (start < size) {
        lines.push_back(text.mid(start));
    }
    return lines;
}

} // namespace

QByteArray ProbeTrace::HeaderLine(const ProbeTraceHeader& header)
{
    QString line = QStringLiteral("{");
    appendName(line, "Version");
    line.append(QString::number(header.Version));
    if (header.Zone) {
        line.append(u',');
        appendName(line, "Zone");
        JsonWriter::appendString(line, *header.Zone);
    }
    line.append(u'}');
    return line.toUtf8();
}

QByteArray ProbeTrace::SnapshotLine(const ProbeSnapshot& snapshot)
{
    QString line = QStringLiteral("{");
    appendName(line, "Ts");
    line.append(QString::number(snapshot.Ts));
    if (snapshot.Foreground) {
        const ForegroundInfo& info = *snapshot.Foreground;
        line.append(u',');
        appendName(line, "Foreground");
        line.append(u'{');
        appendName(line, "WindowId");
        line.append(QString::number(info.WindowId));
        line.append(u',');
        appendName(line, "ProcessId");
        line.append(QString::number(info.ProcessId));
        // A null text is a text without a value; an empty one is written.
        if (!info.App.isNull()) {
            line.append(u',');
            appendName(line, "App");
            JsonWriter::appendString(line, info.App);
        }
        if (!info.Title.isNull()) {
            line.append(u',');
            appendName(line, "Title");
            JsonWriter::appendString(line, info.Title);
        }
        line.append(u'}');
    }
    line.append(u',');
    appendName(line, "IdleSec");
    appendDouble(line, snapshot.IdleSec);
    line.append(u',');
    appendName(line, "Locked");
    line.append(snapshot.Locked ? QLatin1StringView("true") : QLatin1StringView("false"));
    line.append(u'}');
    return line.toUtf8();
}

ProbeTraceHeader ProbeTrace::ParseHeader(const QByteArray& line)
{
    const json value = json::parse(line.begin(), line.end());
    if (value.is_null()) {
        throw TraceFormatError("bad trace header");
    }
    ProbeTraceHeader header;
    for (const auto& [name, member] : asObject(value)) {
        if (name == "Version") {
            header.Version = readInt32(member, "Version");
        } else if (name == "Zone") {
            header.Zone = readText(member);
        }
    }
    return header;
}

ProbeSnapshot ProbeTrace::ParseSnapshot(const QByteArray& line)
{
    const json value = json::parse(line.begin(), line.end());
    if (value.is_null()) {
        throw TraceFormatError("bad trace line");
    }
    ProbeSnapshot snapshot;
    for (const auto& [name, member] : asObject(value)) {
        if (name == "Ts") {
            snapshot.Ts = readInt64(member, "Ts");
        } else if (name == "Foreground") {
            if (!member.is_null()) {
                snapshot.Foreground = readForeground(member);
            }
        } else if (name == "IdleSec") {
            snapshot.IdleSec = readIdleSec(member);
        } else if (name == "Locked") {
            snapshot.Locked = readBool(member);
        }
    }
    return snapshot;
}

ProbeTrace::Contents ProbeTrace::Load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error(
            "cannot open trace file " + path.toStdString() + ": " + file.errorString().toStdString());
    }
    const QByteArray bytes = file.readAll();
    file.close();

    // UTF-8 unless a byte-order mark says otherwise; the mark itself is not part of the first line.
    const auto encoding = QStringConverter::encodingForData(bytes).value_or(QStringConverter::Utf8);
    QStringDecoder decoder(encoding, QStringConverter::Flag::Default);
    const QString text = decoder(bytes);
    QStringView content(text);
    if (content.startsWith(QChar(0xFEFF))) {
        content = content.mid(1);
    }

    const std::vector<QStringView> lines = splitLines(content);
    if (lines.empty()) {
        throw TraceFormatError("empty trace file");
    }
    Contents contents;
    contents.Header = ParseHeader(lines.front().toUtf8());
    if (contents.Header.Version != 1) {
        throw TraceFormatError("trace version " + std::to_string(contents.Header.Version) + " is not supported");
    }
    contents.Snapshots.reserve(lines.size() - 1);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].isEmpty()) {
            continue;
        }
        contents.Snapshots.push_back(ParseSnapshot(lines[i].toUtf8()));
    }
    return contents;
}

QTimeZone ProbeTrace::ZoneOf(const ProbeTraceHeader& header)
{
    if (header.Zone && !header.Zone->isEmpty()) {
        const QByteArray id = header.Zone->toUtf8();
        if (QTimeZone::isTimeZoneIdAvailable(id)) {
            return QTimeZone(id);
        }
    }
    return QTimeZone::utc();
}

} // namespace qv
