#pragma once

#include "services/IWindowService.h"

#include <QPointer>
#include <QQuickWindow>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <vector>

class QObject;
class QQmlEngine;

namespace qv {

class AppDatabase;

// Opens the program's dialogs (the confession, the block and plain confirmations, the support prompt)
// and hands back their answers; the window service shows the prompt windows and hands the dialogs
// here. They are modal over the main window while it is visible, otherwise on their own
// and brought to the front. The answer arrives once, after the handler that produced it has returned,
// and the dialog is then closed. UI thread only.
class DialogWindows final : public IWindowService {
public:
    struct Host {
        // The program's shared QML engine (made on first use).
        std::function<QQmlEngine&()> Engine;
        // The main window when it is open and visible, else null.
        std::function<QQuickWindow*()> Owner;
    };

    static constexpr int kDefaultLoosenDelaySec = 60;

    DialogWindows(AppDatabase& database, Host host);
    ~DialogWindows() override;

    DialogWindows(const DialogWindows&) = delete;
    DialogWindows& operator=(const DialogWindows&) = delete;

    // Deletes the dialogs still open, without answers (at exit, before the engine goes).
    void CloseAll();

    // Not a prompt window service: refuses every prompt.
    bool ShowPrompt(std::shared_ptr<IGuardPrompt> prompt) override;
    void ConfirmLoosen(const QString& title, const QString& body, std::function<void(bool)> done) override;
    void ConfirmBlock(int minutes, std::function<void(bool)> done) override;
    void Confirm(
        const QString& title, const QString& body, const QString& confirmText, std::function<void(bool)> done) override;
    void SupportPrompt(std::function<void(SupportPromptAnswer)> done) override;

    // The wait of the confession dialog: "loosen_delay_sec" as a whole number, 60 when missing or
    // unreadable.
    int LoosenDelaySec() const;

    // The dialog's QML view, and the window made from it on the view model (hidden; the caller owns
    // it). Throws std::runtime_error with the QML errors when it cannot be built.
    static QUrl ViewUrl(const char* view);
    static std::unique_ptr<QQuickWindow> Create(QQmlEngine& engine, const char* view, QObject* viewModel);

private:
    // Makes the dialog on the view model (which it then owns), shows it, and on the view model's first
    // answer closes it and hands the answer on.
    template <typename ViewModel, typename Answer>
    void Open(
        const char* view, ViewModel* viewModel, void (ViewModel::*answered)(Answer), std::function<void(Answer)> done);
    // Modal over the visible main window, or on its own in front of other programs; centred.
    void Present(QQuickWindow& window);

    AppDatabase& m_database;
    Host m_host;
    std::vector<QPointer<QQuickWindow>> m_open;
};

} // namespace qv
