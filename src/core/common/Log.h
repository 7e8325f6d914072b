#pragma once

#include <QString>
#include <exception>

namespace qv {

// The program's one plain-text log ("app.log" in the folder of the database in use): start-up, a few
// notable events and every error that was caught and survived. Process-wide, usable from any thread,
// and it never throws to its caller: an entry that cannot be written is lost silently.
//
// One entry: local time "yyyy-MM-dd HH:mm:ss", a space, the level ("INFO" or "ERROR"), a space, the
// message, CR LF. Line breaks inside a message are written as CR LF as well, so an error with its
// causes spans several lines of which only the first starts with the time. UTF-8 without a byte-order
// mark; opened, appended and closed for every entry (nothing is buffered). A file longer than
// 2,000,000 bytes is deleted before the next entry, which then starts the file afresh.
class Log {
public:
    Log() = delete;

    // The file name of the log, which start-up places in the folder of the database in use.
    static constexpr const char* kFileName = "app.log";
    // A file longer than this is deleted before the next entry.
    static constexpr qint64 kMaxBytes = 2'000'000;

    // Sets the log file's path; entries written before any path is set are dropped. An empty path
    // stops the logging again.
    static void WriteTo(const QString& path);

    // Writes one entry with the given level; callers pass "INFO".
    static void Write(const QString& level, const QString& message) noexcept;

    // Write("INFO", message).
    static void Info(const QString& message) noexcept;

    // Writes an "ERROR" entry: the message, or with an error, message + ": " + the error's full text
    // (ExceptionText). A null error pointer writes the message alone.
    static void Error(const QString& message) noexcept;
    static void Error(const QString& message, const std::exception& error) noexcept;
    static void Error(const QString& message, const std::exception_ptr& error) noexcept;
};

} // namespace qv
