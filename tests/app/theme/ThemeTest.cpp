#include "theme/Theme.h"

#include "theme/ChartRender.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QPalette>
#include <QQuickItem>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// Theme reads the system variant and fonts through the application object.
void EnsureApplication()
{
    static int argc = 1;
    static char name[] = "app_theme_tests";
    static char* argv[] = { name, nullptr };
    if (!QCoreApplication::instance())
        new QGuiApplication(argc, argv); // lives for the whole test program
}

class ThemeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureApplication();
        theme = qv::Theme::instance();
        theme->setRequestedVariant(qv::Theme::Default);
    }
    void TearDown() override { theme->setRequestedVariant(qv::Theme::Default); }

    qv::Theme* theme = nullptr;
};

TEST_F(ThemeTest, BothVariantsHoldEveryKeyOnceInFixedOrder)
{
    const auto palette = qv::Theme::Palette();
    ASSERT_EQ(palette.size(), 50u);
    EXPECT_STREQ(palette.front().key, "WindowFallback");
    EXPECT_STREQ(palette[26].key, "ChartSub"); // the program's own keys end here
    EXPECT_STREQ(palette[27].key, "TextControlBackground");
    EXPECT_STREQ(palette.back().key, "ComboBoxBorderBrushDisabled");

    QSet<QString> seen;
    for (const auto& entry : palette) {
        const QString key = QString::fromLatin1(entry.key);
        EXPECT_FALSE(seen.contains(key)) << entry.key;
        seen.insert(key);
    }
    EXPECT_EQ(seen.size(), 50);

    for (const QVariantMap& map : { theme->darkColors(), theme->lightColors() }) {
        EXPECT_EQ(map.size(), 51); // the palette and Scrim
        for (const auto& entry : palette)
            EXPECT_TRUE(map.value(QString::fromLatin1(entry.key)).value<QColor>().isValid()) << entry.key;
    }
}

TEST_F(ThemeTest, VariantsDifferExceptTheSharedInkAndScrim)
{
    // Colours that repeat across variants by design: the ink on accent fills; and the
    // variant-independent Scrim.
    const QSet<QString> same { QStringLiteral("AccentText") };
    for (const auto& entry : qv::Theme::Palette()) {
        const QString key = QString::fromLatin1(entry.key);
        const QColor dark = theme->lookup(key, qv::Theme::Dark);
        const QColor light = theme->lookup(key, qv::Theme::Light);
        if (same.contains(key))
            EXPECT_EQ(dark, light) << entry.key;
        else
            EXPECT_NE(dark, light) << entry.key;
    }
    EXPECT_EQ(theme->lookup(QStringLiteral("Scrim"), qv::Theme::Dark), QColor::fromRgba(0xF50F1115));
    EXPECT_EQ(theme->lookup(QStringLiteral("Scrim"), qv::Theme::Light), QColor::fromRgba(0xF50F1115));
}

TEST_F(ThemeTest, ColoursKeepTheirAlpha)
{
    struct Case {
        const char* key;
        qv::Theme::Variant variant;
        QRgb argb;
    };
    const Case cases[] = {
        { "Canvas", qv::Theme::Dark, 0xF21A1C21 },
        { "Canvas", qv::Theme::Light, 0xE6F7F8FA },
        { "AccentSoft", qv::Theme::Dark, 0x29E3A857 },
        { "DangerSoft", qv::Theme::Light, 0x1FC4472F },
        { "NavHover", qv::Theme::Light, 0x59FFFFFF },
        { "NavSelected", qv::Theme::Dark, 0x17FFFFFF },
        { "Accent", qv::Theme::Dark, 0xFFE3A857 },
        { "Accent", qv::Theme::Light, 0xFFE2A04C },
        { "TextControlBorderBrushPointerOver", qv::Theme::Dark, 0xFF454952 },
        { "TextControlBackgroundDisabled", qv::Theme::Light, 0xFFF7F8FA },
    };
    for (const Case& c : cases)
        EXPECT_EQ(theme->lookup(QString::fromLatin1(c.key), c.variant).rgba(), c.argb) << c.key;
}

TEST_F(ThemeTest, RequestedVariantDecidesTheColoursAndNotifies)
{
    int changes = 0;
    const auto connection = QObject::connect(theme, &qv::Theme::actualVariantChanged, [&] { ++changes; });
    theme->setRequestedVariant(qv::Theme::Dark);
    EXPECT_TRUE(theme->dark());
    EXPECT_EQ(theme->colors().value(QStringLiteral("Surface")).value<QColor>(), QColor::fromRgba(0xFF22252B));
    theme->setRequestedVariant(qv::Theme::Light);
    EXPECT_FALSE(theme->dark());
    EXPECT_EQ(theme->colors().value(QStringLiteral("Surface")).value<QColor>(), QColor::fromRgba(0xFFFFFFFF));
    theme->setRequestedVariant(qv::Theme::Light); // unchanged: no signal
    EXPECT_EQ(changes, 2);
    QObject::disconnect(connection);
}

TEST_F(ThemeTest, FollowsTheApplicationPaletteWhenNoVariantIsRequested)
{
    const QPalette original = QGuiApplication::palette();
    QPalette darkPalette = original;
    darkPalette.setColor(QPalette::Window, QColor(30, 30, 30));
    QGuiApplication::setPalette(darkPalette);
    EXPECT_EQ(theme->actualVariant(), qv::Theme::Dark);
    QPalette lightPalette = original;
    lightPalette.setColor(QPalette::Window, QColor(240, 240, 240));
    QGuiApplication::setPalette(lightPalette);
    EXPECT_EQ(theme->actualVariant(), qv::Theme::Light);
    QGuiApplication::setPalette(original);
}

TEST_F(ThemeTest, FontsFallBackToTheBundledFamily)
{
    // The Windows families are not on this system; the bundled family must be installed.
    EXPECT_EQ(theme->bodyFont(), QStringLiteral("Open Sans"));
    EXPECT_EQ(theme->displayFont(), QStringLiteral("Open Sans"));
    EXPECT_TRUE(QFontDatabase::families().contains(QStringLiteral("Open Sans")));
    EXPECT_DOUBLE_EQ(theme->textControlPlaceholderOpacity(), 1.0);
}

TEST_F(ThemeTest, BrushFallsBackToGreyForUnknownKeys)
{
    theme->setRequestedVariant(qv::Theme::Dark);
    EXPECT_EQ(qv::ChartRender::Brush(QStringLiteral("Danger")).rgba(), 0xFFE8836Fu);
    const QColor grey = QColor::fromRgba(0xFF808080);
    for (const char* key : { "NoSuchKey", "", "danger", "IconClock", "DisplayFont" })
        EXPECT_EQ(qv::ChartRender::Brush(QString::fromLatin1(key)), grey) << key;
    QQuickItem item;
    EXPECT_EQ(qv::ChartRender::Brush(&item, QStringLiteral("Nope")), grey);
    EXPECT_EQ(qv::ChartRender::Brush(nullptr, QStringLiteral("Text")).rgba(), 0xFFEDEDEFu);
}

TEST_F(ThemeTest, BrushUsesTheVariantPinnedOnAnAncestor)
{
    theme->setRequestedVariant(qv::Theme::Light);
    QQuickItem outer;
    QQuickItem middle(&outer);
    middle.setParentItem(&outer);
    QQuickItem inner;
    inner.setParentItem(&middle);
    EXPECT_EQ(qv::ChartRender::Brush(&inner, QStringLiteral("Surface")).rgba(), 0xFFFFFFFFu);

    outer.setProperty("themeVariant", int(qv::Theme::Dark));
    EXPECT_EQ(theme->scopeVariant(&inner), qv::Theme::Dark);
    EXPECT_EQ(qv::ChartRender::Brush(&inner, QStringLiteral("Surface")).rgba(), 0xFF22252Bu);
    // The nearest declaration wins; the application's variant stays as it was.
    middle.setProperty("themeVariant", int(qv::Theme::Light));
    EXPECT_EQ(qv::ChartRender::Brush(&inner, QStringLiteral("Surface")).rgba(), 0xFFFFFFFFu);
    EXPECT_EQ(theme->actualVariant(), qv::Theme::Light);
    // A declaration of Default, or of nonsense, pins nothing.
    middle.setProperty("themeVariant", 7);
    EXPECT_EQ(theme->scopeVariant(&inner), qv::Theme::Dark);
}

} // namespace
