#pragma once

#include "services/IGuardPrompt.h"
#include "services/SupportPromptAnswer.h"

#include <QString>
#include <functional>
#include <memory>

namespace qv {

// Opens the full-screen prompt windows and the program's dialogs and hands back their answers. UI
// thread only; every dialog's answer arrives through its callback, exactly once, on the UI thread.
class IWindowService {
public:
    virtual ~IWindowService() = default;

    // Opens a full-screen prompt window over the monitor of the prompt's target window, with mirrors on
    // the other monitors. False, and nothing shown, when a window for the same prompt id is open.
    virtual bool ShowPrompt(std::shared_ptr<IGuardPrompt> prompt) = 0;
    // The confession dialog: the user waits the loosen delay, then types a sentence. True when confirmed.
    virtual void ConfirmLoosen(const QString& title, const QString& body, std::function<void(bool)> done) = 0;
    // The manual block's confirmation for a block of that many minutes. True when confirmed.
    virtual void ConfirmBlock(int minutes, std::function<void(bool)> done) = 0;
    // A plain confirmation with the given texts. True when confirmed.
    virtual void Confirm(
        const QString& title, const QString& body, const QString& confirmText, std::function<void(bool)> done)
        = 0;
    // The support prompt window.
    virtual void SupportPrompt(std::function<void(SupportPromptAnswer)> done) = 0;
    // A full-screen prompt may come soon: gets its windows ready ahead of it, so that showing it costs
    // little. What was made is let go again a while after the last call. Nothing by default.
    virtual void PreparePrompts() { }

protected:
    IWindowService() = default;
    IWindowService(const IWindowService&) = default;
    IWindowService& operator=(const IWindowService&) = default;
};

} // namespace qv
