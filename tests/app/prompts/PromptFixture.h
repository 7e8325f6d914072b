#pragma once

#include "app/services/ServicesFixture.h"
#include "app/viewmodels/LogCapture.h"
#include "services/IBlockScreenPictures.h"
#include "services/IEmergencyBypassService.h"
#include "services/IUiDispatcher.h"
#include "storage/FocusContent.h"
#include "viewmodels/LimitPromptViewModel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QThreadPool>
#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace qv::testing {

// The day's emergency bypasses, set by hand; counts what was spent.
class FakeBypass final : public IEmergencyBypassService {
public:
    int Remaining() override { return Enabled ? Left : 0; }
    bool CanBypass() override { return Enabled && Left > 0; }
    bool TryConsume() override
    {
        if (!CanBypass()) {
            return false;
        }
        --Left;
        ++Spent;
        return true;
    }

    bool Enabled = true;
    int Left = 1;
    int Spent = 0;
};

// A picture source that hands out one small image (or none) and counts the calls, from any thread.
class FakePictures final : public IBlockScreenPictures {
public:
    QImage LoadRandom(const std::optional<QString>& folder) override
    {
        ++Loads;
        {
            const std::lock_guard lock(m_mutex);
            LastFolder = folder;
        }
        if (!Gives) {
            return {};
        }
        QImage image(64, 40, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        return image;
    }
    PicturePreview LoadBuiltInPreview() override { return {}; }
    PicturePreview LoadFolderPreview(const QString&) override { return {}; }

    std::optional<QString> Folder()
    {
        const std::lock_guard lock(m_mutex);
        return LastFolder;
    }

    std::atomic<bool> Gives = true;
    std::atomic<int> Loads = 0;

private:
    std::mutex m_mutex; // guards LastFolder
    std::optional<QString> LastFolder;
};

// A dispatcher whose jobs wait until the test runs them; posted from any thread.
class ManualDispatcher final : public IUiDispatcher {
public:
    void Post(std::function<void()> action) override
    {
        const std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(action));
    }
    // Waits (up to 5 s) for a posted job and runs every job posted so far; false when none came.
    bool RunPosted()
    {
        QElapsedTimer waited;
        waited.start();
        for (;;) {
            std::deque<std::function<void()>> jobs;
            {
                const std::lock_guard lock(m_mutex);
                jobs.swap(m_jobs);
            }
            if (!jobs.empty()) {
                for (auto& job : jobs) {
                    job();
                }
                return true;
            }
            if (waited.elapsed() > 5000) {
                return false;
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
    }

    std::size_t Pending()
    {
        const std::lock_guard lock(m_mutex);
        return m_jobs.size();
    }

private:
    std::mutex m_mutex; // guards m_jobs
    std::deque<std::function<void()>> m_jobs;
};

// A prompt's services over a fresh database, a log file, and the prompts made, which record their
// answers.
class PromptFixture : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        m_content = std::make_unique<FocusContent>(Db());
        Dispatcher = std::make_shared<ManualDispatcher>();
    }
    void TearDown() override
    {
        // Picture loads still running use the fakes below.
        QThreadPool::globalInstance()->waitForDone();
        m_prompts.clear();
        m_content.reset();
        ServicesFixture::TearDown();
    }

    static GuardPromptSetup Setup(
        int staySec, bool closesItself, bool sentence = false, bool shake = false, SnoozeOffer snooze = {})
    {
        return GuardPromptSetup { .GroupId = -1005,
            .TargetWindowId = 0,
            .Reason = QStringLiteral("Time is up"),
            .Snooze = snooze,
            .StaySec = staySec,
            .SentenceRequired = sentence,
            .ClosesItself = closesItself,
            .ReasonDetail = QStringLiteral("You used 30 min of Games today"),
            .ShakeAllowed = shake };
    }

    LimitPromptViewModel& Make(const GuardPromptSetup& setup)
    {
        m_prompts.push_back(std::make_unique<LimitPromptViewModel>(
            setup, Content(), Pictures, Settings(), Bypass, Clock(),
            [this](PromptAnswer answer) {
                Answers.push_back(answer);
                if (ThrowOnAnswer) {
                    throw std::runtime_error("the engine is gone");
                }
            },
            Dispatcher));
        return *m_prompts.back();
    }

    // Moves the monotonic clock on and ticks the prompt.
    static void Wait(LimitPromptViewModel& prompt, ManualClock& clock, int ms)
    {
        clock.setTimestampMs(clock.GetTimestampMs() + ms);
        prompt.Tick();
    }

    FocusContent& Content() { return *m_content; }

    FakeBypass Bypass;
    FakePictures Pictures;
    std::shared_ptr<ManualDispatcher> Dispatcher;
    std::vector<PromptAnswer> Answers;
    bool ThrowOnAnswer = false;
    test::LogCapture Logs;

private:
    std::unique_ptr<FocusContent> m_content;
    std::vector<std::unique_ptr<LimitPromptViewModel>> m_prompts;
};

} // namespace qv::testing
