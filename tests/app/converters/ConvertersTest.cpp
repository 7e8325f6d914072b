#include "app/viewmodels/GuiApp.h"
#include "converters/AspectRatioConverter.h"
#include "converters/HexBrushConverter.h"
#include "converters/NotSupportedError.h"
#include "converters/ResourceBrushConverter.h"
#include "theme/Theme.h"

#include <QColor>
#include <gtest/gtest.h>
#include <limits>

namespace qv {
namespace {

TEST(AspectRatioConverter, GivesTheHeightOfAPositiveDoubleAndZeroForAnythingElse)
{
    std::unique_ptr<AspectRatioConverter> shared(AspectRatioConverter::create(nullptr, nullptr));
    EXPECT_EQ(shared->ratio(), 0.5625);
    const struct {
        QVariant value;
        double expected;
    } cases[] = {
        { 640.0, 360.0 },
        { 0.0, 0.0 },
        { -5.0, 0.0 },
        { std::numeric_limits<double>::quiet_NaN(), 0.0 },
        { QStringLiteral("640"), 0.0 },
        { 640, 0.0 }, // an int is not a double
        { QVariant(), 0.0 },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shared->convert(c.value), c.expected) << c.value.toString().toStdString();
    }
    EXPECT_EQ(AspectRatioConverter(2).convert(10.0), 20.0);
}

TEST(HexBrushConverter, ParsesColoursAndGivesTransparentForEverythingElse)
{
    HexBrushConverter converter;
    const QColor transparent = QColor::fromRgba(0x00FFFFFF);
    const struct {
        QVariant value;
        QColor expected;
    } cases[] = {
        { QStringLiteral("#3C6FB0"), QColor::fromRgba(0xFF3C6FB0) },
        { QStringLiteral("#803C6FB0"), QColor::fromRgba(0x803C6FB0) }, // alpha first
        { QStringLiteral("#fff"), QColor::fromRgba(0xFFFFFFFF) },
        { QStringLiteral("red"), QColor::fromRgba(0xFFFF0000) },
        { QStringLiteral("   "), transparent },
        { QStringLiteral(""), transparent },
        { QStringLiteral("#zzzzzz"), transparent },
        { QStringLiteral("not a colour"), transparent },
        { 0xFF0000, transparent },
        { QVariant(), transparent },
    };
    for (const auto& c : cases) {
        const QColor actual = converter.convert(c.value);
        EXPECT_EQ(actual.rgba(), c.expected.rgba()) << c.value.toString().toStdString();
    }
}

TEST(ResourceBrushConverter, LooksTheKeyUpInTheCurrentVariant)
{
    ResourceBrushConverter converter;
    Theme* theme = Theme::instance();
    for (Theme::Variant variant : { Theme::Dark, Theme::Light }) {
        theme->setRequestedVariant(variant);
        EXPECT_EQ(converter.convert(QStringLiteral("Danger")), theme->lookup(QStringLiteral("Danger"), variant));
    }
    EXPECT_NE(
        theme->lookup(QStringLiteral("Danger"), Theme::Dark), theme->lookup(QStringLiteral("Danger"), Theme::Light));
    theme->setRequestedVariant(Theme::Default);
}

TEST(ResourceBrushConverter, GivesGreyForAnUnknownKeyOrAValueThatIsNotText)
{
    ResourceBrushConverter converter;
    EXPECT_EQ(converter.convert(QStringLiteral("NoSuchKey")).rgba(), 0xFF808080);
    EXPECT_EQ(converter.convert(42).rgba(), 0xFF808080);
    EXPECT_EQ(converter.convert(QVariant()).rgba(), 0xFF808080);
}

TEST(Converters, ConvertingBackIsNotSupported)
{
    EXPECT_THROW(AspectRatioConverter(0.5625).ConvertBack(360.0), NotSupportedError);
    EXPECT_THROW(HexBrushConverter().ConvertBack(QColor(Qt::red)), NotSupportedError);
    EXPECT_THROW(ResourceBrushConverter().ConvertBack(QColor(Qt::red)), NotSupportedError);
}

} // namespace
} // namespace qv
