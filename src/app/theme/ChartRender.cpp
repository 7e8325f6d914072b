#include "ChartRender.h"

#include "Theme.h"
#include "reporting/FigureSpans.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QTextLayout>
#include <cmath>

namespace qv {
namespace {

constexpr double kUnitFade = 0.78; // unit letters of a figure at 78 % of the paint's opacity
constexpr double kHourTickShrink = 3; // the AM/PM of an hour tick is this much smaller

using TextCache = QHash<ChartRender::TextKey, std::shared_ptr<const ChartRender::TextRun>>;

TextCache& Cache()
{
    static TextCache cache;
    return cache;
}

bool SameDouble(double a, double b)
{
    return (std::isnan(a) && std::isnan(b)) || a == b;
}

QFont FontOf(double size, int weight)
{
    QFont font(Theme::instance()->bodyFont());
    // Chart sizes are device-independent pixels; a half size rounds to the whole size above it.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(std::isfinite(size) ? size : 12))));
    font.setWeight(static_cast<QFont::Weight>(std::clamp(weight, 100, 900)));
    font.setStyle(QFont::StyleNormal);
    font.setStretch(QFont::Unstretched);
    return font;
}

QTextCharFormat FormatOf(double size, int weight, const QColor& paint)
{
    QTextCharFormat format;
    format.setFont(FontOf(size, weight));
    if (paint.isValid()) {
        format.setForeground(paint);
    }
    return format;
}

std::shared_ptr<const ChartRender::TextRun> LayOut(
    const QString& words, const ChartRender::TextKey& key, const QList<QTextLayout::FormatRange>& formats)
{
    auto layout = std::make_unique<QTextLayout>(words, FontOf(key.Size, key.Weight));
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(Qt::LeftToRight);
    layout->setTextOption(option);
    QList<QTextLayout::FormatRange> all;
    all.append({ 0, static_cast<int>(words.size()), FormatOf(key.Size, key.Weight, key.Paint) });
    all.append(formats);
    layout->setFormats(all);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    if (line.isValid()) {
        line.setLineWidth(1e6);
        line.setPosition(QPointF(0, 0));
    }
    layout->endLayout();
    return std::make_shared<const ChartRender::TextRun>(std::move(layout));
}

} // namespace

QColor ChartRender::Brush(const QObject* control, const QString& key)
{
    const Theme* theme = Theme::instance();
    const QColor color = theme->lookup(key, theme->effectiveVariant(control));
    return color.isValid() ? color : QColor::fromRgba(FallbackColor);
}

QColor ChartRender::Brush(const QString& key)
{
    const QColor color = Theme::instance()->lookup(key);
    return color.isValid() ? color : QColor::fromRgba(FallbackColor);
}

bool ChartRender::TextKey::operator==(const TextKey& other) const
{
    const bool paintsEqual = (!Paint.isValid() && !other.Paint.isValid()) || Paint == other.Paint;
    return Style == other.Style && Words == other.Words && SameDouble(Size, other.Size) && paintsEqual
        && Weight == other.Weight && SameDouble(MaxWidth, other.MaxWidth);
}

std::size_t qHash(const ChartRender::TextKey& key, std::size_t seed) noexcept
{
    const auto hashDouble = [](double value) { return std::isnan(value) ? std::size_t(0x7ff8) : ::qHash(value); };
    return qHashMulti(seed, static_cast<int>(key.Style), key.Words, hashDouble(key.Size),
        key.Paint.isValid() ? key.Paint.rgba64().toArgb32() : 0u, key.Weight, hashDouble(key.MaxWidth));
}

ChartRender::TextRun::TextRun(std::unique_ptr<QTextLayout> layout)
    : m_layout(std::move(layout))
{
    if (m_layout->lineCount() > 0) {
        const QTextLine line = m_layout->lineAt(0);
        m_width = line.naturalTextWidth();
        m_height = line.height();
    }
}

ChartRender::TextRun::~TextRun() = default;

QString ChartRender::TextRun::Text() const
{
    return m_layout->text();
}

namespace {
const QTextLayout::FormatRange* RangeAt(const QTextLayout& layout, int index)
{
    const QList<QTextLayout::FormatRange>& formats = layout.formats();
    // Later ranges override earlier ones, as QTextLayout applies them.
    for (auto it = formats.crbegin(); it != formats.crend(); ++it) {
        if (index >= it->start && index < it->start + it->length) {
            return &*it;
        }
    }
    return nullptr;
}
} // namespace

double ChartRender::TextRun::SizeAt(int index) const
{
    const auto* range = RangeAt(*m_layout, index);
    return range ? range->format.font().pixelSize() : m_layout->font().pixelSize();
}

QColor ChartRender::TextRun::PaintAt(int index) const
{
    const auto* range = RangeAt(*m_layout, index);
    return range && range->format.hasProperty(QTextFormat::ForegroundBrush) ? range->format.foreground().color()
                                                                            : QColor();
}

int ChartRender::TextRun::WeightAt(int index) const
{
    const auto* range = RangeAt(*m_layout, index);
    return range ? range->format.font().weight() : m_layout->font().weight();
}

void ChartRender::TextRun::Draw(QPainter& painter, QPointF topLeft) const
{
    m_layout->draw(&painter, topLeft);
}

std::shared_ptr<const ChartRender::TextRun> ChartRender::Cached(const TextKey& key)
{
    TextCache& cache = Cache();
    if (const auto found = cache.constFind(key); found != cache.cend()) {
        return *found;
    }
    if (cache.size() >= kCacheLimit) {
        cache.clear();
    }
    auto made = Make(key);
    cache.insert(key, made);
    return made;
}

std::shared_ptr<const ChartRender::TextRun> ChartRender::Make(const TextKey& key)
{
    switch (key.Style) {
    case TextStyle::Figure:
        return MakeFigure(key);
    case TextStyle::Fit:
        return MakeFit(key);
    case TextStyle::HourTick:
        return MakeHourTick(key);
    case TextStyle::Plain:
        break;
    }
    return MakePlain(key);
}

std::shared_ptr<const ChartRender::TextRun> ChartRender::MakePlain(const TextKey& key)
{
    return LayOut(key.Words, key, {});
}

std::shared_ptr<const ChartRender::TextRun> ChartRender::MakeFigure(const TextKey& key)
{
    QColor faded = key.Paint;
    if (faded.isValid()) {
        faded.setAlphaF(faded.alphaF() * kUnitFade);
    }
    QList<QTextLayout::FormatRange> formats;
    for (const FigureSpan& span : FigureSpans::Split(key.Words)) {
        if (span.Kind == FigureSpanKind::Number) {
            continue;
        }
        formats.append({ span.Start, span.Length, FormatOf(key.Size, 400, faded.isValid() ? faded : key.Paint) });
    }
    return LayOut(key.Words, key, formats);
}

std::shared_ptr<const ChartRender::TextRun> ChartRender::MakeFit(const TextKey& key)
{
    const QFontMetricsF metrics(FontOf(key.Size, key.Weight));
    const QString cut = metrics.elidedText(key.Words, Qt::ElideRight, std::max(0.0, key.MaxWidth));
    return LayOut(cut, key, {});
}

std::shared_ptr<const ChartRender::TextRun> ChartRender::MakeHourTick(const TextKey& key)
{
    const qsizetype blank = key.Words.indexOf(QLatin1Char(' '));
    if (blank < 0) {
        return MakePlain(key);
    }
    const int start = static_cast<int>(blank) + 1;
    const int length = static_cast<int>(key.Words.size()) - start;
    return LayOut(key.Words, key, { { start, length, FormatOf(key.Size - kHourTickShrink, key.Weight, key.Paint) } });
}

int ChartRender::CacheSize()
{
    return static_cast<int>(Cache().size());
}

} // namespace qv
