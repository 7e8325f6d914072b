#pragma once

#include "InterventionFakes.h"
#include "app/services/ServicesFixture.h"
#include "common/Event.h"
#include "interventions/AlarmCoordinator.h"
#include "interventions/AlertPresenter.h"
#include "interventions/ContinuousUseCoordinator.h"
#include "interventions/DailyUsageTargetCoordinator.h"
#include "interventions/InterventionCoordinator.h"
#include "monitoring/SampleHandlerList.h"
#include "storage/FocusContent.h"

#include <memory>
#include <vector>

namespace qv::testing {

// A presenter that keeps the requests instead of showing them.
class CapturingPresenter final : public AlertPresenter {
public:
    using AlertPresenter::AlertPresenter;

    int Raise(std::shared_ptr<const AlertRequest> request) override
    {
        Requests.push_back(std::move(request));
        return 0;
    }
    void Withdraw() override { ++Withdrawn; }
    void StepAway() override { ++SteppedAway; }

    std::vector<std::shared_ptr<const AlertRequest>> Requests;
    int Withdrawn = 0;
    int SteppedAway = 0;
};

// The running engines and settings of ServicesFixture with the four coordinators over them, the
// monitoring host's per-sample handlers and its SampleHandled event, and fakes for the windows, toasts,
// prompts, alert log and UI dispatcher. The presenter is the real one unless Capture is asked for.
class CoordinatorFixture : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        m_focus = std::make_unique<FocusContent>(Db());
    }

    void TearDown() override
    {
        m_alarm.reset();
        m_daily.reset();
        m_session.reset();
        m_rules.reset();
        m_presenter.reset();
        m_focus.reset();
        ServicesFixture::TearDown();
    }

    // Builds the presenter and the coordinators; capture: a CapturingPresenter.
    void Wire(bool capture)
    {
        if (capture) {
            auto presenter
                = std::make_unique<CapturingPresenter>(Windows, Toasts, Prompts.Factory(), SampleHandled, Clock());
            m_capturing = presenter.get();
            m_presenter = std::move(presenter);
        } else {
            m_presenter = std::make_unique<AlertPresenter>(Windows, Toasts, Prompts.Factory(), SampleHandled, Clock());
        }
        m_rules = std::make_unique<InterventionCoordinator>(
            Engine(), Dispatcher, *m_focus, *m_presenter, Messages(), AlertLog);
        m_session = std::make_unique<ContinuousUseCoordinator>(
            SampleHandlers, ContinuousUse(), Engine(), *m_presenter, AlertLog);
        m_daily = std::make_unique<DailyUsageTargetCoordinator>(
            DailyTarget(), Engine(), SampleHandlers, Settings(), *m_presenter, AlertLog);
        m_alarm = std::make_unique<AlarmCoordinator>(
            Alarms(), SampleHandlers, Engine(), Settings(), *m_presenter, AlertLog);
        // The monitoring host's UI step: the per-sample handlers, then SampleHandled.
        Feed = [this](const ActivitySample& sample) {
            for (const auto& handler : SampleHandlers.Snapshot()) {
                handler(sample);
            }
            SampleHandled.raise(sample);
        };
    }

    void DisposeCoordinators()
    {
        m_rules->Dispose();
        m_session->Dispose();
        m_daily->Dispose();
        m_alarm->Dispose();
    }

    AlertPresenter& Presenter() { return *m_presenter; }
    CapturingPresenter& Captured() { return *m_capturing; }
    FocusContent& Focus() { return *m_focus; }

    FakeWindowService Windows;
    FakeToastService Toasts;
    FakePromptFactory Prompts;
    FakeAlertLog AlertLog;
    QueueDispatcher Dispatcher;
    SampleHandlerList SampleHandlers;
    Event<const ActivitySample&> SampleHandled;

private:
    std::unique_ptr<FocusContent> m_focus;
    std::unique_ptr<AlertPresenter> m_presenter;
    CapturingPresenter* m_capturing = nullptr;
    std::unique_ptr<InterventionCoordinator> m_rules;
    std::unique_ptr<ContinuousUseCoordinator> m_session;
    std::unique_ptr<DailyUsageTargetCoordinator> m_daily;
    std::unique_ptr<AlarmCoordinator> m_alarm;
};

} // namespace qv::testing
