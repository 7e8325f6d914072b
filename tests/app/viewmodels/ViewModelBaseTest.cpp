#include "viewmodels/ViewModelBase.h"

#include "GuiApp.h"
#include "LogCapture.h"
#include "common/ExceptionText.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <stdexcept>

namespace qv {
namespace {

// Exposes the notification operation; its properties are those of the base (scrollOffset).
class OpenViewModel : public ViewModelBase {
public:
    using ViewModelBase::OnPropertyChanged;
};

TEST(ViewModelBase, ScrollTargetOfAPlainViewModelIsItself)
{
    ViewModelBase model;
    EXPECT_EQ(model.scrollTarget(), &model);
}

TEST(ViewModelBase, ScrollOffsetNotifiesOnlyRealChanges)
{
    ViewModelBase model;
    QSignalSpy changed(&model, &ViewModelBase::scrollOffsetChanged);
    model.setScrollOffset(0);
    EXPECT_EQ(changed.count(), 0);
    model.setScrollOffset(800);
    model.setScrollOffset(800);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(model.scrollOffset(), 800);
}

TEST(ViewModelBase, RaiseSavedRaisesSavedOnce)
{
    ViewModelBase model;
    QSignalSpy saved(&model, &ViewModelBase::saved);
    model.RaiseSaved();
    EXPECT_EQ(saved.count(), 1);
}

TEST(ViewModelBase, OnlyANotificationNamingAPropertyRaisesItsSignal)
{
    OpenViewModel model;
    QSignalSpy changed(&model, &ViewModelBase::scrollOffsetChanged);
    model.OnPropertyChanged(nullptr);
    model.OnPropertyChanged("");
    model.OnPropertyChanged("ScrollOffset"); // names are exact
    EXPECT_EQ(changed.count(), 0);
    model.OnPropertyChanged("scrollOffset");
    EXPECT_EQ(changed.count(), 1);
}

TEST(ViewModelBase, SaveFailedLogsOneErrorLineAndReturnsTheStatusText)
{
    test::LogCapture log;
    const std::runtime_error error("disk is full");

    const QString status = ViewModelBase::SaveFailed(QStringLiteral("save rule failed"), error);

    EXPECT_EQ(status, QStringLiteral("Couldn't save: disk is full"));
    const QStringList errors = log.errors();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors.front(), QStringLiteral("save rule failed: ") + ExceptionText::Of(error));
}

} // namespace
} // namespace qv
