#pragma once

#include "alerts/IAlertLog.h"
#include "services/IGuardPrompt.h"
#include "services/IToastService.h"
#include "services/IUiDispatcher.h"
#include "services/IWindowService.h"

#include <QString>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace qv::testing {

// A prompt that answers when told to, as the real one does: the callback first, then CloseRequested.
class FakePrompt final : public IGuardPrompt {
public:
    FakePrompt(GuardPromptSetup setup, std::function<void(PromptAnswer)> onAnswer)
        : Setup(std::move(setup))
        , m_onAnswer(std::move(onAnswer))
    {
    }

    std::int64_t GroupId() const override { return Setup.GroupId; }
    void RequestClose() override
    {
        ++CloseRequests;
        CloseRequested.raise();
    }

    void Answer(PromptAnswer answer)
    {
        if (m_answered) {
            return;
        }
        m_answered = true;
        m_onAnswer(answer);
        CloseRequested.raise();
    }

    const GuardPromptSetup Setup;
    int CloseRequests = 0;

private:
    std::function<void(PromptAnswer)> m_onAnswer;
    bool m_answered = false;
};

// Makes FakePrompts and keeps every one it made.
class FakePromptFactory {
public:
    GuardPromptFactory Factory()
    {
        return [this](const GuardPromptSetup& setup, std::function<void(PromptAnswer)> onAnswer) {
            auto prompt = std::make_shared<FakePrompt>(setup, std::move(onAnswer));
            Made.push_back(prompt);
            return prompt;
        };
    }

    std::vector<std::shared_ptr<FakePrompt>> Made;
};

// Records the prompts and dialogs asked for; the answers are set beforehand. A prompt window per
// prompt id, as the real service keeps them: closed when its prompt asks.
class FakeWindowService final : public IWindowService {
public:
    enum class PromptMode { Show, Refuse, Throw };

    bool ShowPrompt(std::shared_ptr<IGuardPrompt> prompt) override
    {
        Shown.push_back(prompt);
        if (Mode == PromptMode::Throw) {
            throw std::runtime_error("no screen");
        }
        if (Mode == PromptMode::Refuse) {
            return false;
        }
        return true;
    }
    void ConfirmLoosen(const QString& title, const QString& body, std::function<void(bool)> done) override
    {
        LoosenAsked.push_back(title + QLatin1Char('|') + body);
        done(ConfirmAnswer);
    }
    void ConfirmBlock(int minutes, std::function<void(bool)> done) override
    {
        BlockAsked.push_back(minutes);
        if (HoldBlockAnswer) {
            PendingBlockAnswer = std::move(done);
            return;
        }
        done(ConfirmAnswer);
    }
    void Confirm(const QString& title, const QString& /*body*/, const QString& /*confirmText*/,
        std::function<void(bool)> done) override
    {
        LoosenAsked.push_back(title);
        done(ConfirmAnswer);
    }
    void SupportPrompt(std::function<void(SupportPromptAnswer)> done) override
    {
        done(SupportPromptAnswer::RemindLater);
    }

    PromptMode Mode = PromptMode::Show;
    bool ConfirmAnswer = true;
    bool HoldBlockAnswer = false;
    std::function<void(bool)> PendingBlockAnswer;
    std::vector<std::shared_ptr<IGuardPrompt>> Shown;
    std::vector<int> BlockAsked;
    std::vector<QString> LoosenAsked;
};

class FakeToastService final : public IToastService {
public:
    struct Toast {
        QString Title;
        QString Detail;
        QString Body;
        std::optional<std::chrono::milliseconds> Duration;
    };

    void Show(const QString& title, const QString& detail, const QString& body,
        std::optional<std::chrono::milliseconds> duration = std::nullopt) override
    {
        Toasts.push_back({ title, detail, body, duration });
    }
    void CloseCurrent() override { ++Closed; }

    std::vector<Toast> Toasts;
    int Closed = 0;
};

class FakeAlertLog final : public IAlertLog {
public:
    struct Entry {
        AlertKind Kind;
        QString Source;
        QString Message;
        bool operator==(const Entry&) const = default;
    };

    void Record(AlertKind kind, const QString& source, const QString& message) override
    {
        Entries.push_back({ kind, source, message });
    }

    std::vector<Entry> Entries;
};

// Keeps posted jobs until RunAll, so a test sees what runs on the sampling thread and what later.
class QueueDispatcher final : public IUiDispatcher {
public:
    void Post(std::function<void()> action) override { Jobs.push_back(std::move(action)); }
    void RunAll()
    {
        while (!Jobs.empty()) {
            auto job = std::move(Jobs.front());
            Jobs.pop_front();
            job();
        }
    }

    std::deque<std::function<void()>> Jobs;
};

} // namespace qv::testing
