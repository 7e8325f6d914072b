#include "behaviours/ShortcutRecorder.h"

#include "QmlFixture.h"
#include "services/ManualBlockService.h"

#include <QKeyEvent>
#include <QMetaEnum>
#include <QSet>
#include <gtest/gtest.h>
#include <map>

namespace qv {
namespace {

// Every key the recorder takes, with its stored name. The names are those of the settings file's key list.
std::map<Qt::Key, QString> StorableKeys()
{
    std::map<Qt::Key, QString> keys;
    for (int i = 0; i < 26; ++i) {
        keys[static_cast<Qt::Key>(Qt::Key_A + i)] = QString(QChar(u'A' + i));
    }
    for (int i = 0; i <= 9; ++i) {
        keys[static_cast<Qt::Key>(Qt::Key_0 + i)] = QStringLiteral("D") + QString::number(i);
    }
    for (int i = 1; i <= 24; ++i) {
        keys[static_cast<Qt::Key>(Qt::Key_F1 + i - 1)] = QStringLiteral("F") + QString::number(i);
    }
    const std::pair<Qt::Key, const char*> named[] = { { Qt::Key_Backspace, "Back" }, { Qt::Key_Tab, "Tab" },
        { Qt::Key_Clear, "Clear" }, { Qt::Key_Return, "Return" }, { Qt::Key_Enter, "Enter" },
        { Qt::Key_Pause, "Pause" }, { Qt::Key_CapsLock, "CapsLock" }, { Qt::Key_Space, "Space" },
        { Qt::Key_PageUp, "PageUp" }, { Qt::Key_PageDown, "PageDown" }, { Qt::Key_End, "End" },
        { Qt::Key_Home, "Home" }, { Qt::Key_Left, "Left" }, { Qt::Key_Up, "Up" }, { Qt::Key_Right, "Right" },
        { Qt::Key_Down, "Down" }, { Qt::Key_Select, "Select" }, { Qt::Key_Execute, "Execute" },
        { Qt::Key_Print, "PrintScreen" }, { Qt::Key_Insert, "Insert" }, { Qt::Key_Delete, "Delete" },
        { Qt::Key_Help, "Help" }, { Qt::Key_Menu, "Apps" }, { Qt::Key_Sleep, "Sleep" },
        { Qt::Key_Asterisk, "Multiply" }, { Qt::Key_Plus, "Add" }, { Qt::Key_NumLock, "NumLock" },
        { Qt::Key_ScrollLock, "Scroll" }, { Qt::Key_Back, "BrowserBack" }, { Qt::Key_Forward, "BrowserForward" },
        { Qt::Key_Refresh, "BrowserRefresh" }, { Qt::Key_Stop, "BrowserStop" }, { Qt::Key_Search, "BrowserSearch" },
        { Qt::Key_Favorites, "BrowserFavorites" }, { Qt::Key_HomePage, "BrowserHome" },
        { Qt::Key_VolumeMute, "VolumeMute" }, { Qt::Key_VolumeDown, "VolumeDown" }, { Qt::Key_VolumeUp, "VolumeUp" },
        { Qt::Key_MediaNext, "MediaNextTrack" }, { Qt::Key_MediaPrevious, "MediaPreviousTrack" },
        { Qt::Key_MediaStop, "MediaStop" }, { Qt::Key_MediaTogglePlayPause, "MediaPlayPause" },
        { Qt::Key_LaunchMail, "LaunchMail" }, { Qt::Key_LaunchMedia, "SelectMedia" },
        { Qt::Key_Launch0, "LaunchApplication1" }, { Qt::Key_Launch1, "LaunchApplication2" },
        { Qt::Key_Semicolon, "OemSemicolon" }, { Qt::Key_Equal, "OemPlus" }, { Qt::Key_Comma, "OemComma" },
        { Qt::Key_Minus, "OemMinus" }, { Qt::Key_Period, "OemPeriod" }, { Qt::Key_Slash, "OemQuestion" },
        { Qt::Key_QuoteLeft, "OemTilde" }, { Qt::Key_BracketLeft, "OemOpenBrackets" }, { Qt::Key_Backslash, "OemPipe" },
        { Qt::Key_BracketRight, "OemCloseBrackets" }, { Qt::Key_Apostrophe, "OemQuotes" },
        { Qt::Key_Less, "OemBackslash" }, { Qt::Key_Play, "Play" }, { Qt::Key_Zoom, "Zoom" },
        { Qt::Key_Cancel, "Cancel" } };
    for (const auto& [key, name] : named) {
        keys[key] = QString::fromLatin1(name);
    }
    return keys;
}

// The held modifiers as they are written, in the order Ctrl, Shift, Alt, Cmd.
QString Written(Qt::KeyboardModifiers modifiers)
{
    QString text;
    for (const auto& [modifier, name] :
        { std::pair { Qt::ControlModifier, "Ctrl+" }, std::pair { Qt::ShiftModifier, "Shift+" },
            std::pair { Qt::AltModifier, "Alt+" }, std::pair { Qt::MetaModifier, "Cmd+" } }) {
        if (modifiers.testFlag(modifier)) {
            text += QLatin1String(name);
        }
    }
    return text;
}

class ShortcutRecorderTest : public test::QmlFixture {
protected:
    ShortcutRecorderTest()
    {
        target.setParentItem(window.contentItem());
        recorder.setTarget(&target);
        QObject::connect(&recorder, &ShortcutRecorder::recorded, [this](const QString& text) { recorded = text; });
    }

    // Records one press; the text recorded, or none.
    std::optional<QString> Record(Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        recorded.reset();
        recorder.start();
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QCoreApplication::sendEvent(&window, &press);
        return recorded;
    }

    QQuickItem target;
    ShortcutRecorder recorder;
    std::optional<QString> recorded;
};

// Every key the toolkit names, with every set of the four modifiers, with and without the keypad flag:
// the recorder either stores a text that reads back as exactly that key and those modifiers, or
// refuses the key, says so and goes on recording. Escape and the modifiers alone are left out (they
// cancel and wait).
TEST_F(ShortcutRecorderTest, EveryRecordedKeyReadsBackAsTheSameKeyAndModifiers)
{
    const std::map<Qt::Key, QString> storable = StorableKeys();
    const QMetaEnum keys = QMetaEnum::fromType<Qt::Key>();
    QStringList wrong;
    QSet<int> accepted;
    for (int i = 0; i < keys.keyCount(); ++i) {
        const auto key = static_cast<Qt::Key>(keys.value(i));
        if (key == Qt::Key_Escape || ManualBlockService::IsModifierKey(key)) {
            continue;
        }
        for (int bits = 0; bits < 32; ++bits) {
            Qt::KeyboardModifiers modifiers;
            modifiers.setFlag(Qt::ControlModifier, (bits & 1) != 0);
            modifiers.setFlag(Qt::ShiftModifier, (bits & 2) != 0);
            modifiers.setFlag(Qt::AltModifier, (bits & 4) != 0);
            modifiers.setFlag(Qt::MetaModifier, (bits & 8) != 0);
            modifiers.setFlag(Qt::KeypadModifier, (bits & 16) != 0);
            const QString what = QString::fromLatin1(keys.key(i)) + QLatin1Char('/') + QString::number(bits);
            const std::optional<QString> text = Record(key, modifiers);
            if (!text) {
                if (!recorder.recording() || recorder.property("message").toString().isEmpty()) {
                    wrong << what + QStringLiteral(" refused without a word");
                }
                recorder.stop();
                continue;
            }
            accepted.insert(key);
            const std::optional<QKeyCombination> read = ManualBlockService::ParseGesture(*text);
            if (!read || read->key() != key || read->keyboardModifiers() != (modifiers & ~Qt::KeypadModifier)) {
                wrong << what + QStringLiteral(" stored as ") + *text + QStringLiteral(", which reads back otherwise");
                continue;
            }
            // The stored form: modifiers in their order, then the key list's name.
            const auto name = storable.find(key);
            const QString expected = key == Qt::Key_Backtab ? Written(modifiers) + QStringLiteral("Tab")
                : name == storable.end()                    ? QString()
                                                            : Written(modifiers) + name->second;
            if (*text != expected) {
                wrong << what + QStringLiteral(" stored as ") + *text + QStringLiteral(" instead of ") + expected;
            }
            if (recorder.recording() || !recorder.property("message").toString().isEmpty()) {
                wrong << what + QStringLiteral(" left the recorder recording or with a message");
            }
        }
    }
    EXPECT_TRUE(wrong.isEmpty()) << wrong.size()
                                 << " wrong, the first: " << wrong.mid(0, 20).join(QStringLiteral("; ")).toStdString();
    // Every key of the list is taken (Tab with Shift comes as Backtab, which is taken as Shift+Tab).
    for (const auto& [key, name] : storable) {
        EXPECT_TRUE(accepted.contains(key)) << name.toStdString();
    }
    EXPECT_TRUE(accepted.contains(Qt::Key_Backtab));
    EXPECT_EQ(accepted.size(), static_cast<qsizetype>(storable.size()) + 1) << "a key outside the list was taken";
}

TEST_F(ShortcutRecorderTest, AKeyThatCannotBeStoredIsRefusedWithAMessageAndRecordingGoesOn)
{
    for (const Qt::Key key : { Qt::Key_Dead_Circumflex, Qt::Key_Multi_key, Qt::Key_mu, Qt::Key_ydiaeresis,
             Qt::Key_nobreakspace, Qt::Key_Exclam }) {
        EXPECT_FALSE(Record(key, Qt::ControlModifier).has_value()) << key;
        EXPECT_TRUE(recorder.recording());
        EXPECT_EQ(recorder.property("message").toString(),
            QStringLiteral("That key can't be used for a shortcut. Try another."));
        // The next key that can be stored is taken and the message goes.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_1, Qt::AltModifier);
        QCoreApplication::sendEvent(&window, &press);
        EXPECT_EQ(recorded, QStringLiteral("Alt+D1"));
        EXPECT_FALSE(recorder.recording());
        EXPECT_EQ(recorder.property("message").toString(), QString());
    }
}

} // namespace
} // namespace qv
