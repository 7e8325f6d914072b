#pragma once

#include "NumberTextRun.h"

#include <QBrush>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>
#include <vector>

class QQuickItem;

namespace qv {

class NumberTextAttached;

// Shows a text full of figures ("1h 30m", "Blocks in 5 min", "3 rules · 2 alarms") on a QML Text
// with its numbers emphasised and its units, words and separators subdued. A view sets one of the
// attached properties instead of the Text's own text:
//
//     Text { NumberText.figure: vm.screenTime }      // a large stand-alone value
//     Text { NumberText.highlight: vm.summary }      // a secondary line
//     Text { NumberText.sentence: vm.nextEvent; NumberText.liftEvent: true }   // running text
//
// The runs are written to the Text as rich text (the words escaped, so outside text stays plain) and
// rebuilt when the attached text, or the Text's colour or font, changes. Theme colours ("Text",
// "Muted", "Faint") are read at render time. UI thread only.
class NumberText : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("NumberText only offers attached properties")
    QML_ATTACHED(qv::NumberTextAttached)

public:
    enum class Style { Figure, Highlight, Sentence };

    // The text block's own look, which the runs are measured against.
    struct Look {
        QBrush Foreground;
        double FontSize = 0;
        int FontWeight = 400; // QFont::Weight scale: 400 normal, 600 semi-bold
    };

    // Theme colour by key ("Text", "Muted", "Faint").
    using BrushLookup = std::function<QBrush(const QString& key)>;

    static NumberTextAttached* qmlAttachedProperties(QObject* object);

    // A solid brush with the colour kept and the opacity multiplied by the factor; nothing for a brush
    // that is not a solid colour.
    static std::optional<QBrush> Fade(const QBrush& brush, double factor);
    // The size of unit words next to figures of the given size: 60 % from 30 up, 75 % from 18 up,
    // rounded half to even; smaller sizes unchanged.
    static double UnitSize(double fontSize);
    // The brush moved 45 % toward the theme's "Text" colour of the text block, alpha kept; a brush
    // that is not a solid colour, or a "Text" that is not one, leaves it unchanged.
    static QBrush Lift(const QQuickItem* textBlock, const QBrush& brush);
    static QBrush Lift(const QBrush& brush, const QBrush& text);
    // a + (b - a) * 0.45, rounded half to even.
    static quint8 Mix(quint8 a, quint8 b);

    // The runs of a text in a style.
    static std::vector<NumberTextRun> Runs(
        const QString& text, Style style, bool liftEvent, const Look& look, const BrushLookup& lookup);
    // The runs as rich text for a QML Text, white space kept as typed.
    static QString ToHtml(const std::vector<NumberTextRun>& runs);

    // Rebuilds the runs of a Text from its attached properties (RenderIfUsed: only when one of the
    // three texts is set on it).
    static void Render(QQuickItem* textBlock);
    static void RenderIfUsed(QQuickItem* textBlock);
};

} // namespace qv
