#pragma once

#include "common/TimeSpan.h"

#include <QString>

namespace qv {

// The one formatter of durations, clock times, shares of life and app names, so that the same number
// reads the same everywhere. Locale-independent; stateless apart from a constant name table; callable
// from any thread.
class Format {
public:
    Format() = delete;

    // Hours and minutes, rounded down to whole minutes: "0m" (0 or less), "<1m" (1 to 59), "12m",
    // "1h 05m"; no day unit ("25h 01m").
    static QString Duration(int seconds);

    // Hours, minutes and seconds: "0s" (negative counts as 0), "45s", "1m 05s", "1h 00m 05s".
    static QString DurationSec(int seconds);

    // The seconds as a share of 16 hours a day over the days, in whole percent, halves to even.
    // Negative seconds count as 0, fewer than one day as one day.
    static int LifePercent(int seconds, int days);

    // "12% of life".
    static QString LifeText(int percent);

    // A clock time "h:mm AM" / "h:mm PM" ("12:00 AM" for midnight). Whole days wrap around, so
    // 25 h 30 min reads "1:30 AM"; a negative span wraps backwards.
    static QString TimeOfDay(TimeSpan sinceMidnight);

    // The name an app is shown under: ".exe" dropped, known processes by their friendly name
    // ("msedge.exe" -> "Edge"; on Linux also "firefox-esr" -> "Firefox", see PlatformNames), others with
    // a capital first letter ("notepad.exe" -> "Notepad").
    static QString FriendlyApp(const QString& processName);
};

} // namespace qv
