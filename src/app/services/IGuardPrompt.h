#pragma once

#include "common/Event.h"
#include "guard/RuleEnums.h"
#include "services/GuardPromptSetup.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace qv {

// What the openers of a full-screen prompt (the alert presenter, the manual block) and the window
// service hold of its view model. The concrete prompt view model implements it. UI thread only.
//
// Contract: the prompt calls its answer callback at most once, and raises CloseRequested right after
// it; RequestClose raises CloseRequested without an answer. A window showing the prompt closes on
// CloseRequested.
class IGuardPrompt {
public:
    virtual ~IGuardPrompt() = default;

    // The setup's prompt id, under which the window service keeps one window.
    virtual std::int64_t GroupId() const = 0;
    // Asks the window to close without an answer.
    virtual void RequestClose() = 0;

    Event<> CloseRequested;

protected:
    IGuardPrompt() = default;
};

// Makes the prompt view model for a setup, with the callback that receives its one answer.
using GuardPromptFactory
    = std::function<std::shared_ptr<IGuardPrompt>(const GuardPromptSetup& setup, std::function<void(PromptAnswer)>)>;

} // namespace qv
