#pragma once

#include <QString>
#include <stdexcept>

namespace qv {

// A failure reported by the SQLite engine. Keeps the engine's result code so that callers can tell a
// damaged file (corrupt, not a database) from a busy one; extended codes are folded to their primary
// code by Code(), so e.g. SQLITE_CORRUPT_INDEX still counts as damage.
class SqliteError : public std::runtime_error {
public:
    static constexpr int Permission = 3;
    static constexpr int Busy = 5;
    static constexpr int Corrupt = 11;
    static constexpr int NotADatabase = 26;

    SqliteError(int resultCode, const QString& message);

    // Primary result code (rc & 0xFF).
    int Code() const { return m_resultCode & 0xFF; }
    int ExtendedCode() const { return m_resultCode; }
    // The engine's own message, without the code.
    const QString& Message() const { return m_message; }

    // The file is corrupt or is not a database at all.
    bool IsDamage() const { return Code() == Corrupt || Code() == NotADatabase; }
    // Another connection holds the lock the statement needed (after the busy timeout ran out).
    bool IsBusy() const { return Code() == Busy; }

private:
    int m_resultCode;
    QString m_message;
};

} // namespace qv
