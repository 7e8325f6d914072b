#include "services/EmergencyBypassService.h"

#include "app/services/ServicesFixture.h"
#include "core/common/QtPrinters.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using testing::ServicesFixture;

class EmergencyBypassServiceTest : public ServicesFixture {
protected:
    EmergencyBypassService& Bypass()
    {
        if (!m_bypass) {
            m_bypass = std::make_unique<EmergencyBypassService>(Db(), Settings(), Clock());
        }
        return *m_bypass;
    }
    QString Stored(const QString& key) { return Db().GetSetting(key); }

    void TearDown() override
    {
        m_bypass.reset();
        ServicesFixture::TearDown();
    }

private:
    std::unique_ptr<EmergencyBypassService> m_bypass;
};

TEST_F(EmergencyBypassServiceTest, OneBypassADayStoredWithItsUsageDayAndBackAfterFive)
{
    Settings().SetEmergencyBypassEnabled(true);
    Settings().SetEmergencyBypassMax(1);
    EXPECT_TRUE(Bypass().CanBypass());
    EXPECT_EQ(Bypass().Remaining(), 1);

    EXPECT_TRUE(Bypass().TryConsume());
    EXPECT_EQ(Stored(SettingKeys::EmergencyBypassUsed), QStringLiteral("1"));
    EXPECT_EQ(Stored(SettingKeys::EmergencyBypassUsedDay), QStringLiteral("2024-03-11"));
    EXPECT_FALSE(Bypass().TryConsume());
    EXPECT_FALSE(Bypass().CanBypass());
    EXPECT_EQ(Bypass().Remaining(), 0);

    SetLocal(QDate(2024, 3, 12), QTime(4, 59, 59));
    EXPECT_EQ(Bypass().Remaining(), 0) << "still the usage day of Monday";
    SetLocal(QDate(2024, 3, 12), QTime(5, 0));
    EXPECT_EQ(Bypass().Remaining(), 1);
    EXPECT_EQ(Stored(SettingKeys::EmergencyBypassUsed), QStringLiteral("1")) << "the new day is stored when used";
    EXPECT_TRUE(Bypass().TryConsume());
    EXPECT_EQ(Stored(SettingKeys::EmergencyBypassUsedDay), QStringLiteral("2024-03-12"));
    EXPECT_EQ(Stored(SettingKeys::EmergencyBypassUsed), QStringLiteral("1"));
}

TEST_F(EmergencyBypassServiceTest, OffOrNoUsesRefusesWithoutWriting)
{
    const struct {
        const char* name;
        bool enabled;
        int max;
    } cases[] = { { "switched off", false, 2 }, { "maximum 0", true, 0 } };
    for (const auto& c : cases) {
        Settings().SetEmergencyBypassEnabled(c.enabled);
        Settings().SetEmergencyBypassMax(c.max);
        EXPECT_FALSE(Bypass().CanBypass()) << c.name;
        EXPECT_FALSE(Bypass().TryConsume()) << c.name;
        EXPECT_TRUE(Stored(SettingKeys::EmergencyBypassUsed).isNull()) << c.name;
        EXPECT_TRUE(Stored(SettingKeys::EmergencyBypassUsedDay).isNull()) << c.name;
    }
}

TEST_F(EmergencyBypassServiceTest, TheStoredCountOfTodayCountsAndAnUnreadableOneIsZero)
{
    Settings().SetEmergencyBypassEnabled(true);
    Settings().SetEmergencyBypassMax(3);
    Db().SetSetting(SettingKeys::EmergencyBypassUsedDay, QStringLiteral("2024-03-11"));
    Db().SetSetting(SettingKeys::EmergencyBypassUsed, QStringLiteral(" 2 "));
    EXPECT_EQ(Bypass().Remaining(), 1);

    Settings().SetEmergencyBypassMax(1);
    EXPECT_EQ(Bypass().Remaining(), 0) << "a maximum lowered below today's count leaves none";
    EXPECT_FALSE(Bypass().CanBypass());
}

TEST_F(EmergencyBypassServiceTest, AnUnreadableStoredCountIsZero)
{
    Settings().SetEmergencyBypassEnabled(true);
    Settings().SetEmergencyBypassMax(2);
    Db().SetSetting(SettingKeys::EmergencyBypassUsedDay, QStringLiteral("2024-03-11"));
    Db().SetSetting(SettingKeys::EmergencyBypassUsed, QStringLiteral("lots"));
    EXPECT_EQ(Bypass().Remaining(), 2);
    EXPECT_TRUE(Bypass().TryConsume());
    EXPECT_EQ(Stored(SettingKeys::EmergencyBypassUsed), QStringLiteral("1"));
}

} // namespace
} // namespace qv
