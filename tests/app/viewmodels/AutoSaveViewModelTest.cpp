#include "viewmodels/AutoSaveViewModel.h"

#include "GuiApp.h"
#include "LogCapture.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <stdexcept>

namespace qv {
namespace {

// A settings page in miniature: "showTime" is watched, "showQuote" is not. Its constructor changes
// a watched value before it is loaded, as a page does while it loads its settings.
class BlockScreenLikeViewModel : public AutoSaveViewModel {
public:
    explicit BlockScreenLikeViewModel(
        QSet<QString> watched = { QStringLiteral("showTime"), QStringLiteral("scrollOffset") })
        : AutoSaveViewModel(std::move(watched))
    {
        setShowTime(true);
        MarkLoaded();
    }

    bool showTime() const { return m_showTime; }
    void setShowTime(bool value) { SetProperty(m_showTime, value, { "showTime" }); }
    void setShowQuote(bool value) { SetProperty(m_showQuote, value, { "showQuote" }); }
    void raiseUnnamed() { OnPropertyChanged(nullptr); }

    bool paused = false;
    bool failSaves = false;
    QStringList savedNames;
    QList<bool> showTimeAtSave;

protected:
    bool IsAutoSavePaused() const override { return paused; }
    void AutoSave(const QString& name) override
    {
        savedNames << name;
        showTimeAtSave << m_showTime;
        if (failSaves) {
            throw std::runtime_error("database is locked");
        }
    }

private:
    bool m_showTime = false;
    bool m_showQuote = false;
};

TEST(AutoSaveViewModel, ChangesBeforeLoadingDoNotSaveAndLaterOnesSaveOnceAtOnce)
{
    BlockScreenLikeViewModel model;
    EXPECT_TRUE(model.savedNames.isEmpty());

    model.setShowTime(false);

    EXPECT_EQ(model.savedNames, QStringList { QStringLiteral("showTime") });
    EXPECT_EQ(model.showTimeAtSave, QList<bool> { false }); // saved after the value was stored
}

TEST(AutoSaveViewModel, SavesAfterTheChangedSignal)
{
    BlockScreenLikeViewModel model;
    QStringList order;
    QObject::connect(&model, &ViewModelBase::scrollOffsetChanged,
        [&] { order << QStringLiteral("changed, saves so far: ") + QString::number(model.savedNames.size()); });
    model.setScrollOffset(40);
    EXPECT_EQ(order, QStringList { QStringLiteral("changed, saves so far: 0") });
    EXPECT_EQ(model.savedNames, QStringList { QStringLiteral("scrollOffset") });
}

TEST(AutoSaveViewModel, UnwatchedUnnamedAndPausedChangesDoNotSave)
{
    BlockScreenLikeViewModel model;
    model.setShowQuote(true);
    model.raiseUnnamed();
    model.paused = true;
    model.setShowTime(false);
    EXPECT_TRUE(model.savedNames.isEmpty());

    model.paused = false;
    model.setShowTime(true);
    EXPECT_EQ(model.savedNames.size(), 1);
}

TEST(AutoSaveViewModel, WatchedNamesCompareWithLetterCase)
{
    BlockScreenLikeViewModel model({ QStringLiteral("ShowTime") });
    model.setShowTime(false);
    EXPECT_TRUE(model.savedNames.isEmpty());
}

TEST(AutoSaveViewModel, AnUnchangedValueDoesNotSave)
{
    BlockScreenLikeViewModel model;
    model.setShowTime(true);
    EXPECT_TRUE(model.savedNames.isEmpty());
}

TEST(AutoSaveViewModel, AFailingSaveIsLoggedAndDoesNotEscapeTheSetter)
{
    test::LogCapture log;
    BlockScreenLikeViewModel model;
    model.failSaves = true;
    EXPECT_NO_THROW(model.setShowTime(false));
    EXPECT_FALSE(model.showTime());
    EXPECT_EQ(log.errors().size(), 1);
}

} // namespace
} // namespace qv
