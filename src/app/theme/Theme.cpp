#include "Theme.h"

#include "common/ResourceBytes.h"

#include <QEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPalette>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <array>

namespace qv {

namespace {

constexpr std::array<Theme::PaletteEntry, 50> PaletteTable { {
    { "WindowFallback", 0xFF1E2025, 0xFFEEF0F3 },
    { "Canvas", 0xF21A1C21, 0xE6F7F8FA },
    { "Bg", 0xFF16181C, 0xFFF4F5F7 },
    { "Surface", 0xFF22252B, 0xFFFFFFFF },
    { "Surface2", 0xFF2A2D34, 0xFFF3F4F6 },
    { "Track", 0xFF17191D, 0xFFECEEF1 },
    { "BarTrack", 0xFF363A42, 0xFFECEEF1 },
    { "Line", 0xFF30333A, 0xFFE8EAEE },
    { "LineStrong", 0xFF3D414A, 0xFFD7DAE0 },
    { "Text", 0xFFEDEDEF, 0xFF1D2026 },
    { "Muted", 0xFFA3A7B0, 0xFF5D636E },
    { "Faint", 0xFF868B95, 0xFF7A808B },
    { "Accent", 0xFFE3A857, 0xFFE2A04C },
    { "AccentInk", 0xFFEBB66C, 0xFFA4630F },
    { "AccentHover", 0xFFEDB86C, 0xFFE9AE60 },
    { "AccentSoft", 0x29E3A857, 0x24E2A04C },
    { "AccentWash", 0x14E3A857, 0x12E2A04C },
    { "AccentText", 0xFF231A0B, 0xFF231A0B },
    { "Good", 0xFF8CC08F, 0xFF3B8A4E },
    { "Danger", 0xFFE8836F, 0xFFC4472F },
    { "DangerSoft", 0x2BE8836F, 0x1FC4472F },
    { "Passive", 0xFF86AEDD, 0xFF3C6FB0 },
    { "NavHover", 0x0DFFFFFF, 0x59FFFFFF },
    { "NavSelected", 0x17FFFFFF, 0xD9FFFFFF },
    { "ChartGrid", 0xFF2A2D34, 0xFFEFF0F3 },
    { "ChartGridStrong", 0xFF353841, 0xFFE2E4E9 },
    { "ChartSub", 0xFF6F7580, 0xFF9AA0A9 },
    { "TextControlBackground", 0xFF17191D, 0xFFFFFFFF },
    { "TextControlBackgroundPointerOver", 0xFF17191D, 0xFFFFFFFF },
    { "TextControlBackgroundFocused", 0xFF17191D, 0xFFFFFFFF },
    { "TextControlBackgroundDisabled", 0xFF17191D, 0xFFF7F8FA },
    { "TextControlBorderBrush", 0xFF30333A, 0xFFD7DAE0 },
    { "TextControlBorderBrushPointerOver", 0xFF454952, 0xFFBFC3CB },
    { "TextControlBorderBrushFocused", 0xFFE3A857, 0xFFE2A04C },
    { "TextControlBorderBrushDisabled", 0xFF30333A, 0xFFE8EAEE },
    { "TextControlForeground", 0xFFEDEDEF, 0xFF1D2026 },
    { "TextControlForegroundPointerOver", 0xFFEDEDEF, 0xFF1D2026 },
    { "TextControlForegroundFocused", 0xFFEDEDEF, 0xFF1D2026 },
    { "TextControlPlaceholderForeground", 0xFF868B95, 0xFF7A808B },
    { "TextControlPlaceholderForegroundPointerOver", 0xFF868B95, 0xFF7A808B },
    { "TextControlPlaceholderForegroundFocused", 0xFF868B95, 0xFF7A808B },
    { "ComboBoxBackground", 0xFF17191D, 0xFFFFFFFF },
    { "ComboBoxBackgroundPointerOver", 0xFF17191D, 0xFFFFFFFF },
    { "ComboBoxBackgroundPressed", 0xFF17191D, 0xFFFFFFFF },
    { "ComboBoxBackgroundFocused", 0xFF17191D, 0xFFFFFFFF },
    { "ComboBoxBackgroundDisabled", 0xFF17191D, 0xFFF7F8FA },
    { "ComboBoxBorderBrush", 0xFF30333A, 0xFFD7DAE0 },
    { "ComboBoxBorderBrushPointerOver", 0xFF454952, 0xFFBFC3CB },
    { "ComboBoxBorderBrushPressed", 0xFFE3A857, 0xFFE2A04C },
    { "ComboBoxBorderBrushDisabled", 0xFF30333A, 0xFFE8EAEE },
} };

const QString ScrimKey = QStringLiteral("Scrim");
const QString VariantProperty = QStringLiteral("themeVariant");

QVariantMap BuildColors(bool dark)
{
    QVariantMap map;
    for (const auto& entry : PaletteTable)
        map.insert(QString::fromLatin1(entry.key), QColor::fromRgba(dark ? entry.dark : entry.light));
    map.insert(ScrimKey, QColor::fromRgba(Theme::ScrimColor));
    return map;
}

// The pinned variant declared on one object, or Default.
Theme::Variant DeclaredVariant(const QObject* object)
{
    const QVariant value = object->property("themeVariant");
    if (!value.isValid())
        return Theme::Default;
    bool ok = false;
    const int v = value.toInt(&ok);
    return ok && (v == Theme::Dark || v == Theme::Light) ? static_cast<Theme::Variant>(v) : Theme::Default;
}

} // namespace

std::span<const Theme::PaletteEntry> Theme::Palette()
{
    return PaletteTable;
}

Theme* Theme::instance()
{
    // Deliberately never destroyed: QML engines and painted items may still ask for colours while
    // the process winds down, after static destructors would have run.
    static Theme* const theme = new Theme();
    return theme;
}

Theme* Theme::create(QQmlEngine*, QJSEngine*)
{
    Theme* theme = instance();
    QJSEngine::setObjectOwnership(theme, QJSEngine::CppOwnership);
    return theme;
}

namespace {

// Adds a font compiled into the program. Stored as it is, its bytes are used where they lie, in the
// program's mapped file: read by path, the font database would keep a copy, and each face one more.
void AddBundledFont(const QString& path)
{
    const QByteArray inPlace = ResourceBytes::InPlace(path);
    if (!inPlace.isNull()) {
        QFontDatabase::addApplicationFontFromData(inPlace);
    } else {
        QFontDatabase::addApplicationFont(path);
    }
}

} // namespace

Theme::Theme()
    : m_darkColors(BuildColors(true))
    , m_lightColors(BuildColors(false))
{
    QString bundled = QString::fromLatin1(BundledFamily);
    m_displayFont = bundled;
    m_bodyFont = bundled;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        for (const char* file : { "OpenSans-Regular.ttf", "OpenSans-Semibold.ttf", "OpenSans-Bold.ttf" })
            AddBundledFont(QStringLiteral(":/Quintavel/assets/fonts/") + QString::fromLatin1(file));
        const QStringList families = QFontDatabase::families();
        if (families.contains(QString::fromLatin1(PreferredBodyFamily)))
            m_bodyFont = m_displayFont = QString::fromLatin1(PreferredBodyFamily);
        if (families.contains(QString::fromLatin1(PreferredDisplayFamily)))
            m_displayFont = QString::fromLatin1(PreferredDisplayFamily);
        qApp->installEventFilter(this);
    }
    updateActual();
}

QColor Theme::lookup(const QString& key, Variant variant) const
{
    const Variant v = variant == Default ? m_actual : variant;
    const QVariantMap& map = v == Dark ? m_darkColors : m_lightColors;
    const auto it = map.constFind(key);
    return it == map.constEnd() ? QColor() : it->value<QColor>();
}

void Theme::setRequestedVariant(Variant variant)
{
    if (variant == m_requested)
        return;
    m_requested = variant;
    emit requestedVariantChanged();
    updateActual();
}

QStringList Theme::paletteKeys() const
{
    QStringList keys;
    for (const auto& entry : PaletteTable)
        keys.append(QString::fromLatin1(entry.key));
    return keys;
}

Theme::Variant Theme::scopeVariant(const QObject* item) const
{
    const auto* quickItem = qobject_cast<const QQuickItem*>(item);
    if (!quickItem)
        return item ? DeclaredVariant(item) : Default;
    for (const QQuickItem* it = quickItem; it; it = it->parentItem()) {
        if (const Variant v = DeclaredVariant(it); v != Default)
            return v;
        if (!it->parentItem() && it->window())
            return DeclaredVariant(it->window());
    }
    return Default;
}

Theme::Variant Theme::effectiveVariant(const QObject* item) const
{
    const Variant pinned = scopeVariant(item);
    return pinned == Default ? m_actual : pinned;
}

bool Theme::SystemPrefersDark()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return false;
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

bool Theme::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange)
        updateActual();
    return QObject::eventFilter(watched, event);
}

void Theme::updateActual()
{
    const Variant actual = m_requested != Default ? m_requested : (SystemPrefersDark() ? Dark : Light);
    if (actual == m_actual)
        return;
    m_actual = actual;
    emit actualVariantChanged();
}

} // namespace qv
