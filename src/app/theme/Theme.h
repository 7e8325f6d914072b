#pragma once

#include <QColor>
#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <span>

class QJSEngine;
class QQmlEngine;

namespace qv {

// The program's theme: the dark and light colour palettes, the variant-independent colours, the
// fonts and a few shared metrics. One instance per process, shared by every QML engine (as the
// singleton `Theme`) and by C++ drawing code (through ChartRender::Brush).
//
// The variant follows the system's light or dark setting (read from the application palette's
// window colour, re-read on every application palette change) unless a variant is requested.
// A window or item can pin its own subtree to a variant by declaring the QML property
// `themeVariant` (Theme.Dark or Theme.Light); see scopeVariant().
class Theme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(Variant requestedVariant READ requestedVariant WRITE setRequestedVariant NOTIFY requestedVariantChanged)
    Q_PROPERTY(Variant actualVariant READ actualVariant NOTIFY actualVariantChanged)
    Q_PROPERTY(bool dark READ dark NOTIFY actualVariantChanged)
    Q_PROPERTY(QVariantMap colors READ colors NOTIFY actualVariantChanged)
    Q_PROPERTY(QVariantMap darkColors READ darkColors CONSTANT)
    Q_PROPERTY(QVariantMap lightColors READ lightColors CONSTANT)
    Q_PROPERTY(QStringList paletteKeys READ paletteKeys CONSTANT)
    Q_PROPERTY(QString displayFont READ displayFont CONSTANT)
    Q_PROPERTY(QString bodyFont READ bodyFont CONSTANT)
    Q_PROPERTY(double textControlPlaceholderOpacity READ textControlPlaceholderOpacity CONSTANT)
    Q_PROPERTY(double iconStrokeThickness READ iconStrokeThickness CONSTANT)
    Q_PROPERTY(double iconSize READ iconSize CONSTANT)

public:
    enum Variant { Default, Dark, Light };
    Q_ENUM(Variant)

    struct PaletteEntry {
        const char* key;
        QRgb dark;
        QRgb light;
    };

    // The 50 variant-dependent colours in their fixed order.
    static std::span<const PaletteEntry> Palette();
    // Backdrop of full-screen windows, the same in both variants.
    static constexpr QRgb ScrimColor = 0xF50F1115;
    // The families asked for first; the bundled family stands in where the system lacks them.
    static constexpr const char* PreferredDisplayFamily = "Segoe UI Variable Display";
    static constexpr const char* PreferredBodyFamily = "Segoe UI";
    static constexpr const char* BundledFamily = "Open Sans";

    // The process-wide theme; created on first use. Needs a QGuiApplication for the system variant
    // and the fonts; without one it reports the light variant and the bundled family.
    static Theme* instance();
    // QML singleton factory: hands every engine the process-wide instance, which stays owned by C++.
    static Theme* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);

    // The colour of a palette key or of "Scrim" in the given variant (Default means the actual
    // one); an invalid colour when the key is unknown. Keys are case-sensitive.
    QColor lookup(const QString& key, Variant variant = Default) const;

    Variant requestedVariant() const { return m_requested; }
    void setRequestedVariant(Variant variant);
    Variant actualVariant() const { return m_actual; }
    bool dark() const { return m_actual == Dark; }

    QVariantMap colors() const { return m_actual == Dark ? m_darkColors : m_lightColors; }
    QVariantMap darkColors() const { return m_darkColors; }
    QVariantMap lightColors() const { return m_lightColors; }
    QStringList paletteKeys() const;

    QString displayFont() const { return m_displayFont; }
    QString bodyFont() const { return m_bodyFont; }
    double textControlPlaceholderOpacity() const { return 1.0; }
    double iconStrokeThickness() const { return 1.6; }
    double iconSize() const { return 22.0; }

    // The variant pinned for an item: the `themeVariant` property of the item itself, of its
    // nearest ancestor item that declares one, or of its window; Default when none does.
    Q_INVOKABLE qv::Theme::Variant scopeVariant(const QObject* item) const;
    // The variant an item is drawn in: its pinned variant, or the application's actual one.
    Variant effectiveVariant(const QObject* item) const;

    // Whether the system asks for dark colours, judged by the application palette.
    static bool SystemPrefersDark();

signals:
    void requestedVariantChanged();
    void actualVariantChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Theme();
    void updateActual();

    Variant m_requested = Default;
    Variant m_actual = Light;
    QVariantMap m_darkColors;
    QVariantMap m_lightColors;
    QString m_displayFont;
    QString m_bodyFont;
};

} // namespace qv
