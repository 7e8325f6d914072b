#pragma once

// Stand-ins for services that later work completes: each keeps the program running and safe until
// its real implementation is wired into the composition root in its place.

#include "services/IToastService.h"
#include "services/IWindowService.h"

#include <QPointer>
#include <memory>

class QLabel;

namespace qv {

class INotificationSound;

// Stand-in for the toast window: a small frameless window titled with the toast's title and showing
// its texts, closed after the duration; then the chime.
class InterimToastService final : public IToastService {
public:
    explicit InterimToastService(INotificationSound* sound);
    ~InterimToastService() override;

    void Show(const QString& title, const QString& detail, const QString& body,
        std::optional<std::chrono::milliseconds> duration = std::nullopt) override;
    void CloseCurrent() override;

private:
    INotificationSound* m_sound;
    QPointer<QLabel> m_current;
};

// Stand-in for the prompt view model until the prompt window exists: it never answers; asked to
// close, it tells its opener so.
class InterimPrompt final : public IGuardPrompt {
public:
    explicit InterimPrompt(std::int64_t groupId)
        : m_groupId(groupId)
    {
    }

    std::int64_t GroupId() const override { return m_groupId; }
    void RequestClose() override { CloseRequested.raise(); }

private:
    std::int64_t m_groupId;
};

// Stand-in for the window service until the prompt window and the dialogs exist: no prompt window
// opens (its opener is told so and asks again later), every confirmation answers "not confirmed" (so
// quitting never skips the protection it stands for and nothing is started unasked) and the support
// prompt answers "remind later" (it comes back in 15 days).
class InterimWindowService final : public IWindowService {
public:
    bool ShowPrompt(std::shared_ptr<IGuardPrompt> prompt) override;
    void ConfirmLoosen(const QString& title, const QString& body, std::function<void(bool)> done) override;
    void ConfirmBlock(int minutes, std::function<void(bool)> done) override;
    void Confirm(const QString& title, const QString& body, const QString& confirmText,
        std::function<void(bool)> done) override;
    void SupportPrompt(std::function<void(SupportPromptAnswer)> done) override;
};

} // namespace qv
