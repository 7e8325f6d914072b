#include "QmlFixture.h"
#include "behaviours/SpinCommand.h"
#include "behaviours/SubmitOnEnter.h"
#include "viewmodels/RelayCommand.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace qv {
namespace {

// A command that records its parameters and can be switched off.
struct Recorder {
    bool enabled = true;
    QVariantList calls;
    RelayCommand command { QStringLiteral("test command failed"), [this](const QVariant& p) { calls << p; },
        [this](const QVariant&) { return enabled; } };
};

class SpinCommandTest : public test::QmlFixture {
protected:
    void SetUp() override
    {
        spinner = make("Item { signal increaseRequested(); signal decreaseRequested() }");
        ASSERT_TRUE(spinner);
    }
    void spin(const char* signal) { QMetaObject::invokeMethod(spinner.get(), signal); }

    std::unique_ptr<QQuickItem> spinner;
    Recorder recorder;
};

TEST_F(SpinCommandTest, IncreasePassesPlusOneAndDecreaseMinusOne)
{
    SpinCommand::SetCommand(spinner.get(), &recorder.command);
    EXPECT_EQ(SpinCommand::Command(spinner.get()), &recorder.command);
    spin("increaseRequested");
    spin("decreaseRequested");
    EXPECT_EQ(recorder.calls, (QVariantList { 1, -1 }));
}

TEST_F(SpinCommandTest, ACommandThatCannotExecuteRunsNothing)
{
    SpinCommand::SetCommand(spinner.get(), &recorder.command);
    recorder.enabled = false;
    spin("increaseRequested");
    EXPECT_TRUE(recorder.calls.isEmpty());
}

TEST_F(SpinCommandTest, ReplacingTheCommandMovesTheSpins)
{
    Recorder other;
    SpinCommand::SetCommand(spinner.get(), &recorder.command);
    SpinCommand::SetCommand(spinner.get(), &other.command);
    spin("increaseRequested");
    SpinCommand::SetCommand(spinner.get(), nullptr);
    spin("increaseRequested");
    EXPECT_TRUE(recorder.calls.isEmpty());
    EXPECT_EQ(other.calls, QVariantList { 1 });
}

class SubmitOnEnterTest : public test::QmlFixture {
protected:
    void SetUp() override
    {
        box = make("TextEdit { width: 200; height: 50 }");
        ASSERT_TRUE(box);
        place(box.get());
        box->forceActiveFocus();
        SubmitOnEnter::SetCommand(box.get(), &recorder.command);
    }

    bool press(Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers, QStringLiteral("\r"));
        QCoreApplication::sendEvent(box.get(), &event);
        return event.isAccepted();
    }
    QString text() const { return box->property("text").toString(); }

    std::unique_ptr<QQuickItem> box;
    Recorder recorder;
};

TEST_F(SubmitOnEnterTest, EnterRunsTheCommandWithoutALineBreak)
{
    press(Qt::Key_Return, Qt::NoModifier);
    press(Qt::Key_Enter, Qt::KeypadModifier);
    press(Qt::Key_Return, Qt::ControlModifier);
    press(Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(recorder.calls.size(), 4);
    EXPECT_FALSE(recorder.calls.front().isValid()); // no parameter
    EXPECT_TRUE(text().isEmpty());
}

TEST_F(SubmitOnEnterTest, ShiftEnterAndADisabledCommandReachTheTextBox)
{
    press(Qt::Key_Return, Qt::ShiftModifier);
    recorder.enabled = false;
    press(Qt::Key_Return, Qt::NoModifier);
    EXPECT_TRUE(recorder.calls.isEmpty());
    EXPECT_EQ(text().count(QLatin1Char('\n')) + text().count(QChar(0x2029)), 2) << text().toStdString();
}

} // namespace
} // namespace qv
