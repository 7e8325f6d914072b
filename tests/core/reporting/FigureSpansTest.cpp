#include "reporting/FigureSpans.h"

#include "core/common/QtPrinters.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <initializer_list>
#include <utility>

namespace qv {
namespace {

using Kind = FigureSpanKind;

// The spans as (kind, piece of text) pairs, which read more easily than offsets.
QString describe(const QString& text, const std::vector<FigureSpan>& spans)
{
    QStringList parts;
    for (const FigureSpan& span : spans) {
        parts << figureSpanKindName(span.Kind) + QStringLiteral(" '") + text.mid(span.Start, span.Length)
                + QLatin1Char('\'');
    }
    return parts.join(QStringLiteral(", "));
}

QString expected(std::initializer_list<std::pair<Kind, const char*>> runs)
{
    QStringList parts;
    for (const auto& [kind, piece] : runs) {
        parts << figureSpanKindName(kind) + QStringLiteral(" '") + QString::fromUtf8(piece) + QLatin1Char('\'');
    }
    return parts.join(QStringLiteral(", "));
}

void expectCovers(const QString& text, const std::vector<FigureSpan>& spans)
{
    int next = 0;
    for (const FigureSpan& span : spans) {
        EXPECT_EQ(span.Start, next) << text.toStdString();
        EXPECT_GT(span.Length, 0) << text.toStdString();
        next = span.Start + span.Length;
    }
    EXPECT_EQ(next, text.size()) << text.toStdString();
}

TEST(FigureSpans, SplitsDisplayTextsIntoRuns)
{
    const struct {
        const char* text;
        QString runs;
    } cases[] = {
        { "1h 05m",
            expected({ { Kind::Number, "1" }, { Kind::Unit, "h" }, { Kind::Text, " " }, { Kind::Number, "05" },
                { Kind::Unit, "m" } }) },
        { "12:30 PM", expected({ { Kind::Number, "12:30" }, { Kind::Text, " " }, { Kind::Unit, "PM" } }) },
        { "Used 45 min today",
            expected({ { Kind::Text, "Used " }, { Kind::Number, "45" }, { Kind::Text, " " }, { Kind::Unit, "min" },
                { Kind::Text, " today" } }) },
        { "Limit (min)", expected({ { Kind::Text, "Limit " }, { Kind::UnitLabel, "(min)" } }) },
        { "3 days", expected({ { Kind::Number, "3" }, { Kind::Text, " days" } }) },
        { "5min left", expected({ { Kind::Number, "5" }, { Kind::Unit, "min" }, { Kind::Text, " left" } }) },
        { "v1.2.3", expected({ { Kind::Text, "v" }, { Kind::Number, "1.2.3" } }) },
        { "2.5 hrs", expected({ { Kind::Number, "2.5" }, { Kind::Text, " " }, { Kind::Unit, "hrs" } }) },
        { "10 (h) x",
            expected(
                { { Kind::Number, "10" }, { Kind::Text, " " }, { Kind::UnitLabel, "(h)" }, { Kind::Text, " x" } }) },
        { "no figures here", expected({ { Kind::Text, "no figures here" } }) },
        { "(min", expected({ { Kind::Text, "(min" } }) },
        { "Limit (days)", expected({ { Kind::Text, "Limit (days)" } }) },
        { "()", expected({ { Kind::Text, "()" } }) },
        { "12:", expected({ { Kind::Number, "12" }, { Kind::Text, ":" } }) },
        { ".5", expected({ { Kind::Text, "." }, { Kind::Number, "5" } }) },
        { "1..2", expected({ { Kind::Number, "1" }, { Kind::Text, ".." }, { Kind::Number, "2" } }) },
        { "4  h", expected({ { Kind::Number, "4" }, { Kind::Text, "  h" } }) },
        { "7 ", expected({ { Kind::Number, "7" }, { Kind::Text, " " } }) },
        { "9 SECS", expected({ { Kind::Number, "9" }, { Kind::Text, " " }, { Kind::Unit, "SECS" } }) },
        { "3 hours", expected({ { Kind::Number, "3" }, { Kind::Text, " hours" } }) },
        { "8 größer", expected({ { Kind::Number, "8" }, { Kind::Text, " größer" } }) },
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const auto spans = FigureSpans::Split(text);
        EXPECT_EQ(describe(text, spans), c.runs) << c.text;
        expectCovers(text, spans);
    }
}

TEST(FigureSpans, EmptyTextGivesNoRuns)
{
    EXPECT_TRUE(FigureSpans::Split(QString()).empty());
    EXPECT_TRUE(FigureSpans::Split(QStringLiteral("")).empty());
}

TEST(FigureSpans, SpansAreValueRecordsWithATextForm)
{
    const auto spans = FigureSpans::Split(QStringLiteral("1h"));
    ASSERT_EQ(spans.size(), 2U);
    EXPECT_EQ(spans[0], (FigureSpan { .Start = 0, .Length = 1, .Kind = Kind::Number }));
    EXPECT_EQ(spans[1], (FigureSpan { .Start = 1, .Length = 1, .Kind = Kind::Unit }));
    EXPECT_NE(spans[0], spans[1]);
    EXPECT_EQ(spans[1].toString(), QStringLiteral("FigureSpan { Start = 1, Length = 1, Kind = Unit }"));
}

TEST(FigureSpans, Steps)
{
    const QString text = QStringLiteral("at 12:30.5x (Min) (mins");
    EXPECT_EQ(FigureSpans::NumberEnd(text, 3), 10);
    EXPECT_EQ(FigureSpans::NumberEnd(text, 0), 0);
    EXPECT_EQ(FigureSpans::WordEnd(text, 0), 2);
    EXPECT_EQ(FigureSpans::WordEnd(text, 2), 2);
    EXPECT_EQ(FigureSpans::UnitLabelEnd(text, 12), 17);
    EXPECT_EQ(FigureSpans::UnitLabelEnd(text, 18), 18);
    EXPECT_EQ(FigureSpans::UnitLabelEnd(text, 0), 0);
    EXPECT_TRUE(FigureSpans::IsUnit(u"Hr"));
    EXPECT_FALSE(FigureSpans::IsUnit(u"hour"));
    EXPECT_FALSE(FigureSpans::IsUnit(u""));
}

} // namespace
} // namespace qv
