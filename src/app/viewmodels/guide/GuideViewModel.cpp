#include "GuideViewModel.h"

#include "GuideStepViewModel.h"
#include "common/Boundary.h"
#include "guide/GuideCatalog.h"
#include "services/IGuideNarration.h"
#include "viewmodels/RelayCommand.h"
#include "viewmodels/ViewModelList.h"

#include <algorithm>

namespace qv {

GuideViewModel::GuideViewModel(IGuideNarration& narration, QObject* parent)
    : ViewModelBase(parent)
    , m_narration(narration)
    , m_slides(GuideCatalog::Slides())
    , m_steps(new ViewModelList(this))
{
    for (int i = 0; i < SlideCount(); ++i) {
        m_steps->Append(new GuideStepViewModel(i, m_slides[static_cast<std::size_t>(i)].Title));
    }
    EnterSlide();
}

GuideStepViewModel* GuideViewModel::Step(int index) const
{
    return static_cast<GuideStepViewModel*>(m_steps->at(index));
}

QString GuideViewModel::kickerText() const
{
    return QStringLiteral("%1 / %2")
        .arg(m_index + 1, 2, 10, QLatin1Char('0'))
        .arg(SlideCount(), 2, 10, QLatin1Char('0'));
}

void GuideViewModel::Advance(double seconds)
{
    if (!m_playing) {
        return;
    }
    SetElapsed(m_elapsed + seconds);
    if (m_elapsed < m_slideLength) {
        RefreshProgress();
    } else if (canGoForward()) {
        GoTo(m_index + 1);
    } else {
        Finish();
    }
}

void GuideViewModel::Pause()
{
    SetPlaying(false);
    m_narration.Silence();
    SetElapsed(PreviewMoment());
}

void GuideViewModel::GoTo(int index)
{
    if (index < 0 || index >= SlideCount()) {
        return;
    }
    SetProperty(m_index, index,
        { "index", "current", "kickerText", "canGoBack", "canGoForward", "isIntroSlide", "isPromiseSlide" });
    EnterSlide();
}

void GuideViewModel::TogglePlay()
{
    if (m_playing) {
        Pause();
        return;
    }
    if (!canGoForward() && m_elapsed >= m_slideLength) {
        // The tour has finished: play starts it over.
        SetProperty(m_index, 0,
            { "index", "current", "kickerText", "canGoBack", "canGoForward", "isIntroSlide", "isPromiseSlide" });
    }
    SetPlaying(true);
    EnterSlide();
}

void GuideViewModel::ToggleMute()
{
    SetProperty(m_muted, !m_muted, { "isMuted" });
    if (m_muted) {
        m_narration.Silence();
    } else if (m_playing) {
        m_narration.Play(current().Narration);
    }
}

void GuideViewModel::advance(double seconds)
{
    Boundary::run(QStringLiteral("guide advance failed"), [&] { Advance(seconds); });
}

void GuideViewModel::pause()
{
    Boundary::run(QStringLiteral("guide pause failed"), [&] { Pause(); });
}

void GuideViewModel::EnterSlide()
{
    m_slideLength = m_narration.DurationSeconds(current().Narration) + kTailSeconds;
    m_narration.Silence();
    if (m_playing) {
        SetElapsed(0);
        if (!m_muted) {
            m_narration.Play(current().Narration);
        }
    } else {
        SetElapsed(PreviewMoment());
    }
    RefreshProgress();
}

void GuideViewModel::Finish()
{
    SetPlaying(false);
    m_narration.Silence();
    SetElapsed(m_slideLength);
    RefreshProgress();
}

void GuideViewModel::RefreshProgress()
{
    const double progress = m_slideLength > 0 ? std::clamp(m_elapsed / m_slideLength, 0.0, 1.0) : 0.0;
    for (int i = 0; i < SlideCount(); ++i) {
        GuideStepViewModel& step = *Step(i);
        step.SetIsCurrent(step.index() == m_index);
        step.SetFill(FillFor(step, progress));
    }
}

double GuideViewModel::FillFor(const GuideStepViewModel& step, double progress) const
{
    if (step.index() < m_index) {
        return 1;
    }
    return step.index() == m_index && m_playing ? progress : 0;
}

double GuideViewModel::PreviewMoment() const
{
    return std::min(kPreviewSeconds, m_slideLength);
}

void GuideViewModel::SetElapsed(double seconds)
{
    SetProperty(m_elapsed, seconds, { "elapsedSeconds" });
}

void GuideViewModel::SetPlaying(bool playing)
{
    SetProperty(m_playing, playing, { "isPlaying" });
}

RelayCommand* GuideViewModel::MakeCommand(
    RelayCommand*& slot, const char* failure, std::function<void(const QVariant&)> body)
{
    if (slot == nullptr) {
        slot = new RelayCommand(QString::fromLatin1(failure), std::move(body), {}, this);
    }
    return slot;
}

ICommand* GuideViewModel::nextCommand()
{
    return MakeCommand(m_next, "guide next failed", [this](const QVariant&) { GoTo(m_index + 1); });
}

ICommand* GuideViewModel::previousCommand()
{
    return MakeCommand(m_previous, "guide previous failed", [this](const QVariant&) { GoTo(m_index - 1); });
}

ICommand* GuideViewModel::goToCommand()
{
    return MakeCommand(m_goTo, "guide go to failed", [this](const QVariant& index) {
        bool ok = false;
        const int at = index.toInt(&ok);
        if (ok) {
            GoTo(at);
        }
    });
}

ICommand* GuideViewModel::togglePlayCommand()
{
    return MakeCommand(m_togglePlay, "guide play failed", [this](const QVariant&) { TogglePlay(); });
}

ICommand* GuideViewModel::toggleMuteCommand()
{
    return MakeCommand(m_toggleMute, "guide mute failed", [this](const QVariant&) { ToggleMute(); });
}

} // namespace qv
