#pragma once

#include "alerts/AlertRequest.h"
#include "alerts/IAlertSurface.h"
#include "clashes/AlertArbiter.h"
#include "common/ActivitySample.h"
#include "common/Event.h"
#include "common/Subscription.h"
#include "services/IGuardPrompt.h"

#include <chrono>
#include <cstdint>
#include <memory>

namespace qv {

class IClock;
class IToastService;
class IWindowService;

// Shows what the alert arbiter decides: a merged notice as a 12-second toast, a merged warning or block
// as a full-screen prompt window. Every coordinator hands its requests to Raise; after each sample's
// handlers ran (SampleHandled) the arbiter is flushed, which puts the live alert on screen. Keeps the
// page shown last, so that a newer page replaces it and a page closed without an answer takes the
// live alert down. UI thread only.
class AlertPresenter : public IAlertSurface {
public:
    static constexpr std::chrono::milliseconds kNoticeDuration { 12'000 };

    // makePrompt builds the prompt view model of a page. The services, the event and the clock must
    // outlive the presenter.
    AlertPresenter(IWindowService& windows, IToastService& toasts, GuardPromptFactory makePrompt,
        Event<const ActivitySample&>& sampleHandled, const IClock& clock);
    ~AlertPresenter() override;

    AlertPresenter(const AlertPresenter&) = delete;
    AlertPresenter& operator=(const AlertPresenter&) = delete;

    // Hands the request to the arbiter and returns its code (AlertArbiter::Outcome); a request the
    // arbiter cannot take now is told at once that it was not shown (0 s), so its owner asks again.
    virtual int Raise(std::shared_ptr<const AlertRequest> request);
    virtual void Flush();
    virtual void Withdraw();
    virtual void StepAway();

    bool ShowNotice(const MergedAlert& alert) override;
    bool ShowPage(const MergedAlert& alert) override;
    void Clear() override;

    // Forgets the current page when it is this prompt; whether it was.
    bool Unlatch(const IGuardPrompt* prompt);
    // Stops flushing after the samples. Idempotent.
    void Dispose();

    // For inspection.
    const IGuardPrompt* CurrentPage() const { return m_currentPage.get(); }
    bool HasLive() const { return m_arbiter.HasLive(); }

private:
    bool OpenPage(const MergedAlert& alert);

    IWindowService& m_windows;
    IToastService& m_toasts;
    const GuardPromptFactory m_makePrompt;
    AlertArbiter m_arbiter;
    std::shared_ptr<IGuardPrompt> m_currentPage;
    std::int64_t m_nextPromptId = GuardPromptSetup::kFirstAlertPageId;
    // Held weakly by the callbacks given to prompts, which may outlive the presenter.
    std::shared_ptr<AlertPresenter*> m_self = std::make_shared<AlertPresenter*>(this);
    Subscription m_sampleHandled;
};

} // namespace qv
