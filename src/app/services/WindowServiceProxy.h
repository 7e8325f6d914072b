#pragma once

#include "services/IWindowService.h"

#include <functional>
#include <memory>

namespace qv {

// Stands in for a window service of the user interface module until it is first used: the first call
// makes the real service (which loads the module) and every call goes on to it. A failure to make it
// propagates to the caller and the next call tries again. UI thread only.
class WindowServiceProxy final : public IWindowService {
public:
    using Factory = std::function<std::unique_ptr<IWindowService>()>;

    explicit WindowServiceProxy(Factory make);
    ~WindowServiceProxy() override;

    bool ShowPrompt(std::shared_ptr<IGuardPrompt> prompt) override;
    void ConfirmLoosen(const QString& title, const QString& body, std::function<void(bool)> done) override;
    void ConfirmBlock(int minutes, std::function<void(bool)> done) override;
    void Confirm(
        const QString& title, const QString& body, const QString& confirmText, std::function<void(bool)> done) override;
    void SupportPrompt(std::function<void(SupportPromptAnswer)> done) override;
    void PreparePrompts() override;

    // The real service once it has been made, else null.
    IWindowService* IfMade() const { return m_target.get(); }

private:
    IWindowService& Target();

    Factory m_make;
    std::unique_ptr<IWindowService> m_target;
};

} // namespace qv
