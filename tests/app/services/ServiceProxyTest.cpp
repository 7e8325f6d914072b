#include "services/ToastServiceProxy.h"
#include "services/WindowServiceProxy.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

using namespace qv;

namespace {

// Records what reached it.
class RecordingWindows final : public IWindowService {
public:
    explicit RecordingWindows(std::vector<QString>& calls)
        : m_calls(calls)
    {
    }
    bool ShowPrompt(std::shared_ptr<IGuardPrompt>) override
    {
        m_calls.push_back(QStringLiteral("prompt"));
        return true;
    }
    void ConfirmLoosen(const QString& title, const QString&, std::function<void(bool)> done) override
    {
        m_calls.push_back(QStringLiteral("loosen ") + title);
        done(true);
    }
    void ConfirmBlock(int minutes, std::function<void(bool)> done) override
    {
        m_calls.push_back(QStringLiteral("block %1").arg(minutes));
        done(false);
    }
    void Confirm(const QString&, const QString&, const QString& confirmText, std::function<void(bool)> done) override
    {
        m_calls.push_back(QStringLiteral("confirm ") + confirmText);
        done(true);
    }
    void SupportPrompt(std::function<void(SupportPromptAnswer)> done) override
    {
        m_calls.push_back(QStringLiteral("support"));
        done(SupportPromptAnswer::Donate);
    }
    void PreparePrompts() override { m_calls.push_back(QStringLiteral("prepare")); }

private:
    std::vector<QString>& m_calls;
};

class RecordingToasts final : public IToastService {
public:
    explicit RecordingToasts(std::vector<QString>& calls)
        : m_calls(calls)
    {
    }
    void Show(const QString& title, const QString&, const QString&, std::optional<std::chrono::milliseconds>) override
    {
        m_calls.push_back(QStringLiteral("show ") + title);
    }
    void CloseCurrent() override { m_calls.push_back(QStringLiteral("close")); }

private:
    std::vector<QString>& m_calls;
};

TEST(ServiceProxyTest, TheWindowsAreMadeAtTheFirstCallAndEveryCallGoesOnToThem)
{
    std::vector<QString> calls;
    int made = 0;
    WindowServiceProxy proxy([&] {
        ++made;
        return std::make_unique<RecordingWindows>(calls);
    });
    EXPECT_EQ(made, 0);
    EXPECT_EQ(proxy.IfMade(), nullptr);

    std::vector<QString> answers;
    proxy.ConfirmLoosen(QStringLiteral("Quit?"), QString(), [&](bool yes) { answers.push_back(yes ? "yes" : "no"); });
    proxy.ConfirmBlock(25, [&](bool yes) { answers.push_back(yes ? "yes" : "no"); });
    proxy.Confirm(
        QString(), QString(), QStringLiteral("Delete"), [&](bool yes) { answers.push_back(yes ? "yes" : "no"); });
    proxy.SupportPrompt([&](SupportPromptAnswer answer) {
        answers.push_back(answer == SupportPromptAnswer::Donate ? "donate" : "other");
    });
    proxy.PreparePrompts();
    EXPECT_TRUE(proxy.ShowPrompt(nullptr));

    EXPECT_EQ(made, 1);
    EXPECT_NE(proxy.IfMade(), nullptr);
    EXPECT_EQ(
        calls, (std::vector<QString> { "loosen Quit?", "block 25", "confirm Delete", "support", "prepare", "prompt" }));
    EXPECT_EQ(answers, (std::vector<QString> { "yes", "no", "yes", "donate" }));
}

TEST(ServiceProxyTest, AFailureToMakeTheServiceReachesTheCallerAndTheNextCallTriesAgain)
{
    std::vector<QString> calls;
    int attempts = 0;
    WindowServiceProxy windows([&]() -> std::unique_ptr<IWindowService> {
        if (++attempts == 1) {
            throw std::runtime_error("the user interface module could not be loaded");
        }
        return std::make_unique<RecordingWindows>(calls);
    });
    bool answered = false;
    EXPECT_THROW(windows.ConfirmBlock(5, [&](bool) { answered = true; }), std::runtime_error);
    EXPECT_FALSE(answered);
    EXPECT_EQ(windows.IfMade(), nullptr);
    windows.ConfirmBlock(5, [&](bool) { answered = true; });
    EXPECT_TRUE(answered);
    EXPECT_EQ(attempts, 2);

    int toastAttempts = 0;
    ToastServiceProxy toasts([&]() -> std::unique_ptr<IToastService> {
        if (++toastAttempts == 1) {
            throw std::runtime_error("the user interface module could not be loaded");
        }
        return std::make_unique<RecordingToasts>(calls);
    });
    EXPECT_THROW(toasts.Show(QStringLiteral("first"), QString(), QString()), std::runtime_error);
    toasts.Show(QStringLiteral("second"), QString(), QString());
    EXPECT_EQ(toastAttempts, 2);
    EXPECT_EQ(calls.back(), QStringLiteral("show second"));
}

TEST(ServiceProxyTest, ClosingAToastBeforeTheFirstMakesNothing)
{
    std::vector<QString> calls;
    int made = 0;
    ToastServiceProxy proxy([&] {
        ++made;
        return std::make_unique<RecordingToasts>(calls);
    });
    proxy.CloseCurrent();
    EXPECT_EQ(made, 0);
    proxy.Show(QStringLiteral("Your data was moved"), QString(), QString());
    proxy.CloseCurrent();
    EXPECT_EQ(made, 1);
    EXPECT_EQ(calls, (std::vector<QString> { "show Your data was moved", "close" }));
}

} // namespace
