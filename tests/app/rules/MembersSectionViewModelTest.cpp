#include "viewmodels/rules/MembersSectionViewModel.h"

#include "app/services/ServicesFixture.h"
#include "app/viewmodels/LogCapture.h"
#include "guard/GroupMatcher.h"
#include "reporting/DailyUsageBreakdown.h"
#include "services/MemberUsageService.h"
#include "viewmodels/ViewModelList.h"
#include "viewmodels/rules/MemberRowViewModel.h"
#include "viewmodels/rules/MemberSuggestionViewModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <stdexcept>

namespace qv {
namespace {

using testing::ServicesFixture;

// The real per-member usage, which can be made to fail.
class FlakyUsage final : public IMemberUsageService {
public:
    explicit FlakyUsage(IMemberUsageService& inner)
        : m_inner(inner)
    {
    }
    MemberUsageCalculator::Table ForGroup(const GuardGroup& group) override
    {
        if (Fail) {
            throw std::runtime_error("database is locked");
        }
        return m_inner.ForGroup(group);
    }
    bool Fail = false;

private:
    IMemberUsageService& m_inner;
};

GuardMember Member(MatchType type, const char* pattern)
{
    return GuardMember { .MatchType = type, .Pattern = QString::fromUtf8(pattern) };
}

class MembersSectionViewModelTest : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        m_realUsage = std::make_unique<MemberUsageService>(Guards(), Events(), Clock());
        m_usage = std::make_unique<FlakyUsage>(*m_realUsage);
        m_breakdown = std::make_unique<DailyUsageBreakdown>(Events(), Guards(), Clock());
        m_group.Id = 7;
    }

    void TearDown() override
    {
        m_testers.clear();
        m_section.reset();
        m_breakdown.reset();
        m_usage.reset();
        m_realUsage.reset();
        ServicesFixture::TearDown();
    }

    // A finished stretch of use this morning (the clock stands at 10:00).
    void Used(int minuteOfDay, int seconds, const char* app, const char* title)
    {
        const QDateTime start(QDate(2024, 3, 11), QTime(0, 0).addSecs(minuteOfDay * 60), Clock().LocalTimeZone());
        ActivityEvent event { .StartTs = start.toSecsSinceEpoch(),
            .DurationSec = seconds,
            .App = QString::fromUtf8(app),
            .Title = QString::fromUtf8(title) };
        Events().Close(Events().Open(event), seconds);
    }

    MembersSectionViewModel& Section()
    {
        if (!m_section) {
            m_section = std::make_unique<MembersSectionViewModel>(
                m_group, *m_usage, *m_breakdown, Clock(), [this] { ++Changed; });
            for (ViewModelList* list : { m_section->sites(), m_section->apps(), m_section->usedToday() }) {
                m_testers.push_back(std::make_unique<QAbstractItemModelTester>(
                    list, QAbstractItemModelTester::FailureReportingMode::Fatal));
            }
        }
        return *m_section;
    }

    static MemberRowViewModel& RowOf(ViewModelList* list, int index)
    {
        return *qobject_cast<MemberRowViewModel*>(list->at(index));
    }

    QStringList Chips()
    {
        QStringList chips;
        for (QObject* chip : Section().usedToday()->rows()) {
            chips.append(qobject_cast<MemberSuggestionViewModel*>(chip)->chip());
        }
        return chips;
    }

    QStringList Patterns() const
    {
        QStringList patterns;
        for (const GuardMember& member : m_group.Members) {
            patterns.append(matchTypeName(member.MatchType) + QLatin1Char(':') + member.Pattern);
        }
        return patterns;
    }

    void Type(int kind, const QString& text)
    {
        Section().setSelectedKindIndex(kind);
        Section().setPatternText(text);
        Section().addCustomCommand()->execute();
    }

    GuardGroup m_group;
    FlakyUsage& Usage() { return *m_usage; }
    int Changed = 0;

private:
    std::unique_ptr<MemberUsageService> m_realUsage;
    std::unique_ptr<FlakyUsage> m_usage;
    std::unique_ptr<DailyUsageBreakdown> m_breakdown;
    std::unique_ptr<MembersSectionViewModel> m_section;
    std::vector<std::unique_ptr<QAbstractItemModelTester>> m_testers;
};

TEST_F(MembersSectionViewModelTest, ListsSitesAndAppsInMemberOrderWithTodaysUse)
{
    EXPECT_TRUE(Section().isEmpty());
    EXPECT_FALSE(Section().hasSites());
    EXPECT_FALSE(Section().hasBoth());
    EXPECT_EQ(Section().kindLabels(),
        QStringList({ "Website", "App", "App name contains", "Window title contains", "Window title regex" }));
    EXPECT_EQ(Section().sites()->roleNames().value(ViewModelList::ItemRole), QByteArray("item"));

    Used(8 * 60, 125, "steam.exe", "Steam");
    m_group.Members = { Member(MatchType::AppExact, "steam.exe"), Member(MatchType::Website, "itch.io"),
        Member(MatchType::TitleRegex, "(Shorts|Reels)"), Member(MatchType::AppContains, "game"),
        Member(MatchType::TitleContains, "Trailer") };
    Section().Refresh();
    EXPECT_FALSE(Section().isEmpty());
    EXPECT_TRUE(Section().hasBoth());
    ASSERT_EQ(Section().sites()->count(), 1);
    ASSERT_EQ(Section().apps()->count(), 4);
    EXPECT_EQ(RowOf(Section().sites(), 0).title(), QStringLiteral("itch.io"));
    EXPECT_FALSE(RowOf(Section().sites(), 0).hasSub());
    EXPECT_FALSE(RowOf(Section().sites(), 0).hasUsage()) << "no opens and under a minute";
    MemberRowViewModel& steam = RowOf(Section().apps(), 0);
    EXPECT_EQ(steam.title(), QStringLiteral("Steam"));
    EXPECT_EQ(steam.sub(), QStringLiteral("steam.exe"));
    EXPECT_EQ(steam.usageLabel(), QStringLiteral("2m"));
    EXPECT_EQ(RowOf(Section().apps(), 1).title(), QStringLiteral("Title matching /(Shorts|Reels)/"));
    EXPECT_EQ(RowOf(Section().apps(), 2).title(), QStringLiteral("App containing \"game\""));
    EXPECT_EQ(RowOf(Section().apps(), 3).title(), QStringLiteral("Title containing \"Trailer\""));

    // A later refresh of the labels keeps the rows and tells only the label that changed.
    QSignalSpy label(&steam, &MemberRowViewModel::usageLabelChanged);
    Used(9 * 60, 240, "steam.exe", "Steam");
    Section().RefreshUsage();
    EXPECT_EQ(&RowOf(Section().apps(), 0), &steam);
    EXPECT_EQ(steam.usageLabel(), QStringLiteral("6m"));
    EXPECT_EQ(label.count(), 1);

    {
        const test::LogCapture log;
        Usage().Fail = true;
        Section().RefreshUsage();
        EXPECT_FALSE(steam.hasUsage()) << "a failing usage query counts as no use";
        ASSERT_FALSE(log.errors().isEmpty());
        EXPECT_TRUE(log.errors().first().startsWith(QStringLiteral("member usage failed")));
    }

    m_group.Members = { Member(MatchType::Website, "a.example") };
    Section().Refresh();
    EXPECT_TRUE(Section().hasSites());
    EXPECT_FALSE(Section().hasApps());
    EXPECT_FALSE(Section().hasBoth());
}

TEST_F(MembersSectionViewModelTest, TypedEntriesAreCleanedCheckedAndAdded)
{
    struct Case {
        int kind;
        const char* typed;
        const char* stored; // null: nothing is added
        const char* error; // null: no message
    };
    const Case cases[] = {
        { 0, "   ", nullptr, nullptr },
        { 0, " https://WWW.YouTube.com/watch?v=1#t ", "Website:youtube.com", nullptr },
        { 0, "www.reddit.com/r/games", "Website:reddit.com", nullptr },
        { 0, "  localhost ", "Website:localhost", nullptr },
        { 1, "Discord", "AppExact:Discord", nullptr },
        { 1, "Steam.EXE", "AppExact:Steam.EXE", nullptr },
        { 2, "steam", "AppContains:steam", nullptr },
        { 3, " Shorts ", "TitleContains:Shorts", nullptr },
        { 4, "(Shorts|Reels)", "TitleRegex:(Shorts|Reels)", nullptr },
        { 4, "(Shorts", nullptr, MembersSectionViewModel::kRegexMessage },
        { 4, "\\", nullptr, MembersSectionViewModel::kRegexMessage },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        m_group.Members.clear();
        Changed = 0;
        Type(c.kind, QString::fromUtf8(c.typed));
        if (c.stored != nullptr) {
            EXPECT_EQ(Patterns(), QStringList { QString::fromUtf8(c.stored) });
            EXPECT_EQ(Changed, 1);
            EXPECT_EQ(Section().patternText(), QString()) << "the box is cleared";
            EXPECT_EQ(Section().selectedKindIndex(), 0) << "and the kind goes back to Website";
        } else {
            EXPECT_TRUE(m_group.Members.isEmpty());
            EXPECT_EQ(Changed, 0);
            EXPECT_EQ(Section().patternText(), QString::fromUtf8(c.typed)) << "the typed text stays";
            EXPECT_EQ(Section().selectedKindIndex(), c.kind);
        }
        EXPECT_EQ(Section().hasPatternError(), c.error != nullptr);
        EXPECT_EQ(Section().patternError(), c.error != nullptr ? QString::fromLatin1(c.error) : QString());
        Section().setPatternText(QString());
    }

    // A member the group already has (ignoring case) is not added again, yet the entry still counts
    // as done.
    m_group.Members = { Member(MatchType::Website, "youtube.com") };
    Changed = 0;
    Type(0, QStringLiteral("YouTube.com"));
    EXPECT_EQ(Patterns(), QStringList { "Website:youtube.com" });
    EXPECT_EQ(Changed, 1);
    EXPECT_FALSE(Section().hasPatternError());
    EXPECT_EQ(Section().patternText(), QString());
}

// On Linux the X11 layer records an app by its executable's name, which has no ".exe": a typed app
// name is stored as typed, and matches the window it names.
TEST_F(MembersSectionViewModelTest, AppNamesAreStoredAsLinuxNamesThem)
{
    Section().setSelectedKindIndex(1);
    EXPECT_EQ(Section().kindLabels().at(1), QStringLiteral("App"));
    EXPECT_EQ(Section().patternWatermark(), QStringLiteral("e.g. firefox-esr"));
    struct Case {
        const char* typed;
        const char* stored;
        const char* app; // the recorded app the member must match
    };
    const Case cases[] = {
        { "game", "game", "game" },
        { "  firefox-esr\t", "firefox-esr", "firefox-esr" },
        { "Steam", "Steam", "steam" },
        { "Game.EXE", "Game.EXE", "game.exe" },
        { "telegram-desktop", "telegram-desktop", "Telegram-Desktop" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        m_group.Members.clear();
        Type(1, QString::fromUtf8(c.typed));
        ASSERT_EQ(m_group.Members.size(), 1);
        EXPECT_EQ(m_group.Members.first().Pattern, QString::fromUtf8(c.stored));
        EXPECT_EQ(m_group.Members.first().MatchType, MatchType::AppExact);
        EXPECT_TRUE(GroupMatcher::Matches(m_group.Members.first(), QString::fromUtf8(c.app), QStringLiteral("x")));
        EXPECT_FALSE(GroupMatcher::Matches(
            m_group.Members.first(), QString::fromUtf8(c.app) + QStringLiteral("x"), QStringLiteral("x")));
    }
}

TEST_F(MembersSectionViewModelTest, SuggestionsFollowTheKindTheListAndTheAddTest)
{
    Used(8 * 60, 600, "chrome.exe", "Issues - github.com - Google Chrome");
    Used(9 * 60, 300, "msedge.exe", "github.com");
    Used(6 * 60, 400, "Discord.exe", "Discord");
    Used(7 * 60, 100, "localhost-thing.exe", "Thing");
    m_group.Members = { Member(MatchType::AppExact, "DISCORD.exe") };

    QSignalSpy watermark(&Section(), &MembersSectionViewModel::patternWatermarkChanged);
    EXPECT_EQ(Chips(), QStringList { "+ github.com" }) << "a site seen in two browsers is one chip";
    EXPECT_TRUE(Section().hasUsedToday());
    EXPECT_EQ(Section().patternWatermark(), QStringLiteral("e.g. youtube.com"));

    Section().setSelectedKindIndex(3);
    EXPECT_EQ(watermark.count(), 1);
    EXPECT_EQ(Section().patternWatermark(), QStringLiteral("e.g. Shorts"));
    const QStringList apps = Chips();
    EXPECT_FALSE(apps.contains(QStringLiteral("+ Discord"))) << "already a member, ignoring case";
    EXPECT_TRUE(apps.contains(QStringLiteral("+ Chrome")));
    Section().setSelectedKindIndex(1);
    EXPECT_EQ(Chips(), apps) << "every kind but Website offers the same app chips";

    // A chip adds an exact app and disappears; the entry box is left alone.
    Section().setPatternText(QStringLiteral("half typed"));
    auto* chrome = Section().usedToday()->at(static_cast<int>(apps.indexOf(QStringLiteral("+ Chrome"))));
    Section().addSuggestionCommand()->execute(QVariant::fromValue(chrome));
    EXPECT_EQ(Patterns(), (QStringList { "AppExact:DISCORD.exe", "AppExact:chrome.exe" }));
    EXPECT_FALSE(Chips().contains(QStringLiteral("+ Chrome")));
    EXPECT_EQ(Section().patternText(), QStringLiteral("half typed"));
    EXPECT_EQ(Changed, 1);

    // An owner that refuses new members: no chips, and typing shows the lock's message.
    Section().SetCanAdd([](MatchType, const QString& pattern) { return pattern == QLatin1String("ok.exe"); });
    Section().Refresh();
    EXPECT_TRUE(Chips().isEmpty());
    EXPECT_FALSE(Section().hasUsedToday());
    Type(1, QStringLiteral("blocked"));
    EXPECT_EQ(Section().patternError(), QString::fromLatin1(MembersSectionViewModel::kLockedMessage));
    EXPECT_EQ(Section().patternText(), QStringLiteral("blocked"));
    EXPECT_EQ(Changed, 1);
    Section().setPatternText(QStringLiteral("ok.exe"));
    EXPECT_FALSE(Section().hasPatternError()) << "a change of the text clears the message";
    Section().addCustomCommand()->execute();
    EXPECT_EQ(Patterns().last(), QStringLiteral("AppExact:ok.exe"));
}

TEST_F(MembersSectionViewModelTest, LockedMembersCannotBeRemovedAndRemovalTakesThatVeryMember)
{
    m_group.Members = { Member(MatchType::Website, "a.example"), Member(MatchType::AppExact, "Game.exe"),
        Member(MatchType::Website, "b.example") };
    RuleLimit limit;
    limit.MemberKeys = { RuleLimit::Key(Member(MatchType::AppExact, "  game.EXE ")) };
    Section().SetLimit(limit);
    Section().Refresh();
    EXPECT_TRUE(RowOf(Section().sites(), 0).canRemove());
    EXPECT_FALSE(RowOf(Section().apps(), 0).canRemove()) << "keys ignore case and blanks around the pattern";

    Section().removeCommand()->execute(QVariant::fromValue<QObject*>(Section().sites()->at(1)));
    EXPECT_EQ(Patterns(), (QStringList { "Website:a.example", "AppExact:Game.exe" }));
    EXPECT_EQ(Changed, 1);
    EXPECT_EQ(Section().sites()->count(), 1);

    // A row left from before a change names nothing any more.
    auto* stale = qobject_cast<MemberRowViewModel*>(Section().sites()->at(0));
    m_group.Members.removeFirst();
    Section().Remove(stale);
    EXPECT_EQ(Patterns(), QStringList { "AppExact:Game.exe" });
    Section().Remove(nullptr);
    EXPECT_EQ(Changed, 1);
}

} // namespace
} // namespace qv
