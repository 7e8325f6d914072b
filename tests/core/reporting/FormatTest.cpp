#include "reporting/Format.h"

#include "core/common/QtPrinters.h"

#include <climits>
#include <gtest/gtest.h>

namespace qv {
namespace {

struct SecondsCase {
    int seconds;
    const char* text;
};

TEST(Format, Duration)
{
    const SecondsCase cases[] = {
        { INT_MIN, "0m" },
        { -5, "0m" },
        { 0, "0m" },
        { 1, "<1m" },
        { 59, "<1m" },
        { 60, "1m" },
        { 119, "1m" },
        { 3'599, "59m" },
        { 3'600, "1h 00m" },
        { 3'660, "1h 01m" },
        { 3'900, "1h 05m" },
        { 7'199, "1h 59m" },
        { 90'061, "25h 01m" },
        { INT_MAX, "596523h 14m" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Format::Duration(c.seconds), QString::fromLatin1(c.text)) << c.seconds;
    }
}

TEST(Format, DurationSec)
{
    const SecondsCase cases[] = {
        { INT_MIN, "0s" },
        { -1, "0s" },
        { 0, "0s" },
        { 45, "45s" },
        { 59, "59s" },
        { 60, "1m 00s" },
        { 65, "1m 05s" },
        { 3'599, "59m 59s" },
        { 3'600, "1h 00m 00s" },
        { 3'605, "1h 00m 05s" },
        { 90'061, "25h 01m 01s" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Format::DurationSec(c.seconds), QString::fromLatin1(c.text)) << c.seconds;
    }
}

TEST(Format, LifePercentRoundsHalvesToEven)
{
    const struct {
        int seconds;
        int days;
        int percent;
    } cases[] = {
        { 864, 1, 2 }, // 1.5 -> 2
        { 288, 1, 0 }, // 0.5 -> 0
        { 2'592, 1, 4 }, // 4.5 -> 4
        { 1'440, 1, 2 }, // 2.5 -> 2
        { 2'016, 1, 4 }, // 3.5 -> 4
        { 5'760, 0, 10 }, // no days counts as one
        { 5'760, -3, 10 },
        { -100, 3, 0 },
        { 57'600, 1, 100 },
        { 57'600, 2, 50 },
        { 576, 1, 1 },
        { INT_MAX, 1, 3'728'270 },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Format::LifePercent(c.seconds, c.days), c.percent) << c.seconds << " s over " << c.days << " days";
    }
}

TEST(Format, LifeText)
{
    EXPECT_EQ(Format::LifeText(12), QStringLiteral("12% of life"));
    EXPECT_EQ(Format::LifeText(0), QStringLiteral("0% of life"));
    EXPECT_EQ(Format::LifeText(-3), QStringLiteral("-3% of life"));
    EXPECT_EQ(Format::LifeText(1234567), QStringLiteral("1234567% of life"));
}

TEST(Format, TimeOfDayWrapsAroundWholeDays)
{
    using namespace std::chrono;
    const struct {
        TimeSpan time;
        const char* text;
    } cases[] = {
        { TimeSpan::zero(), "12:00 AM" },
        { hours(9) + minutes(5), "9:05 AM" },
        { hours(11) + minutes(59) + seconds(59), "11:59 AM" },
        { hours(12), "12:00 PM" },
        { hours(13) + minutes(30), "1:30 PM" },
        { hours(23) + minutes(59), "11:59 PM" },
        { hours(24), "12:00 AM" },
        { hours(25) + minutes(30), "1:30 AM" },
        { hours(24 * 3 + 17) + minutes(45), "5:45 PM" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Format::TimeOfDay(c.time), QString::fromLatin1(c.text)) << c.text;
    }
}

TEST(Format, FriendlyApp)
{
    const struct {
        const char* process;
        const char* shown;
    } cases[] = {
        { "MSEDGE.EXE", "Edge" },
        { "msedge.exe", "Edge" },
        { "chrome.exe", "Chrome" },
        { "firefox", "Firefox" },
        { "code", "VS Code" },
        { "Code.exe", "VS Code" },
        { "devenv.exe", "Visual Studio" },
        { "EXPLORER.exe", "File Explorer" },
        { "WindowsTerminal.exe", "Terminal" },
        { "desktop", "Desktop" },
        { "notepad.exe", "Notepad" },
        { "zoom", "Zoom" },
        { "olk.ExE", "Olk" },
        { "vlc.exe.exe", "Vlc.exe" },
        { "setup.exes", "Setup.exes" },
        { "iPhone", "IPhone" },
        { "exe", "Exe" },
        { ".exe", "" },
        { "", "" },
        { "1password.exe", "1password" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Format::FriendlyApp(QString::fromUtf8(c.process)), QString::fromUtf8(c.shown)) << c.process;
    }
    EXPECT_EQ(Format::FriendlyApp(QStringLiteral("éditeur.exe")), QStringLiteral("Éditeur"));
}

} // namespace
} // namespace qv
