#include "controls/NumberText.h"

#include "app/viewmodels/GuiApp.h"
#include "windows/QmlModule.h"

#include <QLinearGradient>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <ostream>

namespace qv {

void PrintTo(const NumberTextRun& run, std::ostream* out)
{
    *out << "{'" << run.Text.toStdString() << "'";
    if (run.Brush) {
        *out << " brush " << run.Brush->color().name(QColor::HexArgb).toStdString();
    }
    if (run.FontSize) {
        *out << " size " << *run.FontSize;
    }
    if (run.FontWeight) {
        *out << " weight " << *run.FontWeight;
    }
    *out << "}";
}

namespace {

const QColor kText = QColor::fromRgba(0xFFEDEDEF);
const QColor kMuted = QColor::fromRgba(0xFFA3A7B0);
const QColor kFaint = QColor::fromRgba(0xFF868B95);
const QColor kForeground = QColor::fromRgba(0xFF5D636E);
const QString kSeparator = QStringLiteral("\u2002\u00B7\u2002");

QBrush Faded(double factor)
{
    QColor color = kForeground;
    color.setAlphaF(static_cast<float>(factor));
    return color;
}

QBrush Lifted()
{
    // 45 % of the way from the foreground to the theme's text colour, channel by channel.
    return QColor(NumberText::Mix(0x5D, 0xED), NumberText::Mix(0x63, 0xED), NumberText::Mix(0x6E, 0xEF));
}

NumberTextRun R(const char* text, std::optional<QBrush> brush = std::nullopt, std::optional<double> size = std::nullopt,
    std::optional<int> weight = std::nullopt)
{
    return { QString::fromUtf8(text), std::move(brush), size, weight };
}

std::vector<NumberTextRun> Runs(
    const char* text, NumberText::Style style, double fontSize = 14, bool liftEvent = false, int weight = 400)
{
    const NumberText::Look look { kForeground, fontSize, weight };
    return NumberText::Runs(QString::fromUtf8(text), style, liftEvent, look, [](const QString& key) -> QBrush {
        if (key == QStringLiteral("Text")) {
            return kText;
        }
        if (key == QStringLiteral("Muted")) {
            return kMuted;
        }
        if (key == QStringLiteral("Faint")) {
            return kFaint;
        }
        return QColor::fromRgba(0xFF808080);
    });
}

using Style = NumberText::Style;

TEST(NumberTextRuns, ALargeFigureShrinksAndFadesItsUnits)
{
    const std::vector<NumberTextRun> expected { R("1"), R("h", Faded(0.62), 19, 500), R(" ", Faded(0.62)), R("30"),
        R("m", Faded(0.62), 19, 500) };
    EXPECT_EQ(Runs("1h 30m", Style::Figure, 32), expected);
    EXPECT_NEAR(expected[1].Brush->color().alphaF(), 0.62, 0.001);
}

TEST(NumberTextRuns, ASmallFigureOnlyFadesItsUnits)
{
    const std::vector<NumberTextRun> expected { R("1"), R("h", Faded(0.78)), R(" ", Faded(0.62)), R("30"),
        R("m", Faded(0.78)) };
    EXPECT_EQ(Runs("1h 30m", Style::Figure, 14), expected);
}

TEST(NumberTextRuns, AHighlightMutesWordsAndSeparatesPartsWithAFaintDot)
{
    const std::vector<NumberTextRun> expected { R("3", {}, {}, 600), R(" rules", kMuted),
        { kSeparator, QBrush(kFaint), {}, {} }, R("2", {}, {}, 600), R(" alarms", kMuted) };
    EXPECT_EQ(Runs("3 rules \u00B7 2 alarms", Style::Highlight), expected);
    EXPECT_EQ(Runs("3 rules", Style::Highlight, 14, false, 700).front(), R("3", {}, {}, 700));
}

TEST(NumberTextRuns, ASentenceLiftsNumbersAndEventWordsWhenAsked)
{
    const std::vector<NumberTextRun> lifted { R("Blocks", kText, {}, 500), R(" in "), R("5", Lifted(), {}, 600), R(" "),
        R("min", Lifted(), {}, 400) };
    EXPECT_EQ(Runs("Blocks in 5 min", Style::Sentence, 14, true), lifted);

    const std::vector<NumberTextRun> plain { R("Blocks in "), R("5", Lifted(), {}, 600), R(" "),
        R("min", Lifted(), {}, 400) };
    EXPECT_EQ(Runs("Blocks in 5 min", Style::Sentence, 14, false), plain);
}

TEST(NumberTextRuns, EventWordsAreWholeWordsInAnyCase)
{
    const std::vector<NumberTextRun> expected { R("WARNING", kText, {}, 500), R(" then ", kMuted),
        R("blocked", kText, {}, 500), R(", not blockade", kMuted) };
    EXPECT_EQ(Runs("WARNING then blocked, not blockade", Style::Highlight, 14, true), expected);
}

TEST(NumberTextRuns, AFigureNeverLiftsEventWords)
{
    EXPECT_EQ(
        Runs("Blocks soon", Style::Figure, 14, true), std::vector<NumberTextRun> { R("Blocks soon", Faded(0.62)) });
}

TEST(NumberTextRuns, UnitLabelsAndNonUnits)
{
    EXPECT_EQ(Runs("Limit (min)", Style::Highlight),
        (std::vector<NumberTextRun> { R("Limit ", kMuted), R("(min)", kMuted, {}, 400) }));
    EXPECT_EQ(Runs("Limit (minutes)", Style::Highlight), std::vector<NumberTextRun> { R("Limit (minutes)", kMuted) });
    EXPECT_EQ(Runs("5 minutes", Style::Highlight),
        (std::vector<NumberTextRun> { R("5", {}, {}, 600), R(" minutes", kMuted) }));
    EXPECT_EQ(Runs("5 min", Style::Highlight),
        (std::vector<NumberTextRun> { R("5", {}, {}, 600), R(" ", kMuted), R("min", {}, {}, 400) }));
}

TEST(NumberTextRuns, AnEmptyPartBetweenDotsKeepsBothSeparators)
{
    const NumberTextRun separator { kSeparator, QBrush(kFaint), {}, {} };
    EXPECT_EQ(Runs("a\u00B7 \u00B7b", Style::Sentence),
        (std::vector<NumberTextRun> { R("a"), separator, separator, R("b") }));
    EXPECT_TRUE(Runs("", Style::Sentence).empty());
}

TEST(NumberText, UnitSize)
{
    const std::pair<double, double> cases[] = { { 16, 16 }, { 18, 14 }, { 22, 16 }, { 24, 18 }, { 29, 22 }, { 30, 18 },
        { 40, 24 }, { 48, 29 }, { 32, 19 } };
    for (const auto& [size, unit] : cases) {
        EXPECT_EQ(NumberText::UnitSize(size), unit) << size;
    }
}

TEST(NumberText, MixMovesFortyFivePercentRoundingHalvesToEven)
{
    EXPECT_EQ(NumberText::Mix(100, 200), 145);
    EXPECT_EQ(NumberText::Mix(0, 255), 115);
    EXPECT_EQ(NumberText::Mix(255, 0), 140);
    EXPECT_EQ(NumberText::Mix(10, 20), 14);
    EXPECT_EQ(NumberText::Mix(30, 40), 34); // 34.5 to the even 34
    EXPECT_EQ(NumberText::Mix(50, 60), 54); // 54.5 to the even 54
    EXPECT_EQ(NumberText::Mix(70, 80), 74); // 74.5 to the even 74
    EXPECT_EQ(NumberText::Mix(20, 10), 16); // 15.5 to the even 16
}

TEST(NumberText, FadeAndLiftLeaveGradientsAlone)
{
    const QBrush gradient { QLinearGradient(0, 0, 1, 1) };
    EXPECT_FALSE(NumberText::Fade(gradient, 0.5).has_value());
    EXPECT_EQ(NumberText::Lift(gradient, QBrush(kText)), gradient);
    EXPECT_EQ(NumberText::Lift(QBrush(kForeground), gradient), QBrush(kForeground));

    QColor translucent = kForeground;
    translucent.setAlphaF(0.5f);
    EXPECT_NEAR(NumberText::Fade(translucent, 0.62)->color().alphaF(), 0.31, 0.001);
    EXPECT_NEAR(NumberText::Lift(QBrush(translucent), QBrush(kText)).color().alphaF(), 0.5, 0.001);
}

TEST(NumberText, RichTextKeepsTheStylesAndTheWhiteSpace)
{
    QTextDocument document;
    document.setHtml(NumberText::ToHtml({ R("1"), R("h", Faded(0.62), 19, 500), R("  <b>&", {}, {}, 600) }));
    EXPECT_EQ(document.toPlainText(), QStringLiteral("1h  <b>&"));

    QList<QTextFragment> fragments;
    for (auto it = document.begin().begin(); !it.atEnd(); ++it) {
        fragments << it.fragment();
    }
    ASSERT_EQ(fragments.size(), 3);
    const QTextCharFormat unit = fragments[1].charFormat();
    EXPECT_EQ(unit.foreground().color().alpha(), 158);
    EXPECT_EQ(unit.foreground().color().rgb(), kForeground.rgb());
    EXPECT_EQ(unit.font().pixelSize(), 19);
    EXPECT_EQ(unit.fontWeight(), 500);
    EXPECT_EQ(fragments[2].charFormat().fontWeight(), 600);
    EXPECT_FALSE(fragments[0].charFormat().hasProperty(QTextFormat::ForegroundBrush));
}

// A QML Text with the attached properties, in a real engine.
class NumberTextItem : public ::testing::Test {
protected:
    std::unique_ptr<QQuickItem> make(const char* body, const char* type = "Text")
    {
        QmlModule::Prepare(engine);
        QQmlComponent component(&engine);
        component.setData(QByteArray("import QtQuick\nimport Quintavel\n") + type + " {" + body + "}", QUrl());
        std::unique_ptr<QQuickItem> item(qobject_cast<QQuickItem*>(component.create()));
        EXPECT_TRUE(item) << component.errorString().toStdString();
        return item;
    }

    QQmlEngine engine;
};

TEST_F(NumberTextItem, RendersTheFigureAndRestylesOnColourAndFontChanges)
{
    auto text = make("font.pixelSize: 32; color: '#5d636e'; NumberText.figure: '1h 30m'");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->property("textFormat").toInt(), static_cast<int>(Qt::RichText));
    const QString first = text->property("text").toString();
    EXPECT_TRUE(first.contains(QStringLiteral("font-size:19px"))) << first.toStdString();

    text->setProperty("color", QColor(Qt::red));
    const QString recoloured = text->property("text").toString();
    EXPECT_NE(recoloured, first);

    QFont font = text->property("font").value<QFont>();
    font.setPixelSize(14);
    text->setProperty("font", font);
    EXPECT_FALSE(text->property("text").toString().contains(QStringLiteral("font-size")));
}

TEST_F(NumberTextItem, ATextTypeWhoseOwnFormatIsPlainStillShowsTheFigureAsRichText)
{
    // The styled text declares itself plain; its own format may be applied after the colour, font or
    // text have rendered the runs, and their markup must not end up shown as written.
    auto text = make("classes: 'small'; color: 'red'; elide: Text.ElideRight; NumberText.liftEvent: true; "
                     "NumberText.highlight: '10:30 PM'",
        "StyledText");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->property("textFormat").toInt(), static_cast<int>(Qt::RichText));
    EXPECT_TRUE(text->property("text").toString().startsWith(QStringLiteral("<span")));

    // Without one of the texts the styled text stays plain.
    auto plain = make("text: '<b>not markup</b>'", "StyledText");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->property("textFormat").toInt(), static_cast<int>(Qt::PlainText));
}

TEST_F(NumberTextItem, AnEmptyFigureWinsOverTheOtherTexts)
{
    auto text = make("font.pixelSize: 32; NumberText.figure: ''; NumberText.highlight: '5 min'");
    ASSERT_TRUE(text);
    EXPECT_FALSE(text->property("text").toString().contains(QStringLiteral("min")));
}

TEST_F(NumberTextItem, ATextWithoutTheTextsIsNeverRebuilt)
{
    auto text = make("text: 'plain'; NumberText.liftEvent: true");
    ASSERT_TRUE(text);
    const int format = text->property("textFormat").toInt();
    text->setProperty("color", QColor(Qt::red));
    QFont font = text->property("font").value<QFont>();
    font.setPixelSize(40);
    text->setProperty("font", font);
    EXPECT_EQ(text->property("text").toString(), QStringLiteral("plain"));
    EXPECT_EQ(text->property("textFormat").toInt(), format);
}

} // namespace
} // namespace qv
