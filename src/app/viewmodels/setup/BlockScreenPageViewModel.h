#pragma once

#include "BlockScreenPreviewViewModel.h"
#include "viewmodels/AutoSaveViewModel.h"
#include "viewmodels/ILivePage.h"

#include <QString>

namespace qv {

class FocusContent;
class IAppSettingsService;
class IBlockScreenPictures;
class IClock;
class IEmergencyBypassService;
class Messenger;

// The block-screen look page: seven switches for what the full-screen block screen shows (reason,
// time left, progress bar, picture, quote, to-dos, goals), each stored at once in the block-screen
// settings, and a live preview of the real block screen rebuilt after every change (once one has been
// asked for). The picture folders of the same settings are left as they are. Made once and kept for
// the run. UI thread only.
class BlockScreenPageViewModel : public AutoSaveViewModel, public ILivePage {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the composition root")
    Q_PROPERTY(bool showReason READ showReason WRITE setShowReason NOTIFY showReasonChanged)
    Q_PROPERTY(bool showTime READ showTime WRITE setShowTime NOTIFY showTimeChanged)
    Q_PROPERTY(bool showProgressBar READ showProgressBar WRITE setShowProgressBar NOTIFY showProgressBarChanged)
    Q_PROPERTY(bool showImage READ showImage WRITE setShowImage NOTIFY showImageChanged)
    Q_PROPERTY(bool showQuote READ showQuote WRITE setShowQuote NOTIFY showQuoteChanged)
    Q_PROPERTY(bool showTodos READ showTodos WRITE setShowTodos NOTIFY showTodosChanged)
    Q_PROPERTY(bool showGoals READ showGoals WRITE setShowGoals NOTIFY showGoalsChanged)
    Q_PROPERTY(qv::BlockScreenPreviewViewModel* preview READ preview NOTIFY previewChanged)
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)

public:
    // The preview's sample wait: 4:32 left of 7:33, the bar at about 40 %.
    static constexpr double kPreviewSecondsLeft = 272;
    static constexpr double kPreviewTotalSeconds = 453;

    // Everything given must outlive the view model.
    BlockScreenPageViewModel(IAppSettingsService& settings, FocusContent& content, IBlockScreenPictures& pictures,
        IEmergencyBypassService& bypass, const IClock& clock, Messenger& messenger, QObject* parent = nullptr);
    ~BlockScreenPageViewModel() override;

    bool showReason() const { return m_showReason; }
    void setShowReason(bool value);
    bool showTime() const { return m_showTime; }
    void setShowTime(bool value);
    bool showProgressBar() const { return m_showProgressBar; }
    void setShowProgressBar(bool value);
    bool showImage() const { return m_showImage; }
    void setShowImage(bool value);
    bool showQuote() const { return m_showQuote; }
    void setShowQuote(bool value);
    bool showTodos() const { return m_showTodos; }
    void setShowTodos(bool value);
    bool showGoals() const { return m_showGoals; }
    void setShowGoals(bool value);
    // The preview, made on the first call: its picture is only decoded once something shows it.
    BlockScreenPreviewViewModel* preview();
    QString status() const { return m_status; }

    // Showing the page builds a fresh preview (the picture source may have changed meanwhile).
    void OnShown() override { RebuildPreview(); }
    void OnSecond() override { }

signals:
    void showReasonChanged();
    void showTimeChanged();
    void showProgressBarChanged();
    void showImageChanged();
    void showQuoteChanged();
    void showTodosChanged();
    void showGoalsChanged();
    void previewChanged();
    void statusChanged();

protected:
    bool IsAutoSavePaused() const override { return m_reloading; }
    void AutoSave(const QString& name) override;

private:
    void LoadToggles();
    void Persist();
    BlockScreenPreviewViewModel* BuildPreview();
    void RebuildPreview();
    void Reload();
    void SetStatus(const QString& value);

    IAppSettingsService& m_settings;
    FocusContent& m_content;
    IBlockScreenPictures& m_pictures;
    IEmergencyBypassService& m_bypass;
    const IClock& m_clock;
    bool m_reloading = false;

    bool m_showReason = true;
    bool m_showTime = true;
    bool m_showProgressBar = true;
    bool m_showImage = true;
    bool m_showQuote = true;
    bool m_showTodos = true;
    bool m_showGoals = true;
    BlockScreenPreviewViewModel* m_preview = nullptr;
    QString m_status;
};

} // namespace qv
