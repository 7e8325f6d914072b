#pragma once

#include <QColor>
#include <QPointF>
#include <QString>
#include <memory>

class QObject;
class QPainter;
class QTextLayout;

namespace qv {

// The drawing kit of the custom-drawn items: theme colour look-up and a process-wide cache of laid-out
// chart texts. UI thread only.
class ChartRender {
public:
    // The grey drawn for a key the palette does not hold.
    static constexpr QRgb FallbackColor = 0xFF808080;
    // How many laid-out texts the cache keeps before it starts again empty.
    static constexpr int kCacheLimit = 1000;

    // The colour of a theme key for an item, in the item's effective variant (its pinned variant,
    // see Theme::scopeVariant, or the application's); FallbackColor when the key is unknown.
    static QColor Brush(const QObject* control, const QString& key);
    // The colour of a theme key in the application's actual variant; FallbackColor when the key
    // is unknown.
    static QColor Brush(const QString& key);

    // The four ways a chart text is laid out.
    enum class TextStyle : int {
        Plain = 0, // one run in one size, weight and colour
        Figure = 1, // a duration or number whose unit letters and words are lighter than its digits
        Fit = 2, // one line cut to MaxWidth, ending in an ellipsis when cut
        HourTick = 3, // "5 AM": everything after the first blank 3 units smaller
    };

    // Everything that decides how a chart text looks. Sizes in device-independent units; weights on
    // the 100..900 scale (400 normal, 600 semibold). Not-a-number sizes count as equal.
    struct TextKey {
        TextStyle Style = TextStyle::Plain;
        QString Words;
        double Size = 12;
        QColor Paint; // an invalid colour stands for no paint
        int Weight = 400;
        double MaxWidth = 0; // Fit only

        bool operator==(const TextKey& other) const;
    };

    // One laid-out text: drawn with its top-left corner at a point.
    class TextRun {
    public:
        explicit TextRun(std::unique_ptr<QTextLayout> layout);
        ~TextRun();
        TextRun(const TextRun&) = delete;
        TextRun& operator=(const TextRun&) = delete;

        double Width() const { return m_width; }
        double Height() const { return m_height; }
        // The text of the run as laid out (after any cut).
        QString Text() const;
        // The font size of the character at the index.
        double SizeAt(int index) const;
        // The colour of the character at the index.
        QColor PaintAt(int index) const;
        // The weight of the character at the index.
        int WeightAt(int index) const;
        void Draw(QPainter& painter, QPointF topLeft) const;

    private:
        std::unique_ptr<QTextLayout> m_layout;
        double m_width = 0;
        double m_height = 0;
    };

    // The laid-out text of a key from the shared cache; an unknown key is laid out and stored (the
    // cache is emptied first when it holds kCacheLimit entries).
    static std::shared_ptr<const TextRun> Cached(const TextKey& key);
    // Lays a key out by its style.
    static std::shared_ptr<const TextRun> Make(const TextKey& key);
    static std::shared_ptr<const TextRun> MakePlain(const TextKey& key);
    static std::shared_ptr<const TextRun> MakeFigure(const TextKey& key);
    static std::shared_ptr<const TextRun> MakeFit(const TextKey& key);
    static std::shared_ptr<const TextRun> MakeHourTick(const TextKey& key);
    // Entries held by the cache now.
    static int CacheSize();
};

std::size_t qHash(const ChartRender::TextKey& key, std::size_t seed = 0) noexcept;

} // namespace qv
