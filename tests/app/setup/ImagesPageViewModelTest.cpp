#include "viewmodels/setup/ImagesPageViewModel.h"

#include "SetupFixture.h"
#include "interventions/PictureShelf.h"

#include <QAbstractItemModelTester>
#include <QPointer>
#include <QSignalSpy>
#include <QThreadPool>
#include <gtest/gtest.h>

namespace qv {
namespace {

using testing::SetupFixture;

class ImagesPageViewModelTest : public SetupFixture {
protected:
    void TearDown() override
    {
        if (Pictures.Hold) {
            Pictures.Release(100);
        }
        Settle();
        m_tester.reset();
        m_page.reset();
        SetupFixture::TearDown();
    }

    ImagesPageViewModel& Page()
    {
        if (!m_page) {
            m_page = std::make_unique<ImagesPageViewModel>(Settings(), Pictures);
            m_tester = std::make_unique<QAbstractItemModelTester>(
                m_page->sources(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        }
        return *m_page;
    }

    // Lets every load under way finish and land on the UI thread.
    static void Settle()
    {
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
    }

    QStringList Names()
    {
        QStringList names;
        for (int i = 0; i < Page().sources()->count(); ++i) {
            names << Page().At(i)->name();
        }
        return names;
    }

    testing::FakePictures Pictures;

private:
    std::unique_ptr<ImagesPageViewModel> m_page;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

TEST_F(ImagesPageViewModelTest, AFreshRecordListsTheBuiltInPicturesSelectedWithEightThumbnails)
{
    Pictures.Hold = true;
    EXPECT_EQ(Names(), QStringList({ QStringLiteral("Built-in pictures") }));
    ImageSourceOption* builtIn = Page().BuiltIn();
    EXPECT_TRUE(builtIn->isSelected());
    EXPECT_TRUE(builtIn->isLoading());
    EXPECT_FALSE(builtIn->isEmpty());
    EXPECT_EQ(Page().status(), QStringLiteral("Showing the built-in pictures."));

    Pictures.Release(1);
    Settle();
    EXPECT_FALSE(builtIn->isLoading());
    EXPECT_EQ(builtIn->pictureCount(), 11);
    ASSERT_EQ(builtIn->thumbnails().size(), 8);
    EXPECT_TRUE(builtIn->thumbnails()[0].startsWith(QStringLiteral("image://blockpicture/")));
    EXPECT_EQ(builtIn->moreText(), QStringLiteral("+3 more"));
    EXPECT_TRUE(builtIn->hasMore());
}

TEST_F(ImagesPageViewModelTest, StoredFoldersFollowTheBuiltInSetAndTheChosenOneIsSelected)
{
    BlockScreenConfig config;
    config.ImageFolders = { QStringLiteral("/pictures/lakes/"), QStringLiteral("C:\\Users\\me\\Hills\\") };
    config.ImageFolder = QStringLiteral("/pictures/coast");
    config.UseBuiltInImages = false;
    Settings().SetBlockScreen(config);
    EXPECT_EQ(Names(),
        QStringList({ QStringLiteral("Built-in pictures"), QStringLiteral("lakes"), QStringLiteral("Hills"),
            QStringLiteral("coast") }));
    EXPECT_TRUE(Page().At(3)->isSelected());
    EXPECT_FALSE(Page().BuiltIn()->isSelected());
    EXPECT_EQ(ImageSourceOption::NameOf(QStringLiteral("///")), QStringLiteral("///"));
}

// A program that never shows the page holds no thumbnails: nothing is decoded until the list is asked for.
TEST_F(ImagesPageViewModelTest, NoPreviewLoadsUntilTheListIsFirstAskedFor)
{
    BlockScreenConfig config;
    config.ImageFolders = { QStringLiteral("/pictures/lakes") };
    Settings().SetBlockScreen(config);
    ImagesPageViewModel page(Settings(), Pictures);
    Settle();
    EXPECT_TRUE(Pictures.Folders.isEmpty());
    EXPECT_TRUE(page.BuiltIn()->isLoading());
    EXPECT_EQ(page.status(), QStringLiteral("Showing the built-in pictures."));

    page.sources();
    page.sources();
    Settle();
    EXPECT_EQ(Pictures.Folders, QStringList({ QStringLiteral("/pictures/lakes") }));
    EXPECT_FALSE(page.BuiltIn()->isLoading());
    EXPECT_FALSE(page.At(1)->isLoading());
}

TEST_F(ImagesPageViewModelTest, AddingAFolderPutsItOnTopSelectsItAndStoresIt)
{
    Pictures.FolderCounts.insert(QStringLiteral("/pictures/lakes"), 12);
    Pictures.Hold = true;
    Page();
    Pictures.Release(1);
    Settle();
    const int changed = SettingsChanged;

    Page().addFolder(QStringLiteral("/pictures/Lakes"));
    EXPECT_EQ(Names(), QStringList({ QStringLiteral("Lakes"), QStringLiteral("Built-in pictures") }));
    EXPECT_TRUE(Page().At(0)->isSelected());
    EXPECT_FALSE(Page().BuiltIn()->isSelected());
    EXPECT_EQ(Page().status(), QStringLiteral("Showing “Lakes”. Reading the folder…"));
    BlockScreenConfig stored = Settings().BlockScreen();
    EXPECT_FALSE(stored.UseBuiltInImages);
    EXPECT_EQ(stored.ImageFolder, QStringLiteral("/pictures/Lakes"));
    EXPECT_EQ(stored.ImageFolders, QStringList({ QStringLiteral("/pictures/Lakes") }));
    EXPECT_EQ(SettingsChanged, changed + 2); // the list, then the choice

    Pictures.Release(1);
    Settle();
    EXPECT_EQ(Page().status(), QStringLiteral("Showing “Lakes”. 12 images found."));

    // The same folder again only selects it again.
    Page().select(Page().BuiltIn());
    Page().addFolder(QStringLiteral("/pictures/Lakes"));
    EXPECT_EQ(Page().sources()->count(), 2);
    EXPECT_TRUE(Page().At(0)->isSelected());
    EXPECT_EQ(Settings().BlockScreen().ImageFolders.size(), 1);
}

TEST_F(ImagesPageViewModelTest, FoldersDifferingInLetterCaseAreAsManyAsTheFileSystemHas)
{
    Page().addFolder(QStringLiteral("/home/u/Pics"));
    Page().addFolder(QStringLiteral("/home/u/pics"));
#ifdef Q_OS_WIN
    // One folder: the second spelling selects the first.
    EXPECT_EQ(Names(), QStringList({ QStringLiteral("Pics"), QStringLiteral("Built-in pictures") }));
    EXPECT_EQ(Settings().BlockScreen().ImageFolders, QStringList({ QStringLiteral("/home/u/Pics") }));
#else
    // Two folders on Linux: each listed, stored and removed on its own.
    EXPECT_EQ(
        Names(), QStringList({ QStringLiteral("pics"), QStringLiteral("Pics"), QStringLiteral("Built-in pictures") }));
    EXPECT_EQ(Settings().BlockScreen().ImageFolders,
        QStringList({ QStringLiteral("/home/u/Pics"), QStringLiteral("/home/u/pics") }));
    EXPECT_EQ(Settings().BlockScreen().ImageFolder, QStringLiteral("/home/u/pics"));
    Page().select(Page().At(1));
    EXPECT_EQ(Settings().BlockScreen().ImageFolder, QStringLiteral("/home/u/Pics"));
    Page().remove(Page().At(0));
    EXPECT_EQ(Settings().BlockScreen().ImageFolders, QStringList({ QStringLiteral("/home/u/Pics") }));
    EXPECT_TRUE(Page().At(0)->isSelected());
#endif
}

TEST_F(ImagesPageViewModelTest, TheStatusCountsTheSelectedFolder)
{
    struct Case {
        int count;
        QString status;
    };
    const Case cases[] = {
        { 0, QStringLiteral("Showing “one”. No images in that folder.") },
        { 1, QStringLiteral("Showing “one”. 1 image found.") },
        { 2, QStringLiteral("Showing “one”. 2 images found.") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        TearDown();
        SetUp();
        Settings().SetBlockScreen(BlockScreenConfig {});
        Pictures.FolderCounts.insert(QStringLiteral("/one"), c.count);
        Page().addFolder(QStringLiteral("/one"));
        Settle();
        EXPECT_EQ(Page().status(), c.status);
        EXPECT_EQ(Page().At(0)->name(), QStringLiteral("one"));
        EXPECT_EQ(Page().At(0)->isEmpty(), c.count == 0);
        EXPECT_FALSE(Page().At(0)->hasMore());
    }
}

TEST_F(ImagesPageViewModelTest, RemovingTheSelectedFolderFallsBackToTheBuiltInPictures)
{
    BlockScreenConfig config;
    config.ImageFolders = { QStringLiteral("/a"), QStringLiteral("/b"), QStringLiteral("/A") };
    config.ImageFolder = QStringLiteral("/a");
    config.UseBuiltInImages = false;
    Settings().SetBlockScreen(config);
    Settle();
    ImageSourceOption* a = Page().At(1);
    ASSERT_TRUE(a->isSelected());

    // A folder that is not selected goes alone.
    Page().remove(Page().At(2));
    EXPECT_EQ(Settings().BlockScreen().ImageFolder, QStringLiteral("/a"));
    EXPECT_TRUE(a->isSelected());

    QPointer<ImageSourceOption> removed = a;
    Page().remove(a);
    const BlockScreenConfig stored = Settings().BlockScreen();
    EXPECT_TRUE(stored.UseBuiltInImages);
    EXPECT_EQ(stored.ImageFolder, QString());
#ifdef Q_OS_WIN
    EXPECT_TRUE(stored.ImageFolders.isEmpty()); // "/A" went with "/a"
#else
    EXPECT_EQ(stored.ImageFolders, QStringList({ QStringLiteral("/A") })); // another folder on Linux
#endif
    EXPECT_TRUE(Page().BuiltIn()->isSelected());
    EXPECT_EQ(Page().status(), QStringLiteral("Showing the built-in pictures."));

    // The built-in set stays.
    Page().remove(Page().BuiltIn());
    EXPECT_EQ(Names(), QStringList({ QStringLiteral("Built-in pictures"), QStringLiteral("A") }));
}

TEST_F(ImagesPageViewModelTest, AFolderRemovedWhileLoadingLetsGoOfItsThumbnailsWhenTheyArrive)
{
    Pictures.FolderCounts.insert(QStringLiteral("/slow"), 5);
    Pictures.Hold = true;
    Page();
    Pictures.Release(1);
    Settle();
    const int shelved = PictureShelf::Instance().Count();
    Page().addFolder(QStringLiteral("/slow"));
    ImageSourceOption* slow = Page().At(0);
    QSignalSpy status(&Page(), &ImagesPageViewModel::statusChanged);
    Page().remove(slow);
    const int refreshes = status.count();

    Pictures.Release(1);
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents(); // the preview lands before the removed row is deleted
    EXPECT_EQ(PictureShelf::Instance().Count(), shelved);
    EXPECT_EQ(status.count(), refreshes + 1);
}

} // namespace
} // namespace qv
