#include "viewmodels/setup/BlockScreenPageViewModel.h"

#include "SetupFixture.h"
#include "app/viewmodels/LogCapture.h"
#include "viewmodels/setup/BlockScreenPreviewViewModel.h"

#include <QPointer>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace qv {
namespace {

using testing::SetupFixture;

class BlockScreenPageViewModelTest : public SetupFixture {
protected:
    void TearDown() override
    {
        m_page.reset();
        // Let the pictures still loading land and be dropped.
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        SetupFixture::TearDown();
    }

    BlockScreenPageViewModel& Page()
    {
        if (!m_page) {
            m_page = std::make_unique<BlockScreenPageViewModel>(
                Settings(), Focus(), m_pictures, Bypass(), Clock(), Messages());
        }
        return *m_page;
    }

    testing::FakePictures m_pictures;

private:
    std::unique_ptr<BlockScreenPageViewModel> m_page;
};

TEST_F(BlockScreenPageViewModelTest, AFreshRecordShowsEverySwitchOnAndASamplePreview)
{
    const bool on[] = { Page().showReason(), Page().showTime(), Page().showProgressBar(), Page().showImage(),
        Page().showQuote(), Page().showTodos(), Page().showGoals() };
    for (bool value : on) {
        EXPECT_TRUE(value);
    }
    BlockScreenPreviewViewModel* preview = Page().preview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->reason(), QStringLiteral("Session limit reached"));
    EXPECT_FALSE(preview->reasonDetailVisible());
    EXPECT_FALSE(preview->waysOutVisible());
    EXPECT_EQ(preview->countdownText(), QStringLiteral("4:32"));
    EXPECT_NEAR(preview->countdownFraction(), (453.0 - 272.0) / 453.0, 1e-9);
    // The sample wait stands still.
    Clock().advance(std::chrono::seconds(10));
    Page().OnSecond();
    EXPECT_EQ(Page().preview(), preview);
    EXPECT_EQ(preview->countdownText(), QStringLiteral("4:32"));
}

// The preview's picture is decoded only once something shows the preview, not for a page never shown.
TEST_F(BlockScreenPageViewModelTest, NoPreviewIsMadeUntilOneIsAskedFor)
{
    QSignalSpy rebuilt(&Page(), &BlockScreenPageViewModel::previewChanged);
    Page().setShowQuote(false);
    Messages().Send(SettingsReplacedMessage {});
    QThreadPool::globalInstance()->waitForDone();
    EXPECT_EQ(m_pictures.RandomLoads, 0);
    EXPECT_EQ(rebuilt.count(), 0);

    BlockScreenPreviewViewModel* preview = Page().preview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(Page().preview(), preview);
    EXPECT_FALSE(preview->focus()->hasQuote());
    QThreadPool::globalInstance()->waitForDone();
    EXPECT_EQ(m_pictures.RandomLoads, 1);
}

TEST_F(BlockScreenPageViewModelTest, EachSwitchIsStoredAloneAndRebuildsThePreview)
{
    BlockScreenConfig config;
    config.UseBuiltInImages = false;
    config.ImageFolder = QStringLiteral("/pictures/lakes");
    config.ImageFolders = { QStringLiteral("/pictures/lakes"), QStringLiteral("/pictures/hills") };
    Settings().SetBlockScreen(config);

    struct Case {
        const char* name;
        void (BlockScreenPageViewModel::*set)(bool);
        bool BlockScreenConfig::*member;
    };
    const Case cases[] = {
        { "reason", &BlockScreenPageViewModel::setShowReason, &BlockScreenConfig::ShowReason },
        { "time", &BlockScreenPageViewModel::setShowTime, &BlockScreenConfig::ShowTime },
        { "bar", &BlockScreenPageViewModel::setShowProgressBar, &BlockScreenConfig::ShowProgressBar },
        { "image", &BlockScreenPageViewModel::setShowImage, &BlockScreenConfig::ShowImage },
        { "quote", &BlockScreenPageViewModel::setShowQuote, &BlockScreenConfig::ShowQuote },
        { "todos", &BlockScreenPageViewModel::setShowTodos, &BlockScreenConfig::ShowTodos },
        { "goals", &BlockScreenPageViewModel::setShowGoals, &BlockScreenConfig::ShowGoals },
    };
    QSignalSpy saved(&Page(), &ViewModelBase::saved);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BlockScreenConfig before = Settings().BlockScreen();
        QPointer<BlockScreenPreviewViewModel> previous = Page().preview();
        const int saves = saved.count();

        (Page().*c.set)(false);
        BlockScreenConfig expected = before;
        expected.*c.member = false;
        EXPECT_EQ(Settings().BlockScreen(), expected);
        EXPECT_EQ(saved.count(), saves + 1);
        EXPECT_EQ(Page().status(), QString());
        EXPECT_NE(Page().preview(), previous.data());
        ASSERT_FALSE(previous.isNull());
        EXPECT_TRUE(previous->focus()->IsDisposed());

        // The same value again stores nothing and keeps the preview.
        BlockScreenPreviewViewModel* current = Page().preview();
        (Page().*c.set)(false);
        EXPECT_EQ(saved.count(), saves + 1);
        EXPECT_EQ(Page().preview(), current);
    }
    EXPECT_FALSE(Page().preview()->reasonVisible());
    EXPECT_FALSE(Page().preview()->timeVisible());
    EXPECT_FALSE(Page().preview()->focusVisible());
}

TEST_F(BlockScreenPageViewModelTest, ARecipeRewriteReloadsTheSwitchesWithoutSaving)
{
    Page();
    BlockScreenConfig config = Settings().BlockScreen();
    config.ShowQuote = false;
    config.ShowTime = false;
    Settings().SetBlockScreen(config);
    const int changed = SettingsChanged;
    BlockScreenPreviewViewModel* previous = Page().preview();
    QSignalSpy saved(&Page(), &ViewModelBase::saved);

    Messages().Send(SettingsReplacedMessage {});
    EXPECT_FALSE(Page().showQuote());
    EXPECT_FALSE(Page().showTime());
    EXPECT_EQ(saved.count(), 0);
    EXPECT_EQ(SettingsChanged, changed);
    EXPECT_NE(Page().preview(), previous);
    EXPECT_FALSE(Page().preview()->timeVisible());
}

TEST_F(BlockScreenPageViewModelTest, ShowingThePageTwiceBuildsTwoPreviewsAndDisposesTheOldPanels)
{
    QPointer<BlockScreenPreviewViewModel> first = Page().preview();
    Page().OnShown();
    QPointer<BlockScreenPreviewViewModel> second = Page().preview();
    Page().OnShown();
    EXPECT_NE(Page().preview(), second.data());
    EXPECT_NE(second.data(), first.data());
    EXPECT_TRUE(first->focus()->IsDisposed());
    EXPECT_TRUE(second->focus()->IsDisposed());
    EXPECT_FALSE(Page().preview()->focus()->IsDisposed());
    // The replaced previews go once the views have let go of them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
}

} // namespace
} // namespace qv
