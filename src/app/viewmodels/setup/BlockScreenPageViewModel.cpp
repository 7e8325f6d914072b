#include "BlockScreenPageViewModel.h"

#include "BlockScreenPreviewViewModel.h"
#include "services/IAppSettingsService.h"
#include "services/Messenger.h"
#include "snooze/BlockScreenConfig.h"

#include <exception>

namespace qv {
namespace {

QSet<QString> WatchedNames()
{
    return { QStringLiteral("showTime"), QStringLiteral("showProgressBar"), QStringLiteral("showImage"),
        QStringLiteral("showQuote"), QStringLiteral("showTodos"), QStringLiteral("showGoals"),
        QStringLiteral("showReason") };
}

} // namespace

BlockScreenPageViewModel::BlockScreenPageViewModel(IAppSettingsService& settings, FocusContent& content,
    IBlockScreenPictures& pictures, IEmergencyBypassService& bypass, const IClock& clock, Messenger& messenger,
    QObject* parent)
    : AutoSaveViewModel(WatchedNames(), parent)
    , m_settings(settings)
    , m_content(content)
    , m_pictures(pictures)
    , m_bypass(bypass)
    , m_clock(clock)
{
    LoadToggles();
    messenger.Register<SettingsReplacedMessage>(
        this, [](BlockScreenPageViewModel* self, const SettingsReplacedMessage&) { self->Reload(); });
    MarkLoaded();
}

BlockScreenPageViewModel::~BlockScreenPageViewModel()
{
    if (m_preview != nullptr) {
        m_preview->focus()->Dispose();
    }
}

BlockScreenPreviewViewModel* BlockScreenPageViewModel::preview()
{
    if (m_preview == nullptr) {
        m_preview = BuildPreview();
    }
    return m_preview;
}

void BlockScreenPageViewModel::setShowReason(bool value)
{
    SetProperty(m_showReason, value, { "showReason" });
}

void BlockScreenPageViewModel::setShowTime(bool value)
{
    SetProperty(m_showTime, value, { "showTime" });
}

void BlockScreenPageViewModel::setShowProgressBar(bool value)
{
    SetProperty(m_showProgressBar, value, { "showProgressBar" });
}

void BlockScreenPageViewModel::setShowImage(bool value)
{
    SetProperty(m_showImage, value, { "showImage" });
}

void BlockScreenPageViewModel::setShowQuote(bool value)
{
    SetProperty(m_showQuote, value, { "showQuote" });
}

void BlockScreenPageViewModel::setShowTodos(bool value)
{
    SetProperty(m_showTodos, value, { "showTodos" });
}

void BlockScreenPageViewModel::setShowGoals(bool value)
{
    SetProperty(m_showGoals, value, { "showGoals" });
}

void BlockScreenPageViewModel::SetStatus(const QString& value)
{
    SetProperty(m_status, value, { "status" });
}

void BlockScreenPageViewModel::AutoSave(const QString& /*name*/)
{
    Persist();
    RebuildPreview();
}

void BlockScreenPageViewModel::LoadToggles()
{
    const BlockScreenConfig stored = m_settings.BlockScreen();
    setShowTime(stored.ShowTime);
    setShowProgressBar(stored.ShowProgressBar);
    setShowImage(stored.ShowImage);
    setShowQuote(stored.ShowQuote);
    setShowTodos(stored.ShowTodos);
    setShowGoals(stored.ShowGoals);
    setShowReason(stored.ShowReason);
}

void BlockScreenPageViewModel::Persist()
{
    try {
        BlockScreenConfig config = m_settings.BlockScreen();
        config.ShowTime = m_showTime;
        config.ShowProgressBar = m_showProgressBar;
        config.ShowImage = m_showImage;
        config.ShowQuote = m_showQuote;
        config.ShowTodos = m_showTodos;
        config.ShowGoals = m_showGoals;
        config.ShowReason = m_showReason;
        m_settings.SetBlockScreen(config);
        SetStatus(QString());
        RaiseSaved();
    } catch (const std::exception& error) {
        SetStatus(SaveFailed(QStringLiteral("save block screen failed"), error));
    }
}

BlockScreenPreviewViewModel* BlockScreenPageViewModel::BuildPreview()
{
    const BlockScreenConfig stored = m_settings.BlockScreen();
    auto* preview = new BlockScreenPreviewViewModel(m_content, m_pictures, stored, m_bypass,
        QStringLiteral("Session limit reached"), QString(), true, m_clock, nullptr, this);
    preview->SetCountdown(kPreviewSecondsLeft, kPreviewTotalSeconds);
    return preview;
}

void BlockScreenPageViewModel::RebuildPreview()
{
    BlockScreenPreviewViewModel* previous = m_preview;
    if (previous == nullptr) {
        return; // nothing shows a preview yet; the first one asked for is made then
    }
    m_preview = BuildPreview();
    emit previewChanged();
    if (previous != nullptr) {
        previous->focus()->Dispose();
        // A view may still hold the old preview until it takes up the new one.
        previous->deleteLater();
    }
}

void BlockScreenPageViewModel::Reload()
{
    m_reloading = true;
    LoadToggles();
    m_reloading = false;
    RebuildPreview();
}

} // namespace qv
