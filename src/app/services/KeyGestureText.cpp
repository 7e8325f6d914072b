#include "KeyGestureText.h"

#include <QHash>
#include <QKeySequence>
#include <QStringList>
#include <array>

namespace qv {

namespace {

struct KeyName {
    Qt::Key Key;
    const char* Name;
};

// Keys with a name of their own in the key list, as they are written. Letters, digits (D0 to D9) and
// function keys (F1 to F24) are worked out instead of listed.
constexpr std::array kNamedKeys {
    KeyName { Qt::Key_Backspace, "Back" },
    KeyName { Qt::Key_Tab, "Tab" },
    KeyName { Qt::Key_Clear, "Clear" },
    KeyName { Qt::Key_Return, "Return" },
    KeyName { Qt::Key_Enter, "Enter" },
    KeyName { Qt::Key_Pause, "Pause" },
    KeyName { Qt::Key_CapsLock, "CapsLock" },
    KeyName { Qt::Key_Escape, "Escape" },
    KeyName { Qt::Key_Space, "Space" },
    KeyName { Qt::Key_PageUp, "PageUp" },
    KeyName { Qt::Key_PageDown, "PageDown" },
    KeyName { Qt::Key_End, "End" },
    KeyName { Qt::Key_Home, "Home" },
    KeyName { Qt::Key_Left, "Left" },
    KeyName { Qt::Key_Up, "Up" },
    KeyName { Qt::Key_Right, "Right" },
    KeyName { Qt::Key_Down, "Down" },
    KeyName { Qt::Key_Select, "Select" },
    KeyName { Qt::Key_Execute, "Execute" },
    KeyName { Qt::Key_Print, "PrintScreen" },
    KeyName { Qt::Key_Insert, "Insert" },
    KeyName { Qt::Key_Delete, "Delete" },
    KeyName { Qt::Key_Help, "Help" },
    KeyName { Qt::Key_Menu, "Apps" },
    KeyName { Qt::Key_Sleep, "Sleep" },
    KeyName { Qt::Key_Asterisk, "Multiply" },
    KeyName { Qt::Key_Plus, "Add" },
    KeyName { Qt::Key_NumLock, "NumLock" },
    KeyName { Qt::Key_ScrollLock, "Scroll" },
    KeyName { Qt::Key_Back, "BrowserBack" },
    KeyName { Qt::Key_Forward, "BrowserForward" },
    KeyName { Qt::Key_Refresh, "BrowserRefresh" },
    KeyName { Qt::Key_Stop, "BrowserStop" },
    KeyName { Qt::Key_Search, "BrowserSearch" },
    KeyName { Qt::Key_Favorites, "BrowserFavorites" },
    KeyName { Qt::Key_HomePage, "BrowserHome" },
    KeyName { Qt::Key_VolumeMute, "VolumeMute" },
    KeyName { Qt::Key_VolumeDown, "VolumeDown" },
    KeyName { Qt::Key_VolumeUp, "VolumeUp" },
    KeyName { Qt::Key_MediaNext, "MediaNextTrack" },
    KeyName { Qt::Key_MediaPrevious, "MediaPreviousTrack" },
    KeyName { Qt::Key_MediaStop, "MediaStop" },
    KeyName { Qt::Key_MediaTogglePlayPause, "MediaPlayPause" },
    KeyName { Qt::Key_LaunchMail, "LaunchMail" },
    KeyName { Qt::Key_LaunchMedia, "SelectMedia" },
    KeyName { Qt::Key_Launch0, "LaunchApplication1" },
    KeyName { Qt::Key_Launch1, "LaunchApplication2" },
    KeyName { Qt::Key_Semicolon, "OemSemicolon" },
    KeyName { Qt::Key_Equal, "OemPlus" },
    KeyName { Qt::Key_Comma, "OemComma" },
    KeyName { Qt::Key_Minus, "OemMinus" },
    KeyName { Qt::Key_Period, "OemPeriod" },
    KeyName { Qt::Key_Slash, "OemQuestion" },
    KeyName { Qt::Key_QuoteLeft, "OemTilde" },
    KeyName { Qt::Key_BracketLeft, "OemOpenBrackets" },
    KeyName { Qt::Key_Backslash, "OemPipe" },
    KeyName { Qt::Key_BracketRight, "OemCloseBrackets" },
    KeyName { Qt::Key_Apostrophe, "OemQuotes" },
    KeyName { Qt::Key_Less, "OemBackslash" },
    KeyName { Qt::Key_Play, "Play" },
    KeyName { Qt::Key_Zoom, "Zoom" },
    KeyName { Qt::Key_Cancel, "Cancel" },
};

// Other names of the same keys in the key list, read but never written.
constexpr std::array kOtherNames {
    KeyName { Qt::Key_PageUp, "Prior" },
    KeyName { Qt::Key_PageDown, "Next" },
    KeyName { Qt::Key_CapsLock, "Capital" },
    KeyName { Qt::Key_Print, "Snapshot" },
    KeyName { Qt::Key_Semicolon, "Oem1" },
    KeyName { Qt::Key_Slash, "Oem2" },
    KeyName { Qt::Key_QuoteLeft, "Oem3" },
    KeyName { Qt::Key_BracketLeft, "Oem4" },
    KeyName { Qt::Key_Backslash, "Oem5" },
    KeyName { Qt::Key_BracketRight, "Oem6" },
    KeyName { Qt::Key_Apostrophe, "Oem7" },
    KeyName { Qt::Key_Less, "Oem102" },
    KeyName { Qt::Key_Minus, "Subtract" },
    KeyName { Qt::Key_Period, "Decimal" },
    KeyName { Qt::Key_Slash, "Divide" },
};

struct ModifierName {
    Qt::KeyboardModifier Modifier;
    const char* Name;
};

// In the order they are written.
constexpr std::array kModifierNames {
    ModifierName { Qt::ControlModifier, "Ctrl" },
    ModifierName { Qt::ShiftModifier, "Shift" },
    ModifierName { Qt::AltModifier, "Alt" },
    ModifierName { Qt::MetaModifier, "Cmd" },
};

constexpr std::array kOtherModifierNames {
    ModifierName { Qt::ControlModifier, "Control" },
    ModifierName { Qt::MetaModifier, "Win" },
    ModifierName { Qt::MetaModifier, "Windows" },
    ModifierName { Qt::MetaModifier, "Meta" },
};

constexpr int kLastFunctionKey = 24;

// The key list's names, lower case, to keys.
const QHash<QString, Qt::Key>& KeysByName()
{
    static const QHash<QString, Qt::Key> keys = [] {
        QHash<QString, Qt::Key> names;
        for (int letter = 0; letter < 26; ++letter) {
            names.insert(QString(QChar(u'a' + letter)), static_cast<Qt::Key>(Qt::Key_A + letter));
        }
        for (int digit = 0; digit <= 9; ++digit) {
            names.insert(QStringLiteral("d") + QString::number(digit), static_cast<Qt::Key>(Qt::Key_0 + digit));
            names.insert(QStringLiteral("numpad") + QString::number(digit), static_cast<Qt::Key>(Qt::Key_0 + digit));
        }
        for (int number = 1; number <= kLastFunctionKey; ++number) {
            names.insert(QStringLiteral("f") + QString::number(number), static_cast<Qt::Key>(Qt::Key_F1 + number - 1));
        }
        for (const KeyName& entry : kNamedKeys) {
            names.insert(QString::fromLatin1(entry.Name).toLower(), entry.Key);
        }
        for (const KeyName& entry : kOtherNames) {
            names.insert(QString::fromLatin1(entry.Name).toLower(), entry.Key);
        }
        return names;
    }();
    return keys;
}

QString NameOf(Qt::Key key)
{
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        return QString(QChar(u'A' + (key - Qt::Key_A)));
    }
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        return QStringLiteral("D") + QString::number(key - Qt::Key_0);
    }
    if (key >= Qt::Key_F1 && key < Qt::Key_F1 + kLastFunctionKey) {
        return QStringLiteral("F") + QString::number(key - Qt::Key_F1 + 1);
    }
    for (const KeyName& entry : kNamedKeys) {
        if (entry.Key == key) {
            return QString::fromLatin1(entry.Name);
        }
    }
    return {};
}

std::optional<Qt::KeyboardModifier> ModifierNamed(const QString& name)
{
    const auto find = [&name](const auto& table) -> std::optional<Qt::KeyboardModifier> {
        for (const ModifierName& entry : table) {
            if (name.compare(QLatin1String(entry.Name), Qt::CaseInsensitive) == 0) {
                return entry.Modifier;
            }
        }
        return std::nullopt;
    };
    if (const std::optional<Qt::KeyboardModifier> modifier = find(kModifierNames)) {
        return modifier;
    }
    return find(kOtherModifierNames);
}

// The text in the key list's form, or none.
std::optional<QKeyCombination> ReadListForm(const QString& text)
{
    const QStringList parts = text.split(u'+');
    Qt::KeyboardModifiers modifiers;
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        const std::optional<Qt::KeyboardModifier> modifier = ModifierNamed(parts.at(i).trimmed());
        if (!modifier) {
            return std::nullopt;
        }
        modifiers |= *modifier;
    }
    const auto found = KeysByName().constFind(parts.last().trimmed().toLower());
    if (found == KeysByName().constEnd()) {
        return std::nullopt;
    }
    Qt::Key key = *found;
    // The toolkit reports Tab pressed with Shift as a key of its own.
    if (key == Qt::Key_Tab && modifiers.testFlag(Qt::ShiftModifier)) {
        key = Qt::Key_Backtab;
    }
    return QKeyCombination(modifiers, key);
}

// The toolkit's portable text, or none.
std::optional<QKeyCombination> ReadPortableForm(const QString& text)
{
    const QKeySequence sequence = QKeySequence::fromString(text, QKeySequence::PortableText);
    if (sequence.count() != 1 || sequence[0].key() == Qt::Key_unknown) {
        return std::nullopt;
    }
    return QKeyCombination(sequence[0].keyboardModifiers() & KeyGestureText::kModifiers, sequence[0].key());
}

} // namespace

QString KeyGestureText::Write(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    modifiers &= kModifiers;
    // Tab with Shift comes as its own key; it is the Tab key of the list with Shift held.
    const QString name
        = key == Qt::Key_Backtab && modifiers.testFlag(Qt::ShiftModifier) ? QStringLiteral("Tab") : NameOf(key);
    if (name.isEmpty()) {
        return {};
    }
    QString text;
    for (const ModifierName& entry : kModifierNames) {
        if (modifiers.testFlag(entry.Modifier)) {
            text += QLatin1String(entry.Name) + QLatin1Char('+');
        }
    }
    return text + name;
}

std::optional<QKeyCombination> KeyGestureText::Read(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    if (std::optional<QKeyCombination> listed = ReadListForm(trimmed)) {
        return listed;
    }
    return ReadPortableForm(trimmed);
}

} // namespace qv
