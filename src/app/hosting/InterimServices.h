#pragma once

// Stand-ins for services that later work completes: each keeps the program running and safe until
// its real implementation is wired into the composition root in its place.

#include "services/IWindowService.h"

#include <memory>

namespace qv {

// Stand-in for the dialogs until they exist (the prompt windows are opened by WindowService, which
// hands the dialogs here; its own ShowPrompt opens nothing): every confirmation answers "not confirmed" (so
// quitting never skips the protection it stands for and nothing is started unasked) and the support
// prompt answers "remind later" (it comes back in 15 days).
class InterimWindowService final : public IWindowService {
public:
    bool ShowPrompt(std::shared_ptr<IGuardPrompt> prompt) override;
    void ConfirmLoosen(const QString& title, const QString& body, std::function<void(bool)> done) override;
    void ConfirmBlock(int minutes, std::function<void(bool)> done) override;
    void Confirm(
        const QString& title, const QString& body, const QString& confirmText, std::function<void(bool)> done) override;
    void SupportPrompt(std::function<void(SupportPromptAnswer)> done) override;
};

} // namespace qv
