#include "NumberText.h"

#include "NumberTextAttached.h"
#include "reporting/FigureSpans.h"
#include "theme/ChartRender.h"

#include <QColor>
#include <QFont>
#include <QQuickItem>
#include <QRegularExpression>
#include <QTextOption>
#include <QtQml/qqml.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace qv {

namespace {

const QString kMiddleDot = QStringLiteral("\u00B7");
// En space, middle dot, en space: white space that rich text does not collapse.
const QString kSeparator = QStringLiteral("\u2002\u00B7\u2002");
constexpr double kWordFade = 0.62;
constexpr double kSmallUnitFade = 0.78;
constexpr double kLargeUnitFrom = 18;
constexpr int kNumberWeight = 600;
constexpr int kEventWeight = 500;
constexpr int kLargeUnitWeight = 500;
constexpr int kPlainWeight = 400;

// The words that announce a warning or a block. The pattern is fixed and has no nested
// repetition, so it runs in linear time and needs no match time-out.
const QRegularExpression& EventWords()
{
    static const QRegularExpression pattern(QStringLiteral("\\b(?:warn(?:s|ing|ed)?|block(?:s|ed)?)\\b"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

QString TrimStart(const QString& text)
{
    qsizetype start = 0;
    while (start < text.size() && text.at(start).isSpace()) {
        ++start;
    }
    return text.mid(start);
}

QString TrimEnd(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace()) {
        --end;
    }
    return text.left(end);
}

struct RunBuilder {
    std::vector<NumberTextRun>& runs;

    void add(QString text, std::optional<QBrush> brush, std::optional<double> size = std::nullopt,
        std::optional<int> weight = std::nullopt)
    {
        runs.push_back({ std::move(text), std::move(brush), size, weight });
    }
};

// Appends the runs of one plain-text span: parts between middle dots, separated by a faint dot,
// event words lifted where asked.
void AddWords(RunBuilder& out, const QString& span, NumberText::Style style, bool liftEvent,
    const NumberText::Look& look, const NumberText::BrushLookup& lookup)
{
    std::optional<QBrush> wordBrush;
    switch (style) {
    case NumberText::Style::Figure:
        wordBrush = NumberText::Fade(look.Foreground, kWordFade);
        break;
    case NumberText::Style::Highlight:
        wordBrush = lookup(QStringLiteral("Muted"));
        break;
    case NumberText::Style::Sentence:
        break;
    }
    const bool lift = liftEvent && style != NumberText::Style::Figure;

    const QStringList parts = span.split(kMiddleDot, Qt::KeepEmptyParts);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        QString part = parts.at(i);
        if (i > 0) {
            out.add(kSeparator, lookup(QStringLiteral("Faint")));
            part = TrimStart(part);
        }
        if (i + 1 < parts.size()) {
            part = TrimEnd(part);
        }
        if (part.isEmpty()) {
            continue;
        }
        if (!lift) {
            out.add(part, wordBrush);
            continue;
        }
        qsizetype done = 0;
        auto matches = EventWords().globalMatch(part);
        while (matches.hasNext()) {
            const QRegularExpressionMatch match = matches.next();
            if (match.capturedStart() > done) {
                out.add(part.mid(done, match.capturedStart() - done), wordBrush);
            }
            out.add(match.captured(), lookup(QStringLiteral("Text")), std::nullopt, kEventWeight);
            done = match.capturedEnd();
        }
        if (done < part.size()) {
            out.add(part.mid(done), wordBrush);
        }
    }
}

// Appends the run of a Number, Unit or UnitLabel span.
void AddFigure(RunBuilder& out, QString text, FigureSpanKind kind, NumberText::Style style,
    const NumberText::Look& look, const NumberText::BrushLookup& lookup)
{
    const int heavier = std::max(kNumberWeight, look.FontWeight);
    switch (style) {
    case NumberText::Style::Figure:
        if (kind == FigureSpanKind::Number) {
            out.add(std::move(text), std::nullopt);
        } else if (look.FontSize >= kLargeUnitFrom) {
            out.add(std::move(text), NumberText::Fade(look.Foreground, kWordFade), NumberText::UnitSize(look.FontSize),
                kLargeUnitWeight);
        } else {
            out.add(std::move(text), NumberText::Fade(look.Foreground, kSmallUnitFade));
        }
        break;
    case NumberText::Style::Highlight:
        if (kind == FigureSpanKind::Number) {
            out.add(std::move(text), std::nullopt, std::nullopt, heavier);
        } else if (kind == FigureSpanKind::Unit) {
            out.add(std::move(text), std::nullopt, std::nullopt, kPlainWeight);
        } else {
            out.add(std::move(text), lookup(QStringLiteral("Muted")), std::nullopt, kPlainWeight);
        }
        break;
    case NumberText::Style::Sentence: {
        if (kind == FigureSpanKind::UnitLabel) {
            out.add(std::move(text), lookup(QStringLiteral("Muted")), std::nullopt, kPlainWeight);
            break;
        }
        QBrush lifted = NumberText::Lift(look.Foreground, lookup(QStringLiteral("Text")));
        out.add(
            std::move(text), std::move(lifted), std::nullopt, kind == FigureSpanKind::Number ? heavier : kPlainWeight);
        break;
    }
    }
}

QString ColorText(const QColor& color)
{
    return color.name(QColor::HexArgb);
}

} // namespace

NumberTextAttached* NumberText::qmlAttachedProperties(QObject* object)
{
    return new NumberTextAttached(object);
}

std::optional<QBrush> NumberText::Fade(const QBrush& brush, double factor)
{
    if (brush.style() != Qt::SolidPattern) {
        return std::nullopt;
    }
    QColor color = brush.color();
    color.setAlphaF(static_cast<float>(color.alphaF() * factor));
    return QBrush(color);
}

double NumberText::UnitSize(double fontSize)
{
    if (fontSize >= 30) {
        return std::nearbyint(fontSize * 3 / 5);
    }
    if (fontSize >= 18) {
        return std::nearbyint(fontSize * 3 / 4);
    }
    return fontSize;
}

quint8 NumberText::Mix(quint8 a, quint8 b)
{
    // In hundredths, exactly: a + (b - a) * 0.45, then halves to the even neighbour.
    const int scaled = a * 100 + (b - a) * 45;
    int whole = scaled / 100;
    int rest = scaled % 100;
    if (rest < 0) {
        rest += 100;
        whole -= 1;
    }
    if (rest > 50 || (rest == 50 && whole % 2 != 0)) {
        whole += 1;
    }
    return static_cast<quint8>(std::clamp(whole, 0, 255));
}

QBrush NumberText::Lift(const QBrush& brush, const QBrush& text)
{
    if (brush.style() != Qt::SolidPattern || text.style() != Qt::SolidPattern) {
        return brush;
    }
    const QColor from = brush.color().toRgb();
    const QColor to = text.color().toRgb();
    QColor mixed(Mix(static_cast<quint8>(from.red()), static_cast<quint8>(to.red())),
        Mix(static_cast<quint8>(from.green()), static_cast<quint8>(to.green())),
        Mix(static_cast<quint8>(from.blue()), static_cast<quint8>(to.blue())));
    mixed.setAlphaF(from.alphaF());
    return QBrush(mixed);
}

QBrush NumberText::Lift(const QQuickItem* textBlock, const QBrush& brush)
{
    return Lift(brush, QBrush(ChartRender::Brush(textBlock, QStringLiteral("Text"))));
}

std::vector<NumberTextRun> NumberText::Runs(
    const QString& text, Style style, bool liftEvent, const Look& look, const BrushLookup& lookup)
{
    std::vector<NumberTextRun> runs;
    RunBuilder out { runs };
    for (const FigureSpan& span : FigureSpans::Split(text)) {
        QString piece = text.mid(span.Start, span.Length);
        if (span.Kind == FigureSpanKind::Text) {
            AddWords(out, piece, style, liftEvent, look, lookup);
        } else {
            AddFigure(out, std::move(piece), span.Kind, style, look, lookup);
        }
    }
    return runs;
}

QString NumberText::ToHtml(const std::vector<NumberTextRun>& runs)
{
    QString html = QStringLiteral("<span style=\"white-space:pre-wrap\">");
    for (const NumberTextRun& run : runs) {
        QStringList style;
        if (run.Brush) {
            style << QStringLiteral("color:") + ColorText(run.Brush->color());
        }
        if (run.FontSize) {
            style << QStringLiteral("font-size:") + QString::number(*run.FontSize) + QStringLiteral("px");
        }
        if (run.FontWeight) {
            style << QStringLiteral("font-weight:") + QString::number(*run.FontWeight);
        }
        const QString escaped = run.Text.toHtmlEscaped();
        if (style.isEmpty()) {
            html += escaped;
        } else {
            html += QStringLiteral("<span style=\"") + style.join(QLatin1Char(';')) + QStringLiteral("\">") + escaped
                + QStringLiteral("</span>");
        }
    }
    html += QStringLiteral("</span>");
    return html;
}

void NumberText::Render(QQuickItem* textBlock)
{
    if (textBlock == nullptr) {
        return;
    }
    auto* attached = qobject_cast<NumberTextAttached*>(qmlAttachedPropertiesObject<NumberText>(textBlock, false));
    QString text;
    Style style = Style::Sentence;
    bool liftEvent = false;
    if (attached != nullptr) {
        liftEvent = attached->liftEvent();
        if (NumberTextAttached::IsSet(attached->figure())) {
            style = Style::Figure;
            text = attached->figure().toString();
        } else if (NumberTextAttached::IsSet(attached->highlight())) {
            style = Style::Highlight;
            text = attached->highlight().toString();
        } else if (NumberTextAttached::IsSet(attached->sentence())) {
            text = attached->sentence().toString();
        }
    }

    const QFont font = textBlock->property("font").value<QFont>();
    Look look;
    look.Foreground = QBrush(textBlock->property("color").value<QColor>());
    // Sizes are pixels; a font given in points counts at the 96-dpi rate of 4/3 pixel per point.
    look.FontSize = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 4 / 3;
    look.FontWeight = font.weight();
    const auto lookup = [textBlock](const QString& key) { return QBrush(ChartRender::Brush(textBlock, key)); };

    textBlock->setProperty("textFormat", static_cast<int>(Qt::RichText));
    // A wrapping rich text that no layout has given a width yet takes the width of its last layout as
    // its implicit width: after an empty text (a view made before it was filled in) that is no width
    // at all, so the new text would wrap at every word, and a layout that sizes itself from that
    // implicit width would widen it a little at each pass. Laid out unwrapped first, it starts from
    // its one-line width, as a text filled in when it was made does.
    const QVariant wrapMode = textBlock->property("wrapMode");
    // The Text's wrap modes have QTextOption's values.
    const bool wraps = wrapMode.toInt() != QTextOption::NoWrap;
    if (wraps) {
        textBlock->setProperty("wrapMode", static_cast<int>(QTextOption::NoWrap));
    }
    textBlock->setProperty("text", ToHtml(Runs(text, style, liftEvent, look, lookup)));
    if (wraps) {
        textBlock->setProperty("wrapMode", wrapMode);
    }
}

void NumberText::RenderIfUsed(QQuickItem* textBlock)
{
    if (textBlock == nullptr) {
        return;
    }
    auto* attached = qobject_cast<NumberTextAttached*>(qmlAttachedPropertiesObject<NumberText>(textBlock, false));
    if (attached != nullptr && attached->isUsed()) {
        Render(textBlock);
    }
}

} // namespace qv
