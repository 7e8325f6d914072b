#include "Desktop.h"
#include "guard/GroupConfig.h"
#include "guard/GuardGroup.h"
#include "storage/AppDatabase.h"
#include "storage/GuardStore.h"

#include <QImage>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace qv;
using namespace qv::e2e;

namespace {

constexpr int kStartMs = 60'000; // sanitizer builds start slowly
constexpr int kExitMs = 30'000;

// How a dialog's window looks on the desktop: its client area, and the rows at its bottom that are not
// in the colour of its top-left corner (the dialog's background).
struct DialogPicture {
    QRect area;
    QImage shot;
    int blankRowsAtBottom = 0;
    bool bottomDrawn = false;
};

// Waits for the program's visible window of that title and takes its picture once it is drawn.
std::optional<DialogPicture> PictureOf(Desktop& d, qint64 pid, const QString& titlePattern, const QString& file)
{
    QStringList windows;
    if (!PollUntil(
            [&] {
                windows = d.VisibleWindows(pid, titlePattern);
                return !windows.isEmpty();
            },
            20'000)) {
        return std::nullopt;
    }
    DialogPicture picture;
    // Drawn: the corner has the background and something else shows inside.
    PollUntil(
        [&] {
            const std::optional<QRect> area = d.WindowGeometry(windows.first().toUInt());
            if (!area) {
                return false;
            }
            picture.area = *area;
            picture.shot = d.Screenshot(*area);
            return !picture.shot.isNull() && picture.shot.pixel(1, 1) != picture.shot.pixel(60, 40);
        },
        10'000);
    if (picture.shot.isNull()) {
        return std::nullopt;
    }
    picture.shot.save(QStringLiteral(QV_SCREENSHOT_DIR "/%1.png").arg(file));
    const QRgb background = picture.shot.pixel(1, 1);
    const auto rowIsBlank = [&](int y) {
        for (int x = 0; x < picture.shot.width(); ++x) {
            if (picture.shot.pixel(x, y) != background) {
                return false;
            }
        }
        return true;
    };
    int y = picture.shot.height() - 1;
    while (y >= 0 && rowIsBlank(y)) {
        --y;
    }
    picture.blankRowsAtBottom = picture.shot.height() - 1 - y;
    picture.bottomDrawn = picture.blankRowsAtBottom > 0;
    return picture;
}

// The three questions a user meets on the real desktop, each in a window as tall as what it holds and
// painted to its bottom: the block asked for by its shortcut, the settings lock and the quit from the
// tray.
TEST(DialogsE2eTest, EveryDialogIsAsTallAsItsContentAndDrawnToItsBottom)
{
    Desktop d;
    ASSERT_TRUE(d.Failure().isEmpty()) << d.Failure().toStdString();
    {
        QDir().mkpath(d.DataFolder());
        AppDatabase db(QDir(d.DataFolder()).filePath(QStringLiteral("data.db")));
        db.Initialize();
        db.SetSetting(QStringLiteral("manual_block_config"),
            QStringLiteral(R"({"showTodos":true,"showGoals":true,"showQuote":true,"blockMinutes":1,)"
                           R"("sentenceEnabled":false,"keyboardShortcut":"Ctrl+Shift+B"})"));
        // A rule that is on: quitting then asks first.
        GuardGroup group;
        group.Name = QStringLiteral("Games");
        group.Config = GroupConfig::WithStarterRule();
        group.Members.append(GuardMember { .MatchType = MatchType::AppExact, .Pattern = QStringLiteral("sleep") });
        GuardStore(db).SaveGroup(group);
    }
    QProcess& program = d.Start({ QStringLiteral("--minimized") });
    ASSERT_TRUE(
        PollUntil([&] { return !d.LogEntries().filter(QRegularExpression(QStringLiteral("^INFO started"))).isEmpty(); },
            kStartMs))
        << d.LogText().toStdString();
    ASSERT_TRUE(PollUntil([&] { return d.TrayIcon(program.processId()).has_value(); }, 20'000));

    const auto check = [&](const std::optional<DialogPicture>& picture, const char* name) {
        ASSERT_TRUE(picture.has_value()) << name << "\n" << d.LogText().toStdString();
        // The buttons sit 28 pixels above the bottom edge; a taller window shows more, an unpainted part
        // shows what is behind it.
        EXPECT_TRUE(picture->bottomDrawn) << name << ": the bottom row is the dialog's own";
        EXPECT_GE(picture->blankRowsAtBottom, 20) << name;
        EXPECT_LE(picture->blankRowsAtBottom, 40) << name << ": " << picture->area.height() << " high";
        EXPECT_LT(picture->area.height(), 400) << name;
    };

    d.Xdotool({ QStringLiteral("key"), QStringLiteral("ctrl+shift+b") });
    check(PictureOf(
              d, program.processId(), QStringLiteral("^Block everything now\\?$"), QStringLiteral("e2e-dialog-block")),
        "block");
    d.Xdotool({ QStringLiteral("key"), QStringLiteral("Escape") });
    ASSERT_TRUE(PollUntil(
        [&] { return d.VisibleWindows(program.processId(), QStringLiteral("^Block everything now\\?$")).isEmpty(); },
        20'000));

    d.ChooseFromTrayMenu(program.processId(), 3); // "Lock settings…"
    check(
        PictureOf(d, program.processId(), QStringLiteral("^Lock your settings\\?$"), QStringLiteral("e2e-dialog-lock")),
        "lock");
    d.Xdotool({ QStringLiteral("key"), QStringLiteral("Escape") });
    ASSERT_TRUE(PollUntil(
        [&] { return d.VisibleWindows(program.processId(), QStringLiteral("^Lock your settings\\?$")).isEmpty(); },
        20'000));

    d.ChooseFromTrayMenu(program.processId(), 1); // "Quit…", asked while the starter rules protect
    const std::optional<DialogPicture> quit
        = PictureOf(d, program.processId(), QStringLiteral("^Are you sure\\?$"), QStringLiteral("e2e-dialog-quit"));
    check(quit, "quit");
    for (const QString& id : d.VisibleWindows(program.processId(), QStringLiteral("^Are you sure\\?$"))) {
        d.CloseWindow(id.toUInt());
    }
    ASSERT_TRUE(PollUntil(
        [&] { return d.VisibleWindows(program.processId(), QStringLiteral("^Are you sure\\?$")).isEmpty(); }, 20'000));
    EXPECT_EQ(program.state(), QProcess::Running) << "closing the question answers no";
    EXPECT_TRUE(d.LogEntries().filter(QStringLiteral("ERROR")).isEmpty()) << d.LogText().toStdString();
    program.terminate();
    EXPECT_EQ(Desktop::WaitForExit(program, kExitMs), std::optional<int>(0));
}

} // namespace
