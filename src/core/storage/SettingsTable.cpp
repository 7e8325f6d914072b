#include "storage/SettingsTable.h"

#include "storage/AppDatabase.h"
#include "storage/DayKey.h"
#include "storage/SettingKeys.h"

#include <algorithm>
#include <limits>

namespace qv {

namespace {
// The white space a stored integer may carry: tab, line breaks, vertical tab, form feed and space.
bool isNumberSpace(QChar c)
{
    return c == QLatin1Char(' ') || (c.unicode() >= 0x09 && c.unicode() <= 0x0D);
}
} // namespace

SettingsTable::SettingsTable(AppDatabase& database)
    : m_database(database)
{
}

std::optional<int> SettingsTable::ParseInt(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isNumberSpace(text.at(begin))) {
        ++begin;
    }
    while (end > begin && isNumberSpace(text.at(end - 1))) {
        --end;
    }
    bool negative = false;
    if (begin < end && (text.at(begin) == QLatin1Char('-') || text.at(begin) == QLatin1Char('+'))) {
        negative = text.at(begin) == QLatin1Char('-');
        ++begin;
    }
    if (begin == end) {
        return std::nullopt;
    }
    qint64 value = 0;
    for (qsizetype i = begin; i < end; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
        value = value * 10 + (c - u'0');
        if (value > qint64 { std::numeric_limits<int>::max() } + 1) {
            return std::nullopt;
        }
    }
    value = negative ? -value : value;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

int SettingsTable::ReadInt(const QString& key, int fallback) const
{
    return ParseInt(m_database.GetSetting(key)).value_or(fallback);
}

int SettingsTable::ReadClampedInt(const QString& key, int fallback, int min, int max) const
{
    return std::clamp(ReadInt(key, fallback), min, max);
}

bool SettingsTable::ReadBool(const QString& key) const
{
    return m_database.GetSetting(key) == QLatin1String("1");
}

QDate SettingsTable::ReadDay(const QString& key) const
{
    return DayKey::TryParse(m_database.GetSetting(key));
}

void SettingsTable::WriteInt(const QString& key, int value)
{
    m_database.SetSetting(key, QString::number(value));
}

void SettingsTable::WriteBool(const QString& key, bool value)
{
    m_database.SetSetting(key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void SettingsTable::WriteDay(const QString& key, const QDate& day)
{
    m_database.SetSetting(key, DayKey::Of(day));
}

int SettingsTable::PollIntervalSec() const
{
    return ReadClampedInt(SettingKeys::PollIntervalSec, 4, 1, 10);
}

int SettingsTable::IdleThresholdSec() const
{
    return std::max(ReadInt(SettingKeys::IdleThresholdSec, 120), 10);
}

void SettingsTable::SetIdleThresholdSec(int seconds)
{
    WriteInt(SettingKeys::IdleThresholdSec, seconds);
}

int SettingsTable::LoosenDelaySec() const
{
    return ReadInt(SettingKeys::LoosenDelaySec, 60);
}

int SettingsTable::EmergencyBypassMax() const
{
    return ReadClampedInt(SettingKeys::EmergencyBypassMax, 1, 0, 3);
}

void SettingsTable::SetEmergencyBypassMax(int count)
{
    WriteInt(SettingKeys::EmergencyBypassMax, std::clamp(count, 0, 3));
}

bool SettingsTable::SettingsLocked() const
{
    return ReadBool(SettingKeys::SettingsLocked);
}

void SettingsTable::SetSettingsLocked(bool locked)
{
    WriteBool(SettingKeys::SettingsLocked, locked);
}

QString SettingsTable::LastPage() const
{
    const QString page = m_database.GetSetting(SettingKeys::LastPage);
    return page.isNull() ? QStringLiteral("") : page;
}

void SettingsTable::SetLastPage(const QString& page)
{
    m_database.SetSetting(SettingKeys::LastPage, page.isNull() ? QStringLiteral("") : page);
}

} // namespace qv
