#include "Desktop.h"
#include "storage/AppDatabase.h"
#include "storage/JsonSetting.h"
#include "storage/ManualBlockConfig.h"

#include <gtest/gtest.h>

using namespace qv;
using namespace qv::e2e;

namespace {

constexpr int kStartMs = 60'000; // sanitizer builds start slowly
constexpr int kExitMs = 30'000;

// The manual block page driven as a user would: its recorder takes a shortcut pressed with xdotool,
// and that shortcut then asks for and starts a block that covers the screen.
TEST(ManualBlockE2eTest, TheShortcutRecordedOnThePageStartsABlock)
{
    Desktop desktop;
    ASSERT_TRUE(desktop.Failure().isEmpty()) << desktop.Failure().toStdString();
    Desktop& d = desktop;
    const QString dbPath = QDir(d.DataFolder()).filePath(QStringLiteral("data.db"));
    const auto stored = [&] {
        return JsonSetting::Read<ManualBlockConfig>(
            AppDatabase(dbPath).GetSetting(QStringLiteral("manual_block_config")));
    };

    QProcess& program = d.Start({});
    const std::optional<QString> mainWindow = d.WaitForMainWindow(program, kStartMs);
    ASSERT_TRUE(mainWindow.has_value()) << d.LogText().toStdString();
    const QString main = *mainWindow;
    const auto clickAt = [&](int x, int y) { d.ClickAt(main, x, y); };
    const auto picture = [&](const char* name) {
        if (const std::optional<QRect> area = d.WindowGeometry(main.toUInt())) {
            d.Screenshot(*area).save(
                QStringLiteral(QV_SCREENSHOT_DIR "/e2e-manualblock-%1.png").arg(QLatin1String(name)));
        }
    };

    // "Manual block", the last item under BLOCKING in the navigation; the window notes each page it shows.
    clickAt(89, 495);
    ASSERT_TRUE(PollUntil(
        [&] { return AppDatabase(dbPath).GetSetting(QStringLiteral("last_page")) == QLatin1String("manualblock"); },
        20'000))
        << d.LogText().toStdString();
    picture("page");

    // "Record", then the keys: the shortcut is stored as soon as they are pressed.
    clickAt(980, 531);
    d.Xdotool({ QStringLiteral("key"), QStringLiteral("ctrl+shift+b") });
    ASSERT_TRUE(PollUntil([&] { return stored().KeyboardShortcut == QLatin1String("Ctrl+Shift+B"); }, 20'000))
        << d.LogText().toStdString();
    picture("recorded");

    // The shortcut asks first; "Cancel" has the focus: Tab moves to the block button, space presses it.
    d.Xdotool({ QStringLiteral("key"), QStringLiteral("ctrl+shift+b") });
    ASSERT_TRUE(PollUntil(
        [&] { return !d.VisibleWindows(program.processId(), QStringLiteral("^Block everything now\\?$")).isEmpty(); },
        20'000))
        << d.LogText().toStdString();
    d.Xdotool({ QStringLiteral("key"), QStringLiteral("Tab"), QStringLiteral("space") });
    std::optional<QSize> covered;
    ASSERT_TRUE(PollUntil(
        [&] {
            covered = d.CoveringWindow(program.processId());
            return covered.has_value();
        },
        20'000))
        << d.LogText().toStdString();
    EXPECT_EQ(*covered, QSize(1280, 800));
    EXPECT_TRUE(d.LogEntries().filter(QStringLiteral("ERROR")).isEmpty()) << d.LogText().toStdString();
    program.terminate();
    EXPECT_EQ(Desktop::WaitForExit(program, kExitMs), std::optional<int>(0));
}

} // namespace
