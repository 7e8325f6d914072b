#include "viewmodels/setup/SettingsPageViewModel.h"

#include "SetupFixture.h"
#include "app/viewmodels/LogCapture.h"
#include "storage/SettingKeys.h"
#include "viewmodels/LockBannerViewModel.h"

#include <QLocale>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace qv {
namespace {

using testing::SetupFixture;

class SettingsPageViewModelTest : public SetupFixture {
protected:
    void TearDown() override
    {
        m_page.reset();
        SetupFixture::TearDown();
    }

    SettingsPageViewModel& Page()
    {
        if (!m_page) {
            m_page = std::make_unique<SettingsPageViewModel>(Settings(), Autostart, Windows, Relocation, Bypass(),
                Lock(), Actions(), Messages(), Support(), Clock());
        }
        return *m_page;
    }

    // Locks the settings as they are stored now (the baseline is taken at the page's next reading).
    void LockNow()
    {
        SetLocked(true);
        Lock().Reset();
    }

    QString Stored(QLatin1String key) { return Db().GetSetting(key); }

private:
    std::unique_ptr<SettingsPageViewModel> m_page;
};

TEST_F(SettingsPageViewModelTest, ShowsTheStoredValuesWithAFractionalAwayTime)
{
    Db().SetSetting(SettingKeys::IdleThresholdSec, QStringLiteral("90"));
    Db().SetSetting(SettingKeys::PauseLengthMin, QStringLiteral("12"));
    Db().SetSetting(SettingKeys::EmergencyBypass, QStringLiteral("1"));
    Db().SetSetting(SettingKeys::EmergencyBypassMax, QStringLiteral("7"));
    Autostart.Enabled = true;

    EXPECT_TRUE(Page().startWithWindows());
    EXPECT_EQ(Page().idleThresholdMinutes(), 1.5);
    EXPECT_EQ(Page().pauseLengthMinutes(), 12);
    EXPECT_TRUE(Page().emergencyBypassEnabled());
    EXPECT_EQ(Page().emergencyBypassUses(), 3); // clamped to 0..3
    EXPECT_FALSE(Page().settingsLocked());
    EXPECT_EQ(Page().currentDir(), Relocation.Folder);
    EXPECT_EQ(Page().emergencyRemainingText(), QStringLiteral("3 left today"));
    EXPECT_EQ(SettingsChanged, 0);

    // Only whole minutes count: the next save writes 60 seconds.
    Page().setPauseLengthMinutes(11);
    EXPECT_EQ(Stored(SettingKeys::IdleThresholdSec), QStringLiteral("60"));
    EXPECT_EQ(Stored(SettingKeys::PauseLengthMin), QStringLiteral("11"));
}

TEST_F(SettingsPageViewModelTest, EveryChangeIsSavedAtOnceWhileUnlocked)
{
    struct Case {
        const char* name;
        std::function<void(SettingsPageViewModel&)> change;
        QLatin1String key;
        QString stored;
    };
    const Case cases[] = {
        { "pause", [](SettingsPageViewModel& p) { p.setPauseLengthMinutes(30); }, SettingKeys::PauseLengthMin,
            QStringLiteral("30") },
        { "uses", [](SettingsPageViewModel& p) { p.setEmergencyBypassUses(2.7); }, SettingKeys::EmergencyBypassMax,
            QStringLiteral("2") },
        { "away", [](SettingsPageViewModel& p) { p.setIdleThresholdMinutes(60); }, SettingKeys::IdleThresholdSec,
            QStringLiteral("3600") },
        { "bypass", [](SettingsPageViewModel& p) { p.setEmergencyBypassEnabled(true); }, SettingKeys::EmergencyBypass,
            QStringLiteral("1") },
    };
    QSignalSpy saved(&Page(), &ViewModelBase::saved);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = saved.count();
        c.change(Page());
        EXPECT_EQ(Stored(c.key), c.stored);
        EXPECT_EQ(saved.count(), before + 1);
        EXPECT_EQ(Page().status(), QString());
    }
    Page().setStartWithWindows(true);
    EXPECT_TRUE(Autostart.Enabled);
    EXPECT_EQ(Autostart.Writes, 1);
    EXPECT_TRUE(Windows.Asked.isEmpty());
    // Unlocked, nothing caps the boxes.
    EXPECT_EQ(Page().pauseLengthBounds(), NumberBounds(1, 30));
    EXPECT_EQ(Page().emergencyUsesBounds(), NumberBounds(0, 3));
    EXPECT_EQ(Page().idleBounds(), NumberBounds(1, 60));
}

TEST_F(SettingsPageViewModelTest, TurningTheLockOnAsksAndADeclineStoresNothing)
{
    Windows.Answer = false;
    Page().setSettingsLocked(true);
    ASSERT_EQ(Windows.Asked.size(), 1);
    EXPECT_EQ(Windows.Asked[0].Title, QStringLiteral("Lock your settings?"));
    EXPECT_EQ(Windows.Asked[0].ConfirmText, QStringLiteral("Lock settings"));
    EXPECT_FALSE(Page().settingsLocked());
    EXPECT_EQ(Stored(SettingKeys::SettingsLocked), QString());
    EXPECT_TRUE(Page().canToggleSettingsLock());

    Windows.Answer = true;
    const int lockChanged = LockChanged;
    Page().setSettingsLocked(true);
    EXPECT_EQ(Stored(SettingKeys::SettingsLocked), QStringLiteral("1"));
    EXPECT_EQ(LockChanged, lockChanged + 1);
    EXPECT_FALSE(Page().canToggleSettingsLock());
    EXPECT_TRUE(Page().lockBanner()->isActive());
}

TEST_F(SettingsPageViewModelTest, WhileTheQuestionIsOpenFurtherEditsDoNotSave)
{
    Windows.Answer = std::nullopt;
    Page().setSettingsLocked(true);
    ASSERT_TRUE(Windows.IsHolding());
    Page().setPauseLengthMinutes(5);
    EXPECT_EQ(Windows.Asked.size(), 1);
    EXPECT_EQ(Stored(SettingKeys::PauseLengthMin), QString());
    Windows.Reply(true);
    // The confirmed save stores what the page held when it asked.
    EXPECT_EQ(Stored(SettingKeys::SettingsLocked), QStringLiteral("1"));
    EXPECT_EQ(Stored(SettingKeys::PauseLengthMin), QString());
    EXPECT_EQ(Windows.Asked.size(), 1);
}

TEST_F(SettingsPageViewModelTest, ALockedPauseLengthOnlyShortensAndAShorteningCanBeUndoneForTwoMinutes)
{
    Db().SetSetting(SettingKeys::PauseLengthMin, QStringLiteral("15"));
    LockNow();
    EXPECT_EQ(Page().pauseLengthBounds(), NumberBounds(1, 15, QStringLiteral("Locked · up to 15")));

    Page().setPauseLengthMinutes(10);
    EXPECT_EQ(Stored(SettingKeys::PauseLengthMin), QStringLiteral("10"));
    Clock().advance(std::chrono::seconds(60));
    Timer().RunDue();
    Page().setPauseLengthMinutes(15);
    EXPECT_EQ(Stored(SettingKeys::PauseLengthMin), QStringLiteral("15"));
    EXPECT_EQ(Page().status(), QString());

    Page().setPauseLengthMinutes(10);
    CommitLock();
    EXPECT_EQ(Page().pauseLengthBounds().maximum(), 10);
    EXPECT_EQ(Page().pauseLengthBounds().note(), QStringLiteral("Locked · up to 10"));
}

TEST_F(SettingsPageViewModelTest, ALooserChangeWhileLockedIsPutBackAndExplained)
{
    Db().SetSetting(SettingKeys::PauseLengthMin, QStringLiteral("15"));
    Db().SetSetting(SettingKeys::IdleThresholdSec, QStringLiteral("120"));
    LockNow();
    EXPECT_EQ(Page().idleBounds(), NumberBounds(2, 60, QStringLiteral("Locked · at least 2")));
    QSignalSpy saved(&Page(), &ViewModelBase::saved);
    const int changed = SettingsChanged;

    Page().setPauseLengthMinutes(20);
    EXPECT_EQ(Page().pauseLengthMinutes(), 15);
    EXPECT_EQ(Page().status(), QStringLiteral("Locked · settings can only get stricter"));
    Page().setIdleThresholdMinutes(1);
    EXPECT_EQ(Page().idleThresholdMinutes(), 2);
    EXPECT_EQ(SettingsChanged, changed);
    EXPECT_EQ(saved.count(), 0);
    EXPECT_EQ(Stored(SettingKeys::PauseLengthMin), QStringLiteral("15"));

    // A stricter one then saves and clears the line.
    Page().setIdleThresholdMinutes(3);
    EXPECT_EQ(Stored(SettingKeys::IdleThresholdSec), QStringLiteral("180"));
    EXPECT_EQ(Page().status(), QString());
}

TEST_F(SettingsPageViewModelTest, LockedSwitchesFollowTheBaseline)
{
    struct Case {
        const char* name;
        bool autostartOn;
        bool bypassOn;
        int uses;
        bool canToggleAutostart;
        bool canToggleEmergency;
        NumberBounds usesBounds;
    };
    const Case cases[] = {
        { "all off", false, false, 1, true, false, NumberBounds(0, 3) },
        { "autostart and bypass on", true, true, 2, false, true,
            NumberBounds(0, 2, QStringLiteral("Locked · up to 2")) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Autostart.Enabled = c.autostartOn;
        Db().SetSetting(SettingKeys::EmergencyBypass, c.bypassOn ? QStringLiteral("1") : QStringLiteral("0"));
        Db().SetSetting(SettingKeys::EmergencyBypassMax, QString::number(c.uses));
        LockNow();
        EXPECT_EQ(Page().canToggleAutostart(), c.canToggleAutostart);
        EXPECT_EQ(Page().canToggleEmergency(), c.canToggleEmergency);
        EXPECT_EQ(Page().emergencyUsesBounds(), c.usesBounds);
        EXPECT_FALSE(Page().canToggleSettingsLock());
    }
}

TEST_F(SettingsPageViewModelTest, AutostartTurnedOnWhileLockedCanBeTurnedOffUntilItBinds)
{
    LockNow();
    Page().setStartWithWindows(true);
    EXPECT_TRUE(Autostart.Enabled);
    EXPECT_TRUE(Page().canToggleAutostart());
    Page().setStartWithWindows(false);
    EXPECT_FALSE(Autostart.Enabled);

    Page().setStartWithWindows(true);
    CommitLock();
    EXPECT_FALSE(Page().canToggleAutostart());
    Page().setStartWithWindows(false);
    EXPECT_TRUE(Autostart.Enabled);
    EXPECT_TRUE(Page().startWithWindows());
}

TEST_F(SettingsPageViewModelTest, AFailedSaveShowsWhyAndKeepsTheEditedValues)
{
    test::LogCapture log;
    Autostart.Fail = true;
    QSignalSpy saved(&Page(), &ViewModelBase::saved);
    Page().setStartWithWindows(true);
    EXPECT_EQ(Page().status(), QStringLiteral("Couldn't save: autostart entry is read-only"));
    EXPECT_TRUE(Page().startWithWindows());
    EXPECT_EQ(saved.count(), 0);
    ASSERT_EQ(log.errors().size(), 1);
    EXPECT_TRUE(log.errors()[0].startsWith(QStringLiteral("save settings failed: ")));

    Autostart.Fail = false;
    Page().setPauseLengthMinutes(9);
    EXPECT_EQ(Page().status(), QString());
    EXPECT_TRUE(Autostart.Enabled);
}

// An autostart that stays as it was without an error: the switch shows what holds and the page says
// the change failed, both ways.
TEST_F(SettingsPageViewModelTest, AnAutostartChangeThatDidNotTakeShowsTheRealStateAndWhy)
{
    test::LogCapture log;
    Autostart.Refuse = true;
    QSignalSpy saved(&Page(), &ViewModelBase::saved);
    Page().setStartWithWindows(true);
    EXPECT_EQ(Autostart.Writes, 1);
    EXPECT_FALSE(Page().startWithWindows());
    EXPECT_EQ(Page().status(), QStringLiteral("Couldn't save: autostart could not be turned on"));
    EXPECT_EQ(saved.count(), 0);
    ASSERT_EQ(log.errors().size(), 1);
    EXPECT_TRUE(log.errors()[0].startsWith(QStringLiteral("save settings failed: ")));
    EXPECT_TRUE(log.errors()[0].endsWith(QStringLiteral("autostart could not be turned on")));

    Autostart.Refuse = false;
    Page().setStartWithWindows(true);
    EXPECT_TRUE(Page().startWithWindows());
    EXPECT_EQ(Page().status(), QString());
    EXPECT_EQ(saved.count(), 1);

    Autostart.Refuse = true;
    Page().setStartWithWindows(false);
    EXPECT_TRUE(Page().startWithWindows());
    EXPECT_EQ(Page().status(), QStringLiteral("Couldn't save: autostart could not be turned off"));
    EXPECT_EQ(saved.count(), 1);
}

// The first run turns autostart on after the page was made: the page shows it on, and writes nothing.
TEST_F(SettingsPageViewModelTest, AnAutostartTurnedOnElsewhereIsShownWithoutSaving)
{
    QSignalSpy saved(&Page(), &ViewModelBase::saved);
    EXPECT_FALSE(Page().startWithWindows());
    Autostart.Enabled = true;
    Page().RefreshAutostart();
    EXPECT_TRUE(Page().startWithWindows());
    EXPECT_EQ(Autostart.Writes, 0);
    EXPECT_EQ(saved.count(), 0);

    // A later change of another setting leaves it on.
    Page().setPauseLengthMinutes(9);
    EXPECT_TRUE(Autostart.Enabled);
    EXPECT_EQ(Autostart.Writes, 0);
}

TEST_F(SettingsPageViewModelTest, OtherWritersAreShownUnlessThePageIsSaving)
{
    Page();
    Settings().SetPauseLengthMinutes(7);
    EXPECT_EQ(Page().pauseLengthMinutes(), 7);
    Settings().SetSettingsLocked(true);
    EXPECT_TRUE(Page().settingsLocked());
}

TEST_F(SettingsPageViewModelTest, TodaysPauseIsAskedForUsedAndEndedEarly)
{
    Db().SetSetting(SettingKeys::PauseLengthMin, QStringLiteral("20"));
    EXPECT_EQ(Page().pauseButtonText(), QStringLiteral("Pause all rules…"));
    EXPECT_TRUE(Page().canPause());
    EXPECT_FALSE(Page().hasPauseStatus());

    Windows.Answer = false;
    Settle(Page().Pause());
    EXPECT_FALSE(Page().isPaused());
    ASSERT_EQ(Windows.Asked.size(), 1);
    EXPECT_EQ(Windows.Asked[0].Title, QStringLiteral("Use today's pause?"));
    EXPECT_EQ(Windows.Asked[0].Body,
        QStringLiteral("Every rule stops warning and blocking for 20 minutes. You get one pause a day."));
    EXPECT_EQ(Windows.Asked[0].ConfirmText, QStringLiteral("Pause"));

    Windows.Answer = true;
    QSignalSpy status(&Page(), &SettingsPageViewModel::pauseStatusChanged);
    Settle(Page().Pause());
    EXPECT_TRUE(Page().isPaused());
    EXPECT_GE(status.count(), 1);
    EXPECT_EQ(Page().pauseButtonText(), QStringLiteral("Resume rules"));
    const QTime end = Clock().GetUtcNow().addSecs(20 * 60).toTimeZone(Clock().LocalTimeZone()).time();
    EXPECT_EQ(Page().pauseStatus(), QStringLiteral("Paused until ") + QLocale().toString(end, QLocale::ShortFormat));

    Page().pauseCommand()->execute();
    EXPECT_FALSE(Page().isPaused());
    EXPECT_EQ(Windows.Asked.size(), 2);
    EXPECT_EQ(Page().pauseStatus(), QStringLiteral("Used today. Back tomorrow."));
    EXPECT_EQ(Page().pauseButtonText(), QStringLiteral("Pause all rules…"));
    EXPECT_FALSE(Page().canPause());
    EXPECT_FALSE(Page().pauseCommand()->canExecute());
}

TEST_F(SettingsPageViewModelTest, LockingFromTheTrayAsksOnlyWhileUnlocked)
{
    Settle(Page().LockSettings());
    ASSERT_EQ(Windows.Asked.size(), 1);
    EXPECT_EQ(Stored(SettingKeys::SettingsLocked), QStringLiteral("1"));
    EXPECT_TRUE(Page().settingsLocked());

    Settle(Page().LockSettings());
    EXPECT_EQ(Windows.Asked.size(), 1);
}

TEST_F(SettingsPageViewModelTest, DataFolderActionsGoThroughTheRelocationService)
{
    Relocation.Reports = { QStringLiteral("Move cancelled.") };
    Page().moveToAppFolderCommand()->execute();
    EXPECT_EQ(Page().dataStatus(), QStringLiteral("Move cancelled."));
    Relocation.Reports = { QStringLiteral("A simulation or replay keeps its data where it is.") };
    Page().moveToDefaultCommand()->execute();
    EXPECT_EQ(Page().dataStatus(), QStringLiteral("A simulation or replay keeps its data where it is."));
    Page().openDataFolderCommand()->execute();
    EXPECT_EQ(Relocation.Calls, QStringList({ QStringLiteral("app"), QStringLiteral("default") }));
    EXPECT_EQ(Relocation.Opened, 1);
    EXPECT_FALSE(Page().isPortable());

    Page().donateCommand()->execute();
    EXPECT_EQ(Opened, QList<QUrl>({ QUrl(QString::fromLatin1(SupportPromptService::kDonationPage)) }));
}

TEST(SettingsVersionText, CutsTheBuildSuffix)
{
    EXPECT_EQ(SettingsPageViewModel::VersionText(QStringLiteral("2.3.1+4f2a9c")), QStringLiteral("Version 2.3.1"));
    EXPECT_EQ(SettingsPageViewModel::VersionText(QStringLiteral("2.3.1")), QStringLiteral("Version 2.3.1"));
    EXPECT_EQ(SettingsPageViewModel::VersionText(QString()), QStringLiteral("Version unknown"));
    EXPECT_TRUE(SettingsPageViewModel::VersionText().startsWith(QStringLiteral("Version ")));
}

} // namespace
} // namespace qv
