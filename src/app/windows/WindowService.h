#pragma once

#include "services/IWindowService.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>

class QQmlEngine;

namespace qv {

class GuardPromptWindow;
class IUiDispatcher;
class MirrorSet;

// Opens the full-screen prompt windows: one per prompt id, over the monitor of the window that was
// in front, a mirror on every other monitor kept in step on each tick of the prompt, and the keyboard
// focus pulled to it. The dialogs are shown by `dialogs`. UI thread only.
class WindowService final : public QObject, public IWindowService {
    Q_OBJECT

public:
    // A while after the last prompt window has closed (and none opened since), the memory it used is
    // given back.
    static constexpr int kReleaseMemoryDelayMs = 3000;

    // engine: the program's QML engine, made on first use. dialogs: shows the confirmations and the
    // support prompt. releaseMemory: run kReleaseMemoryDelayMs after the last prompt window closed.
    // Everything given must outlive the service.
    WindowService(std::function<QQmlEngine&()> engine, IUiDispatcher& dispatcher, IWindowService& dialogs,
        std::function<void()> releaseMemory = {});
    // Closes every prompt still open, as the program does: each logs that it closed without an answer.
    ~WindowService() override;

    // False for a prompt whose id is already on screen: its focus panel is released and nothing shows.
    // Throws std::invalid_argument for a prompt that is not a prompt view model; a failure while
    // opening closes what was opened, releases the focus panel and propagates.
    bool ShowPrompt(std::shared_ptr<IGuardPrompt> prompt) override;
    void ConfirmLoosen(const QString& title, const QString& body, std::function<void(bool)> done) override;
    void ConfirmBlock(int minutes, std::function<void(bool)> done) override;
    void Confirm(
        const QString& title, const QString& body, const QString& confirmText, std::function<void(bool)> done) override;
    void SupportPrompt(std::function<void(SupportPromptAnswer)> done) override;

    // The prompt window open for the id, or null.
    GuardPromptWindow* PromptWindow(std::int64_t groupId) const;
    // The mirrors of the prompt open for the id, or null.
    MirrorSet* Mirrors(std::int64_t groupId) const;

private:
    struct Open {
        QPointer<GuardPromptWindow> Window;
        std::shared_ptr<MirrorSet> Mirrors;
    };

    void Forget(std::int64_t groupId, GuardPromptWindow* window);

    std::function<QQmlEngine&()> m_engine;
    IUiDispatcher& m_dispatcher;
    IWindowService& m_dialogs;
    QHash<std::int64_t, Open> m_open;
    QTimer m_releaseTimer;
};

} // namespace qv
