#include "StorageFixture.h"
#include "storage/AppDatabase.h"
#include "storage/DayKey.h"
#include "storage/SettingKeys.h"
#include "storage/SettingsTable.h"

#include <QLocale>
#include <chrono>
#include <functional>
#include <vector>

namespace qv {
namespace {

using namespace std::chrono_literals;

class Settings : public testing::StorageFixture {
protected:
    void SetUp() override
    {
        StorageFixture::SetUp();
        m_database = std::make_unique<AppDatabase>(DbPath());
        m_database->Initialize();
    }

    // Writes behind the cache's back.
    void RawSet(const QString& key, const QString& value)
    {
        SqliteConnection raw(DbPath(), 1000ms);
        raw.Run(QStringLiteral("INSERT OR REPLACE INTO setting(key, value) VALUES ($k, $v);"),
            SqliteParams().Add("$k", key).Add("$v", value));
    }

    void Reopen()
    {
        m_database.reset();
        m_database = std::make_unique<AppDatabase>(DbPath());
        m_database->Initialize();
    }

    std::unique_ptr<AppDatabase> m_database;
};

TEST_F(Settings, AbsentKeyIsCachedAndASetValueIsReadBack)
{
    const QString key = QStringLiteral("never_set");
    EXPECT_TRUE(m_database->GetSetting(key).isNull());
    RawSet(key, QStringLiteral("behind the back"));
    EXPECT_TRUE(m_database->GetSetting(key).isNull()) << "the second read comes from the cache";

    m_database->SetSetting(key, QStringLiteral(""));
    EXPECT_EQ(m_database->GetSetting(key), QStringLiteral(""));
    EXPECT_FALSE(m_database->GetSetting(key).isNull());
    EXPECT_THROW(m_database->SetSetting(key, QString()), std::invalid_argument);

    Reopen();
    EXPECT_EQ(m_database->GetSetting(key), QStringLiteral(""));
    EXPECT_EQ(m_database->GetSetting(QStringLiteral("idle_threshold_sec")), QStringLiteral("120"));
}

TEST_F(Settings, FailedWriteRaisesSaveFailedAndKeepsTheValueInMemory)
{
    std::vector<int> codes;
    const Subscription subscription
        = m_database->SaveFailed.subscribeScoped([&](const SqliteError& error) { codes.push_back(error.Code()); });
    {
        SqliteConnection raw(DbPath(), 1000ms);
        raw.Exec(QStringLiteral("DROP TABLE setting;"));
    }
    EXPECT_NO_THROW(m_database->SetSetting(SettingKeys::LastPage, QStringLiteral("alarms")));
    EXPECT_EQ(codes, std::vector<int> { 1 }); // SQLITE_ERROR: no such table
    EXPECT_EQ(m_database->GetSetting(SettingKeys::LastPage), QStringLiteral("alarms"));

    // A handler that throws does not turn the kept write into an interruption.
    const Subscription failing
        = m_database->SaveFailed.subscribeScoped([](const SqliteError&) { throw std::runtime_error("log full"); });
    EXPECT_NO_THROW(m_database->SetSetting(SettingKeys::LastPage, QStringLiteral("usage")));
    EXPECT_EQ(codes.size(), 2U);
    EXPECT_THROW(m_database->GetSetting(QStringLiteral("not_cached")), SqliteError) << "reads throw";
}

TEST_F(Settings, StoredFormsReadWithDefaultsAndRanges)
{
    SettingsTable settings(*m_database);
    struct Case {
        QLatin1String key;
        const char* stored; // nullptr: absent
        std::function<int(const SettingsTable&)> read;
        int expected;
    };
    const auto poll = [](const SettingsTable& s) { return s.PollIntervalSec(); };
    const auto idle = [](const SettingsTable& s) { return s.IdleThresholdSec(); };
    const auto pause = [](const SettingsTable& s) { return s.ReadClampedInt(SettingKeys::PauseLengthMin, 15, 1, 30); };
    const auto bypassMax = [](const SettingsTable& s) { return s.EmergencyBypassMax(); };
    const auto bypassUsed = [](const SettingsTable& s) { return s.ReadInt(SettingKeys::EmergencyBypassUsed, 0); };
    const auto loosen = [](const SettingsTable& s) { return s.LoosenDelaySec(); };
    const Case cases[] = {
        { SettingKeys::PollIntervalSec, "4", poll, 4 },
        { SettingKeys::PollIntervalSec, "0", poll, 1 },
        { SettingKeys::PollIntervalSec, "99", poll, 10 },
        { SettingKeys::PollIntervalSec, "often", poll, 4 },
        { SettingKeys::PollIntervalSec, " +7\t", poll, 7 },
        { SettingKeys::PollIntervalSec, "7.5", poll, 4 },
        { SettingKeys::PollIntervalSec, "99999999999", poll, 4 },
        { SettingKeys::IdleThresholdSec, "5", idle, 10 },
        { SettingKeys::IdleThresholdSec, "300", idle, 300 },
        { SettingKeys::IdleThresholdSec, "", idle, 120 },
        { SettingKeys::PauseLengthMin, nullptr, pause, 15 },
        { SettingKeys::PauseLengthMin, "45", pause, 30 },
        { SettingKeys::PauseLengthMin, "0", pause, 1 },
        { SettingKeys::EmergencyBypassMax, "-2", bypassMax, 0 },
        { SettingKeys::EmergencyBypassMax, "x", bypassMax, 1 },
        { SettingKeys::EmergencyBypassMax, nullptr, bypassMax, 1 },
        { SettingKeys::EmergencyBypassUsed, nullptr, bypassUsed, 0 },
        { SettingKeys::LoosenDelaySec, "-30", loosen, -30 },
        { SettingKeys::LoosenDelaySec, "1e3", loosen, 60 },
    };
    for (const Case& c : cases) {
        // A new database object per case, so that no cached value is read.
        m_database = std::make_unique<AppDatabase>(DbPath());
        SqliteConnection raw(DbPath(), 1000ms);
        raw.Run(QStringLiteral("DELETE FROM setting WHERE key = $k;"), SqliteParams().Add("$k", QString(c.key)));
        if (c.stored != nullptr) {
            RawSet(c.key, QString::fromUtf8(c.stored));
        }
        SettingsTable table(*m_database);
        EXPECT_EQ(c.read(table), c.expected) << c.key.data() << " = " << (c.stored ? c.stored : "(absent)");
    }
}

TEST_F(Settings, EveryKindReadsBackAfterReopening)
{
    {
        SettingsTable settings(*m_database);
        EXPECT_FALSE(settings.ReadBool(SettingKeys::EmergencyBypass));
        EXPECT_FALSE(settings.ReadDay(SettingKeys::EmergencyBypassUsedDay).isValid());
        EXPECT_EQ(settings.LastPage(), QStringLiteral(""));

        settings.SetIdleThresholdSec(240);
        settings.WriteBool(SettingKeys::EmergencyBypass, true);
        settings.SetEmergencyBypassMax(9); // clamped on write
        settings.WriteInt(SettingKeys::EmergencyBypassUsed, 1);
        settings.WriteDay(SettingKeys::EmergencyBypassUsedDay, QDate(2024, 1, 5));
        settings.SetSettingsLocked(true);
        settings.SetLastPage(QStringLiteral("alarms"));
        m_database->SetSetting(SettingKeys::Alarms, QStringLiteral("{\"items\":[]}"));
    }
    Reopen();
    SettingsTable settings(*m_database);
    EXPECT_EQ(settings.IdleThresholdSec(), 240);
    EXPECT_TRUE(settings.ReadBool(SettingKeys::EmergencyBypass));
    EXPECT_EQ(m_database->GetSetting(SettingKeys::EmergencyBypassMax), QStringLiteral("3"));
    EXPECT_EQ(settings.EmergencyBypassMax(), 3);
    EXPECT_EQ(settings.ReadInt(SettingKeys::EmergencyBypassUsed, 0), 1);
    EXPECT_EQ(m_database->GetSetting(SettingKeys::EmergencyBypassUsedDay), QStringLiteral("2024-01-05"));
    EXPECT_EQ(settings.ReadDay(SettingKeys::EmergencyBypassUsedDay), QDate(2024, 1, 5));
    EXPECT_TRUE(settings.SettingsLocked());
    EXPECT_EQ(settings.LastPage(), QStringLiteral("alarms"));
    EXPECT_EQ(m_database->GetSetting(SettingKeys::Alarms), QStringLiteral("{\"items\":[]}"));
    EXPECT_EQ(settings.PollIntervalSec(), 4);
    EXPECT_EQ(settings.LoosenDelaySec(), 60);
}

TEST_F(Settings, OnlyExactlyOneIsTrue)
{
    SettingsTable settings(*m_database);
    const char* const notTrue[] = { "0", "true", " 1", "01", "" };
    for (const char* stored : notTrue) {
        m_database->SetSetting(SettingKeys::SettingsLocked, QString::fromUtf8(stored));
        EXPECT_FALSE(settings.SettingsLocked()) << stored;
    }
    m_database->SetSetting(SettingKeys::SettingsLocked, QStringLiteral("1"));
    EXPECT_TRUE(settings.SettingsLocked());
}

TEST(DayKey, WritesFixedDigitsWhateverTheLocale)
{
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
    EXPECT_EQ(DayKey::Of(QDate(2024, 3, 7)), QStringLiteral("2024-03-07"));
    EXPECT_EQ(DayKey::Of(QDate(987, 12, 31)), QStringLiteral("0987-12-31"));
    QLocale::setDefault(previous);
    EXPECT_THROW(DayKey::Of(QDate()), std::invalid_argument);
}

TEST(DayKey, ParsesExactlyTheKeyFormat)
{
    EXPECT_EQ(DayKey::Parse(QStringLiteral("2024-02-29")), QDate(2024, 2, 29));
    const char* const rejected[] = { "2024-3-07", "2024-03-7", "24-03-07", "2024/03/07", "2023-02-29", "2024-13-01",
        " 2024-03-07", "2024-03-07 ", "", "\u0662\u0660\u0662\u0664-03-07" };
    for (const char* text : rejected) {
        EXPECT_THROW(DayKey::Parse(QString::fromUtf8(text)), std::invalid_argument) << text;
    }
    EXPECT_THROW(DayKey::Parse(QString()), std::invalid_argument);
}

} // namespace
} // namespace qv
