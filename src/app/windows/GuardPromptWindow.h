#pragma once

#include "GuardWindow.h"
#include "interventions/IScaleContentToMonitor.h"

#include <QPointer>
#include <QUrl>
#include <memory>

class QQmlComponent;
class QQmlEngine;
class QQuickItem;
class QScreen;

namespace qv {

class GuardPromptViewModel;
class IUiDispatcher;

// The full-screen, frameless, always-on-top window of a warning or block, not in the taskbar: the
// block screen with the prompt's ways out. It may be made empty ahead of time and given its prompt
// when that comes. The bound window drives its view model every 200 ms and
// refuses the user's closes until the view model has answered; a mirror shows the same view model on
// another monitor without a timer and without the shake, and refuses the user's closes as long as the
// prompt does (the program closes it with the prompt). UI thread only.
class GuardPromptWindow final : public GuardWindow, public IScaleContentToMonitor {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kTickInterval { 200 };
    static constexpr int kDesignWidth = 1280;
    static constexpr int kDesignHeight = 800;

    // A window with the whole view built but no prompt in it yet, hidden: made ahead of a prompt, it
    // becomes the prompt (ShowPrompt) or one of its mirrors (ShowMirror) when the prompt comes, which
    // then only fills the view. Throws std::runtime_error when the view cannot be built.
    explicit GuardPromptWindow(QQmlEngine& engine);
    // The bound prompt window: a new window with ShowPrompt done.
    GuardPromptWindow(QQmlEngine& engine, std::shared_ptr<GuardPromptViewModel> viewModel, IUiDispatcher& dispatcher);
    ~GuardPromptWindow() override;

    // A mirror of the prompt for another monitor: a new window with ShowMirror done.
    static std::unique_ptr<GuardPromptWindow> CreateMirror(
        QQmlEngine& engine, std::shared_ptr<GuardPromptViewModel> viewModel);

    // Makes this empty window the prompt's own: shows the view model and binds it. When the window has
    // closed, the disposal of the view model's focus panel (which releases its picture) is posted to
    // the dispatcher. Once per window, before it is shown.
    void ShowPrompt(std::shared_ptr<GuardPromptViewModel> viewModel, IUiDispatcher& dispatcher);
    // Makes this empty window a mirror of the prompt: shows the view model, not bound, not activated
    // when shown. Once per window, before it is shown.
    void ShowMirror(std::shared_ptr<GuardPromptViewModel> viewModel);
    // Whether the window shows a prompt (its own or as a mirror).
    bool HasPrompt() const { return m_viewModel != nullptr; }

    // Sizes the window over the monitor under the centre of the native window and returns that screen
    // (the primary one for id 0 or a window without a rectangle); null when there is no screen, and the
    // window keeps its design size.
    QScreen* PlaceOver(std::int64_t windowId);

    void SetContentScale(double scale) override;
    double ContentScale() const override { return m_contentScale; }

    // The prompt shown; only when HasPrompt.
    GuardPromptViewModel& ViewModel() const { return *m_viewModel; }
    bool IsMirror() const { return m_mirror; }
    QQuickItem* View() const { return m_view; }
    // A named part of the view ("BlockScreen", "DismissButton" ...), or null.
    QQuickItem* Part(const QString& name) const;

    static QUrl ViewUrl();
    // The engine's component of the prompt's view, made on first use (or finished, when it is still
    // being prepared).
    static QQmlComponent& ViewComponent(QQmlEngine& engine);
    // Starts making that component on the engine's loader thread, unless the engine has it already;
    // returns at once with the component, which is still loading or already made.
    static QQmlComponent& PrepareViewComponent(QQmlEngine& engine);

protected:
    bool RefusesUserClose() const override;
    void FocusInitialControl() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetViewModel(std::shared_ptr<GuardPromptViewModel> viewModel);

    std::shared_ptr<GuardPromptViewModel> m_viewModel;
    bool m_mirror = false;
    QQuickItem* m_view = nullptr;
    double m_contentScale = 1.0;
};

} // namespace qv
