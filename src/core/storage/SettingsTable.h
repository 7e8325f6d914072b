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
    bool EmergencyBypass() const;
    void SetEmergencyBypass(bool on);
    // Emergency bypasses allowed a day; default 1, kept within 0..3 on reading and writing.
    int EmergencyBypassMax() const;
    void SetEmergencyBypassMax(int count);
    // Bypasses used on EmergencyBypassUsedDay; default 0.
    int EmergencyBypassUsed() const;
    void SetEmergencyBypassUsed(int count);
    // Invalid when absent or unreadable.
    QDate EmergencyBypassUsedDay() const;
    void SetEmergencyBypassUsedDay(const QDate& day);
    // Minutes of the daily pause; default 15, kept within 1..30 on reading and writing.
    int PauseLengthMin() const;
    void SetPauseLengthMin(int minutes);
    bool SettingsLocked() const;
    void SetSettingsLocked(bool locked);
    // Key of the page shown last; "" for none.
    QString LastPage() const;
    void SetLastPage(const QString& page);
    // Invalid when absent or unreadable.
    QDate SnoozeBudgetUsedDay() const;
    void SetSnoozeBudgetUsedDay(const QDate& day);
    // The main window's size; nothing when absent, unreadable or not above 0.
    std::optional<int> WindowWidth() const;
    std::optional<int> WindowHeight() const;
    void SetWindowSize(int width, int height);
    // Set to "1" once start-with-Windows was turned on at first run.
    bool AutostartDefaulted() const;
    void SetAutostartDefaulted();
    // Set to "1" once the support prompt was answered.
    bool SupportPromptDone() const;
    void SetSupportPromptDone();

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
