#include "FlowTree.h"

#include "FlowStep.h"
#include "theme/ChartRender.h"
#include "theme/IconGeometry.h"
#include "theme/Theme.h"

#include <QFontMetricsF>
#include <QPainter>

namespace qv {

namespace {

// Steps nested deeper than this are left out, so that a step list that contains one of its own
// ancestors cannot recurse without end.
constexpr int MaxDepth = 64;

} // namespace

FlowTree::FlowTree(QQuickItem* parent)
    : PainterItem(parent)
{
    setAntialiasing(true);
    m_font.setFamily(Theme::instance()->bodyFont());
    m_font.setPixelSize(static_cast<int>(ChipFontSize));
    m_font.setWeight(QFont::Medium);
    connect(Theme::instance(), &Theme::actualVariantChanged, this, [this] { update(); });
}

void FlowTree::setRoot(FlowStep* root)
{
    m_root = root;
    // Inside a component under construction the steps' own bindings have not run yet; the
    // diagram is built once the component is complete.
    if (isComponentComplete())
        rebuild();
}

void FlowTree::componentComplete()
{
    PainterItem::componentComplete();
    rebuild();
}

QSizeF FlowTree::chipSize(const FlowStep& step) const
{
    const QFontMetricsF metrics(m_font);
    double width = 2 * ChipPaddingX + metrics.horizontalAdvance(step.text());
    double content = metrics.height();
    if (IconGeometry::Path(step.icon())) {
        width += ChipIconSize + ChipSpacing;
        content = std::max(content, ChipIconSize);
    }
    return { std::ceil(width), std::ceil(content + 2 * ChipPaddingY) };
}

FlowLayout::Step FlowTree::describe(const FlowStep& step, int depth)
{
    m_chips.push_back({ step.text(), step.icon(), step.tone() });
    FlowLayout::Step described { chipSize(step), {} };
    if (depth < MaxDepth) {
        for (const FlowStep* child : step.steps()) {
            if (child)
                described.steps.push_back(describe(*child, depth + 1));
        }
    }
    return described;
}

void FlowTree::rebuild()
{
    m_chips.clear();
    if (m_root) {
        const FlowLayout::Step tree = describe(*m_root, 0);
        m_layout.rebuild(&tree);
    } else {
        m_layout.rebuild(nullptr);
    }
    const QSizeF desired = m_layout.desiredSize();
    setImplicitSize(desired.width(), desired.height());
    m_layout.arrange(width());
    update();
}

void FlowTree::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    PainterItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.width() != oldGeometry.width()) {
        m_layout.arrange(newGeometry.width());
        update();
    }
}

void FlowTree::paint(QPainter* painter)
{
    const auto& placed = m_layout.placed();
    if (placed.empty())
        return;
    painter->setRenderHint(QPainter::Antialiasing);

    QPen pen(ChartRender::Brush(this, QStringLiteral("Faint")), 1.25, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    pen.setMiterLimit(10);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    for (int i = 0; i < static_cast<int>(placed.size()); ++i) {
        if (placed[i].parent >= 0)
            painter->drawPath(m_layout.connector(i));
    }

    painter->setFont(m_font);
    for (std::size_t i = 0; i < placed.size() && i < m_chips.size(); ++i) {
        const Chip& chip = m_chips[i];
        const QRectF rect = placed[i].rect;
        const char* fill = chip.tone == 1 ? "AccentSoft" : chip.tone == 2 ? "DangerSoft" : "Surface";
        const char* ink = chip.tone == 1 ? "AccentInk" : chip.tone == 2 ? "Danger" : "Text";
        const char* stroke = chip.tone == 1 ? "AccentInk" : chip.tone == 2 ? "Danger" : "Muted";
        painter->setPen(Qt::NoPen);
        painter->setBrush(ChartRender::Brush(this, QString::fromLatin1(fill)));
        painter->drawRoundedRect(rect, ChipRadius, ChipRadius);

        double x = rect.x() + ChipPaddingX;
        if (const QPainterPath* icon = IconGeometry::Path(chip.icon)) {
            const QRectF box(x, rect.center().y() - ChipIconSize / 2, ChipIconSize, ChipIconSize);
            IconGeometry::Paint(*painter, *icon, box, ChartRender::Brush(this, QString::fromLatin1(stroke)),
                Theme::instance()->iconStrokeThickness());
            x += ChipIconSize + ChipSpacing;
        }
        painter->setPen(ChartRender::Brush(this, QString::fromLatin1(ink)));
        const QRectF textRect(x, rect.y(), rect.right() - x, rect.height());
        painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, chip.text);
    }
}

} // namespace qv
