#pragma once

#include "interventions/CoordinatorWiring.h"

#include <QString>
#include <memory>

namespace qv {

class AlertPresenter;
class FocusContent;
class GuardEngine;
class IAlertLog;
class IUiDispatcher;
class Messenger;
struct OveruseWarning;
struct RestrictBlock;

// Turns the rule engine's warnings and blocks into alert requests for the presenter, carries the
// user's answers and the retries back to the engine, logs shown alerts, and passes the engine's stats
// changes on as StatsChangedMessage. The engine raises its events on the sampling thread; each handler
// only posts its work to the UI thread. Everything else runs on the UI thread.
class InterventionCoordinator {
public:
    // Everything given must outlive the coordinator; jobs posted before it was destroyed do nothing.
    InterventionCoordinator(GuardEngine& engine, IUiDispatcher& dispatcher, FocusContent& focus,
        AlertPresenter& presenter, Messenger& messenger, IAlertLog& alertLog);
    ~InterventionCoordinator();

    InterventionCoordinator(const InterventionCoordinator&) = delete;
    InterventionCoordinator& operator=(const InterventionCoordinator&) = delete;

    // Removes the handlers; jobs already posted then do nothing. Idempotent.
    void Dispose();

    // The body of a rule's toast: "Next up: " and the first open to-do, else a random goal, else a
    // random quote (saved, or built in when the saved list is empty), else nothing.
    static QString ToastBody(FocusContent& focus);

private:
    void ShowOveruse(const OveruseWarning& warning);
    void ShowRestrict(const RestrictBlock& block);
    void Post(std::function<void(InterventionCoordinator&)> job);

    GuardEngine& m_engine;
    IUiDispatcher& m_dispatcher;
    FocusContent& m_focus;
    AlertPresenter& m_presenter;
    Messenger& m_messenger;
    IAlertLog& m_alertLog;
    std::shared_ptr<InterventionCoordinator*> m_self = std::make_shared<InterventionCoordinator*>(this);
    CoordinatorWiring m_wiring;
};

} // namespace qv
