#include "services/SupportPromptService.h"

#include "HostingFixture.h"
#include "common/ManualClock.h"
#include "storage/AppDatabase.h"
#include "storage/SettingKeys.h"

#include <QTimeZone>

using namespace qv;
using namespace qv::test;

namespace {

const QDateTime kFirst(QDate(2026, 1, 16), QTime(20, 15), Qt::UTC);

class SupportPromptServiceTest : public HostingFixture {
protected:
    void SetUp() override
    {
        HostingFixture::SetUp();
        m_db = std::make_unique<AppDatabase>(Path("roaming/Quintavel/data.db"));
        m_db->Initialize();
        m_service = std::make_unique<SupportPromptService>(*m_db, m_clock, [this](const QUrl& url) {
            m_opened << url;
            return true;
        });
    }

    QString Stored(QLatin1String key) { return m_db->GetSetting(key); }

    // Runs MaybeShow with a prompt that answers at once; returns (shown, asked).
    std::pair<bool, int> Offer(SupportPromptAnswer answer)
    {
        int asked = 0;
        bool shown = false;
        m_service->MaybeShow(
            [&](std::function<void(SupportPromptAnswer)> answered) {
                ++asked;
                answered(answer);
            },
            [&](bool wasShown, SupportPromptAnswer) { shown = wasShown; });
        return { shown, asked };
    }

    ManualClock m_clock { kFirst, QTimeZone("Europe/Berlin") };
    std::unique_ptr<AppDatabase> m_db;
    std::unique_ptr<SupportPromptService> m_service;
    QList<QUrl> m_opened;
};

TEST_F(SupportPromptServiceTest, TheFirstCheckPutsThePromptOffFifteenDays)
{
    EXPECT_EQ(Offer(SupportPromptAnswer::Donate), std::make_pair(false, 0));
    EXPECT_EQ(Stored(SettingKeys::SupportPromptNext), QStringLiteral("2026-01-31T20:15:00.0000000+00:00"));

    m_clock.setUtcNow(kFirst.addDays(15).addSecs(-1));
    EXPECT_FALSE(m_service->IsDue());
    m_clock.setUtcNow(kFirst.addDays(15));
    EXPECT_TRUE(m_service->IsDue());
}

TEST_F(SupportPromptServiceTest, AnswersDecideWhenThePromptComesBack)
{
    struct Case {
        SupportPromptAnswer answer;
        bool dueAgainLater; // after another 15 days
    };
    int round = 0;
    for (const Case& c : { Case { SupportPromptAnswer::RemindLater, true }, Case { SupportPromptAnswer::Nope, false },
             Case { SupportPromptAnswer::Donate, false } }) {
        m_db = std::make_unique<AppDatabase>(Path(QStringLiteral("round%1/data.db").arg(++round)));
        m_db->Initialize();
        m_service = std::make_unique<SupportPromptService>(*m_db, m_clock, [](const QUrl&) { return true; });
        m_db->SetSetting(SettingKeys::SupportPromptNext, SupportPromptService::FormatMoment(kFirst));
        m_clock.setUtcNow(kFirst);

        EXPECT_EQ(Offer(c.answer), std::make_pair(true, 1)) << int(c.answer);
        EXPECT_EQ(Offer(c.answer), std::make_pair(false, 0)) << "asked twice on one day";
        m_clock.setUtcNow(kFirst.addDays(15));
        EXPECT_EQ(m_service->IsDue(), c.dueAgainLater) << int(c.answer);
        EXPECT_EQ(Stored(SettingKeys::SupportPromptDone).isNull(), c.dueAgainLater) << int(c.answer);
    }
}

// A stored moment that cannot be read would make every check fail for good; it counts as missing.
TEST_F(SupportPromptServiceTest, AnUnreadableStoredMomentCountsAsMissing)
{
    for (const char* stored : { "not a date", "", "2026-13-40T99:00:00.0000000+00:00" }) {
        m_db->SetSetting(SettingKeys::SupportPromptNext, QString::fromUtf8(stored));
        EXPECT_FALSE(m_service->IsDue()) << stored;
        EXPECT_EQ(Stored(SettingKeys::SupportPromptNext), QStringLiteral("2026-01-31T20:15:00.0000000+00:00"))
            << stored;
    }
}

TEST_F(SupportPromptServiceTest, StoredMomentsReadBackWithTheirOffset)
{
    const QDateTime berlin(QDate(2026, 1, 31), QTime(20, 15, 0, 123), QTimeZone(3600));
    const QString text = SupportPromptService::FormatMoment(berlin);
    EXPECT_EQ(text, QStringLiteral("2026-01-31T20:15:00.1230000+01:00"));
    EXPECT_EQ(SupportPromptService::ParseMoment(text), berlin);
    EXPECT_EQ(SupportPromptService::ParseMoment(QStringLiteral("2026-01-31T19:15:00Z")), berlin.addMSecs(-123));
    EXPECT_EQ(
        SupportPromptService::FormatMoment(QDateTime(QDate(2026, 1, 2), QTime(3, 4), QTimeZone(-5 * 3600 - 1800))),
        QStringLiteral("2026-01-02T03:04:00.0000000-05:30"));
}

TEST_F(SupportPromptServiceTest, OpenPageOpensTheGivenAddress)
{
    m_service->OpenPage(QUrl(QString::fromLatin1(SupportPromptService::kDonationPage)));
    ASSERT_EQ(m_opened.size(), 1);
    EXPECT_EQ(m_opened[0].scheme(), QStringLiteral("https"));
}

} // namespace
