#pragma once

#include "interventions/MonitorInfo.h"
#include "services/IWindowService.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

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
    // How long windows made ahead of a prompt are kept after the last PreparePrompts, by default.
    static constexpr int kKeepPreparedMs = 30'000;

    // engine: the program's QML engine, made on first use. dialogs: shows the confirmations and the
    // support prompt. releaseMemory: run kReleaseMemoryDelayMs after the last prompt window closed,
    // and after windows made ahead were let go. keepPreparedMs: how long windows made ahead are kept.
    // Everything given must outlive the service.
    WindowService(std::function<QQmlEngine&()> engine, IUiDispatcher& dispatcher, IWindowService& dialogs,
        std::function<void()> releaseMemory = {}, int keepPreparedMs = kKeepPreparedMs);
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
    // Makes an empty prompt window on every monitor, hidden, once the prompt's view is compiled (on the
    // engine's loader thread, when it is not yet): the next prompt takes them, the one over its monitor
    // as its own and the others as its mirrors. Nothing while a prompt is open. They are let go
    // kKeepPreparedMs after the last call, or when a prompt takes them; windows for monitors that went
    // or changed are made again. An error making them propagates, as does one of a later call when the
    // view's compiling ends.
    void PreparePrompts() override;

    // The prompt window open for the id, or null.
    GuardPromptWindow* PromptWindow(std::int64_t groupId) const;
    // The mirrors of the prompt open for the id, or null.
    MirrorSet* Mirrors(std::int64_t groupId) const;
    // The windows made ahead of the next prompt, one a monitor, in the order of the monitors.
    QList<GuardPromptWindow*> PreparedWindows() const;

private:
    struct Open {
        QPointer<GuardPromptWindow> Window;
        std::shared_ptr<MirrorSet> Mirrors;
    };

    // A window made ahead for a monitor, with its geometry then.
    struct Prepared {
        MonitorInfo Monitor;
        std::unique_ptr<GuardPromptWindow> Window;
    };
    using PreparedSet = std::vector<Prepared>;

    void Forget(std::int64_t groupId, GuardPromptWindow* window);
    void PrepareWindows();
    // Takes the window made ahead for the monitor out of the set; null when there is none.
    static std::unique_ptr<GuardPromptWindow> Take(PreparedSet& prepared, const MonitorInfo& monitor);

    std::function<QQmlEngine&()> m_engine;
    IUiDispatcher& m_dispatcher;
    IWindowService& m_dialogs;
    QHash<std::int64_t, Open> m_open;
    QTimer m_releaseTimer;
    PreparedSet m_prepared;
    QTimer m_keepPreparedTimer;
    QMetaObject::Connection m_viewCompiled; // while the prompt's view compiles for PreparePrompts
};

} // namespace qv
