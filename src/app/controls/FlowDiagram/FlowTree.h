#pragma once

#include "FlowLayout.h"
#include "PainterItem.h"

#include <QFont>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace qv {

class FlowStep;

// Draws a flow diagram: the chips of a tree of FlowSteps in columns, one per depth, joined by
// arrows. Setting `root` is the only way to change the diagram; the item asks for the size the
// layout needs and spreads extra width into the gaps between columns.
class FlowTree : public PainterItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qv::FlowStep* root READ root WRITE setRoot)

public:
    static constexpr double ChipPaddingX = 10;
    static constexpr double ChipPaddingY = 5;
    static constexpr double ChipRadius = 8;
    static constexpr double ChipIconSize = 14;
    static constexpr double ChipSpacing = 6;
    static constexpr double ChipFontSize = 13;

    explicit FlowTree(QQuickItem* parent = nullptr);

    FlowStep* root() const { return m_root; }
    void setRoot(FlowStep* root);

    // The geometry of the latest layout (for tests and for the painting).
    const FlowLayout& layout() const { return m_layout; }
    // The size of one step's chip: padding, optional icon and the label in the chip font.
    QSizeF chipSize(const FlowStep& step) const;

    void paint(QPainter* painter) override;

protected:
    void componentComplete() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    struct Chip {
        QString text;
        QString icon;
        int tone = 0;
    };

    void rebuild();
    FlowLayout::Step describe(const FlowStep& step, int depth);

    QPointer<FlowStep> m_root;
    QFont m_font;
    FlowLayout m_layout;
    std::vector<Chip> m_chips; // parallel to m_layout.placed()
};

} // namespace qv
