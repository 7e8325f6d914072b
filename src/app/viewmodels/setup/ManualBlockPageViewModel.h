#pragma once

#include "viewmodels/AutoSaveViewModel.h"

#include <QFuture>
#include <QString>

namespace qv {

class AsyncRelayCommand;
class BypassOptionsViewModel;
class IAppSettingsService;
class IManualBlockService;
class IWindowService;
class ICommand;
class Messenger;
class RelayCommand;

// The "Manual block" page: the block's length, the keyboard shortcut that starts it from the main
// window, and whether typing the shown sentence ends it early, each stored at once in the manual-block
// settings; "Block now" asks first and then starts the block with the stored settings. The settings
// lock does not reach this page: a manual block is only ever started by hand. Made once and kept for
// the run; not a live page. UI thread only.
class ManualBlockPageViewModel : public AutoSaveViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the composition root")
    Q_PROPERTY(double blockMinutes READ blockMinutes WRITE setBlockMinutes NOTIFY blockMinutesChanged)
    Q_PROPERTY(QString keyboardShortcut READ keyboardShortcut WRITE setKeyboardShortcut NOTIFY keyboardShortcutChanged)
    Q_PROPERTY(qv::BypassOptionsViewModel* bypass READ bypass CONSTANT)
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)
    Q_PROPERTY(qv::ICommand* blockNowCommand READ blockNowCommand CONSTANT)
    Q_PROPERTY(qv::ICommand* editBlockScreenCommand READ editBlockScreenCommand CONSTANT)

public:
    // Everything given must outlive the view model.
    ManualBlockPageViewModel(IAppSettingsService& settings, IWindowService& windows, IManualBlockService& manualBlock,
        Messenger& messenger, QObject* parent = nullptr);
    ~ManualBlockPageViewModel() override;

    // Minutes as the number box edits them; the whole part is stored.
    double blockMinutes() const { return m_blockMinutes; }
    void setBlockMinutes(double value);
    // Key-gesture text ("Ctrl+Shift+B") as typed or recorded; stored trimmed, shown as it is.
    const QString& keyboardShortcut() const { return m_keyboardShortcut; }
    void setKeyboardShortcut(const QString& value);
    BypassOptionsViewModel* bypass() const { return m_bypass; }
    const QString& status() const { return m_status; }

    ICommand* blockNowCommand();
    ICommand* editBlockScreenCommand();

    // Asks for a block of the stored length and starts it when confirmed; the future finishes once the
    // question is settled. The tray runs it too.
    QFuture<void> BlockNow();

signals:
    void blockMinutesChanged();
    void keyboardShortcutChanged();
    void statusChanged();

protected:
    bool IsAutoSavePaused() const override { return m_reloading; }
    void AutoSave(const QString& name) override;

private:
    void Persist();
    void Reload();
    void SetStatus(const QString& value);

    IAppSettingsService& m_settings;
    IWindowService& m_windows;
    IManualBlockService& m_manualBlock;
    Messenger& m_messenger;
    bool m_reloading = false;

    double m_blockMinutes = 5;
    QString m_keyboardShortcut;
    BypassOptionsViewModel* m_bypass = nullptr;
    QString m_status;
    AsyncRelayCommand* m_blockNowCommand = nullptr;
    RelayCommand* m_editBlockScreenCommand = nullptr;
};

} // namespace qv
