#include "Desktop.h"
#include "storage/AppDatabase.h"

#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace qv;
using namespace qv::e2e;

namespace {

constexpr int kStartMs = 60'000; // sanitizer builds start slowly
constexpr int kExitMs = 30'000;

// A data file or folder that cannot be written at start: the program says which, why and what to do in an
// error window, logs it, and ends with its own exit code once the window is closed, instead of ending
// with a log line alone. The program runs as an ordinary user would: without the right to ignore file
// permissions, which the root user running the tests has.
struct UnwritableCase {
    const char* name;
    const char* modeOf; // "file" or "folder"
    mode_t mode;
    const char* logged; // how the log names the problem
};

class DataFolderE2eTest : public ::testing::TestWithParam<UnwritableCase> { };

TEST_P(DataFolderE2eTest, AnUnwritableDataFileOrFolderAtStartIsShownInAnErrorWindow)
{
    const UnwritableCase& c = GetParam();
    Desktop d;
    ASSERT_TRUE(d.Failure().isEmpty()) << d.Failure().toStdString();
    const QString folder = d.DataFolder();
    const QString file = QDir(folder).filePath(QStringLiteral("data.db"));
    {
        QDir().mkpath(folder);
        AppDatabase db(file);
        db.Initialize();
    }
    // The log may still be written, so that the test can read what the program says.
    QFile log(QDir(folder).filePath(QStringLiteral("app.log")));
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    log.close();
    const QString target = QString::fromLatin1(c.modeOf) == QLatin1String("file") ? file : folder;
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), c.mode), 0);

    QProcess& program = d.StartHelper(QStringLiteral("setpriv"),
        { QStringLiteral("--inh-caps=-dac_override"), QStringLiteral("--bounding-set=-dac_override"),
            QStringLiteral("--"), QStringLiteral(QV_PROGRAM), QStringLiteral("--minimized") });
    QStringList windows;
    const bool shown = PollUntil(
        [&] {
            windows = d.VisibleWindows(program.processId(), QStringLiteral("^Quintavel cannot save your data$"));
            return !windows.isEmpty();
        },
        kStartMs);
    ::chmod(QFile::encodeName(target).constData(), 0700);
    ASSERT_TRUE(shown) << d.LogText().toStdString();
    PollUntil([] { return false; }, 1'000); // the text drawn
    if (const std::optional<QRect> area = d.WindowGeometry(windows.first().toUInt())) {
        d.Screenshot(*area).save(QStringLiteral(QV_SCREENSHOT_DIR "/e2e-unwritable-%1.png").arg(QLatin1String(c.name)));
    }
    const QStringList errors = d.LogEntries().filter(QStringLiteral("ERROR data not writable: "));
    ASSERT_EQ(errors.size(), 1) << d.LogText().toStdString();
    EXPECT_TRUE(errors.first().startsWith(
        QStringLiteral("ERROR data not writable: ") + target + QStringLiteral(": ") + QLatin1String(c.logged)))
        << errors.first().toStdString();
    EXPECT_EQ(program.state(), QProcess::Running) << "the window waits for the user";

    d.CloseWindow(windows.first().toUInt());
    EXPECT_EQ(Desktop::WaitForExit(program, kExitMs), std::optional<int>(3)) << d.LogText().toStdString();
    EXPECT_TRUE(d.LogEntries().filter(QStringLiteral("INFO started")).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Unwritable, DataFolderE2eTest,
    ::testing::Values(UnwritableCase { "read_only_file", "file", 0444, "The data file is read-only" },
        UnwritableCase { "folder_without_write", "folder", 0555, "Your user may not write in the data folder." }),
    [](const ::testing::TestParamInfo<UnwritableCase>& info) { return std::string(info.param.name); });

} // namespace
