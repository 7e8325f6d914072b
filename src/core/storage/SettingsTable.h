#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace qv {

class AppDatabase;

// Typed reading and writing of the setting table's values. Integers are stored as plain decimal text
// and read with optional surrounding white space and sign; booleans are "1" or "0" and only exactly
// "1" reads as true; days are day keys. An absent or unreadable value gives the key's default, and
// values are clamped to their range on reading. The JSON records are read with JsonSetting instead.
class SettingsTable {
public:
    explicit SettingsTable(AppDatabase& database);

    // Seconds between samples; default 4, kept within 1..10.
    int PollIntervalSec() const;
    // Seconds without input that count as away; default 120, at least 10.
    int IdleThresholdSec() const;
    void SetIdleThresholdSec(int seconds);
    // Seconds the sentence gate makes the user wait; default 60, no range.
    int LoosenDelaySec() const;
    // Emergency bypasses allowed a day; default 1, kept within 0..3 on reading and writing.
    int EmergencyBypassMax() const;
    void SetEmergencyBypassMax(int count);
    bool SettingsLocked() const;
    void SetSettingsLocked(bool locked);
    // Key of the page shown last; "" for none.
    QString LastPage() const;
    void SetLastPage(const QString& page);

    // The generic forms the accessors above are built from.
    int ReadInt(const QString& key, int fallback) const;
    int ReadClampedInt(const QString& key, int fallback, int min, int max) const;
    bool ReadBool(const QString& key) const;
    QDate ReadDay(const QString& key) const;
    void WriteInt(const QString& key, int value);
    void WriteBool(const QString& key, bool value);
    void WriteDay(const QString& key, const QDate& day);

    // A stored integer: decimal digits with an optional sign, optionally surrounded by white space,
    // within the 32-bit range. Nothing for anything else.
    static std::optional<int> ParseInt(const QString& text);

private:
    AppDatabase& m_database;
};

} // namespace qv
