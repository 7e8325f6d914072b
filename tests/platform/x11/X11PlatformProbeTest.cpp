#include "linux/X11PlatformProbe.h"

#include "TestDisplay.h"

#include <QFileInfo>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace qv;
using namespace std::chrono_literals;

namespace {

class X11PlatformProbeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        REQUIRE_XVFB();
        ASSERT_TRUE(m_display.ok());
        m_display.clearActive();
        m_probe = std::make_unique<X11PlatformProbe>();
    }

    static QString ownName()
    {
        return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(u'/', -1);
    }

    TestDisplay m_display;
    std::unique_ptr<X11PlatformProbe> m_probe;
};

TEST_F(X11PlatformProbeTest, ReadsTheActiveWindowItsTitleAndItsProcess)
{
    EXPECT_EQ(m_probe->GetForeground(), std::nullopt);

    const xcb_window_t window = m_display.createWindow();
    const QString title = QStringLiteral("R\u00e9sum\u00e9 \u2014 \u65e5\u672c \U0001F600");
    m_display.setTitle(window, title);
    m_display.setPid(window, static_cast<std::uint32_t>(getpid()));
    m_display.setActive(window);

    const std::optional<ForegroundInfo> foreground = m_probe->GetForeground();
    ASSERT_TRUE(foreground.has_value());
    EXPECT_EQ(
        *foreground, (ForegroundInfo { .WindowId = window, .ProcessId = getpid(), .App = ownName(), .Title = title }));
    EXPECT_EQ(foreground->App, QStringLiteral("platform_x11_tests"));

    // A root that names no window again.
    m_display.setActive(0);
    EXPECT_EQ(m_probe->GetForeground(), std::nullopt);
}

struct TitleCase {
    const char* name;
    std::optional<QByteArray> netName; // UTF-8
    std::optional<QByteArray> legacyName;
    const char* legacyType;
    QString expected;
};

class TitleTest : public X11PlatformProbeTest, public ::testing::WithParamInterface<TitleCase> { };

TEST_P(TitleTest, ReadsTheTitleOrFallsBack)
{
    const TitleCase& c = GetParam();
    const xcb_window_t window = m_display.createWindow();
    if (c.netName) {
        m_display.setText(window, "_NET_WM_NAME", "UTF8_STRING", *c.netName);
    }
    if (c.legacyName) {
        m_display.setText(window, "WM_NAME", c.legacyType, *c.legacyName);
    }
    m_display.setActive(window);
    const std::optional<ForegroundInfo> foreground = m_probe->GetForeground();
    ASSERT_TRUE(foreground.has_value());
    EXPECT_EQ(foreground->Title, c.expected);
    EXPECT_FALSE(foreground->Title.isNull());
}

INSTANTIATE_TEST_SUITE_P(Titles, TitleTest,
    ::testing::Values(TitleCase { "NetNameWins", QByteArray("Net \xE2\x9C\x93"), QByteArray("Legacy"), "STRING",
                          QStringLiteral("Net \u2713") },
        TitleCase { "LegacyLatin1", std::nullopt, QByteArray("Caf\xE9"), "STRING", QStringLiteral("Caf\u00e9") },
        TitleCase { "LegacyUtf8", std::nullopt, QByteArray("Caf\xC3\xA9"), "UTF8_STRING", QStringLiteral("Caf\u00e9") },
        TitleCase { "LegacyLatin1Quotes", std::nullopt,
            QByteArray("\xAB"
                       "Caf\xE9\xBB \xB7 Menu"),
            "STRING", QStringLiteral("\u00abCaf\u00e9\u00bb \u00b7 Menu") },
        // COMPOUND_TEXT as Xlib writes it: an em dash in a UTF-8 segment, Latin-1 in the default right
        // half, Cyrillic (ISO 8859-5) and JIS X 0208 in their own segments.
        TitleCase { "LegacyCompoundEmDash", std::nullopt,
            QByteArray("Reddit - Dive into anything \x1b%G\xE2\x80\x94\x1b%@ Mozilla Firefox"), "COMPOUND_TEXT",
            QStringLiteral("Reddit - Dive into anything \u2014 Mozilla Firefox") },
        TitleCase { "LegacyCompoundCharsets", std::nullopt, QByteArray("Caf\xE9 \x1b-L\xB6 \x1b$(BF|"), "COMPOUND_TEXT",
            QStringLiteral("Caf\u00e9 \u0416 \u65e5") },
        TitleCase {
            "LegacyCompoundPlain", std::nullopt, QByteArray("Caf\xE9"), "COMPOUND_TEXT", QStringLiteral("Caf\u00e9") },
        TitleCase { "NetNameWinsOverCompound", QByteArray("Net"), QByteArray("\x1b-L\xB6"), "COMPOUND_TEXT",
            QStringLiteral("Net") },
        TitleCase { "EmptyNetName", QByteArray(""), QByteArray("Legacy"), "STRING", QString() },
        TitleCase { "None", std::nullopt, std::nullopt, "STRING", QString() }),
    [](const ::testing::TestParamInfo<TitleCase>& info) { return std::string(info.param.name); });

TEST_F(X11PlatformProbeTest, UnreadableProcessOrWindowFailsSoft)
{
    struct Case {
        const char* name;
        std::optional<std::uint32_t> pid;
    };
    for (const Case& c :
        { Case { "no pid", std::nullopt }, Case { "exited process", 0x3FFFFFF0u }, Case { "pid 0", 0u } }) {
        const xcb_window_t window = m_display.createWindow();
        if (c.pid) {
            m_display.setPid(window, *c.pid);
        }
        m_display.setActive(window);
        const std::optional<ForegroundInfo> foreground = m_probe->GetForeground();
        ASSERT_TRUE(foreground.has_value()) << c.name;
        EXPECT_EQ(foreground->App, QStringLiteral("unknown")) << c.name;
        EXPECT_EQ(foreground->ProcessId, static_cast<std::int32_t>(c.pid.value_or(0))) << c.name;
    }

    // The active window is gone by the time it is read: its id with an empty title and no process.
    const xcb_window_t gone = m_display.createWindow();
    m_display.setTitle(gone, QStringLiteral("about to close"));
    m_display.setActive(gone);
    m_display.destroyWindow(gone);
    EXPECT_EQ(m_probe->GetForeground(),
        (ForegroundInfo { .WindowId = gone, .ProcessId = 0, .App = QStringLiteral("unknown"), .Title = QString() }));
    // The connection survives the errors.
    m_display.setActive(m_display.createWindow());
    EXPECT_TRUE(m_probe->GetForeground().has_value());
}

TEST_F(X11PlatformProbeTest, ProcessCacheIsEmptiedWhenItPassesItsBound)
{
    EXPECT_EQ(m_probe->ProcessName(0), QStringLiteral("unknown"));
    EXPECT_EQ(m_probe->ProcessName(-5), QStringLiteral("unknown"));
    EXPECT_EQ(m_probe->CachedProcessCount(), 0u);

    EXPECT_EQ(m_probe->ProcessName(getpid()), QStringLiteral("platform_x11_tests"));
    std::size_t largest = 0;
    // Ids far above any running process: each one is read, found missing and stored as "unknown".
    for (std::int32_t id = 0x3F000000; id < 0x3F000000 + 600; ++id) {
        EXPECT_EQ(m_probe->ProcessName(id), QStringLiteral("unknown"));
        largest = std::max(largest, m_probe->CachedProcessCount());
        if (id == 0x3F000000 + 511) {
            EXPECT_EQ(m_probe->CachedProcessCount(), 513u); // this run's 512 and the test's own
        }
        if (id == 0x3F000000 + 512) {
            EXPECT_EQ(m_probe->CachedProcessCount(), 1u); // a store into 513 entries empties the cache first
        }
    }
    EXPECT_EQ(largest, X11PlatformProbe::kCacheLimit + 1);
    // A cached id is answered again without growing the cache.
    const std::size_t before = m_probe->CachedProcessCount();
    m_probe->ProcessName(0x3F000000 + 599);
    EXPECT_EQ(m_probe->CachedProcessCount(), before);
}

TEST_F(X11PlatformProbeTest, IdleTimeGrowsWithoutInputAndRestartsWithIt)
{
    m_display.fakeInput(10);
    EXPECT_TRUE(waitFor([&] { return m_probe->GetInputIdleTime() >= 300ms; }));
    const TimeSpan before = m_probe->GetInputIdleTime();
    m_display.fakeInput(20);
    const TimeSpan after = m_probe->GetInputIdleTime();
    EXPECT_LT(after, before);
    EXPECT_GE(after, TimeSpan::zero());
}

TEST_F(X11PlatformProbeTest, SessionIsUnlockedWhenNoScreenSaverAnswers)
{
    EXPECT_FALSE(m_probe->IsSessionLocked());
}

TEST(X11PlatformProbeWithoutDisplay, AnswersTheFailSoftValues)
{
    const QByteArray display = qgetenv("DISPLAY");
    qputenv("DISPLAY", ":");
    X11PlatformProbe probe;
    qputenv("DISPLAY", display);
    EXPECT_EQ(probe.GetForeground(), std::nullopt);
    EXPECT_EQ(probe.GetInputIdleTime(), TimeSpan::zero());
    EXPECT_FALSE(probe.IsSessionLocked());
}

} // namespace
