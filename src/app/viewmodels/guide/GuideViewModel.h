#pragma once

#include "guide/GuideSlide.h"
#include "viewmodels/ViewModelBase.h"

#include <QtQml/qqmlregistration.h>
#include <vector>

namespace qv {

class GuideStepViewModel;
class ICommand;
class IGuideNarration;
class RelayCommand;
class ViewModelList;

// The guided tour on the home page: which slide shows, the slide clock, playing and muting, the
// segmented progress and the card's commands. The view feeds it real elapsed time (Advance) and
// pauses it when the card leaves the screen; a playing slide lasts its narration plus 0.8 seconds and
// then moves on. Play always starts the current slide from its beginning; while not playing, the
// clock rests on the slide's preview moment (1.3 seconds in, or the slide's end if sooner).
// One for the run, UI thread only.
class GuideViewModel : public ViewModelBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the composition root")
    Q_PROPERTY(qv::ViewModelList* steps READ steps CONSTANT)
    Q_PROPERTY(int index READ index NOTIFY indexChanged)
    Q_PROPERTY(qv::GuideSlide current READ current NOTIFY currentChanged)
    Q_PROPERTY(QString kickerText READ kickerText NOTIFY kickerTextChanged)
    Q_PROPERTY(bool canGoBack READ canGoBack NOTIFY canGoBackChanged)
    Q_PROPERTY(bool canGoForward READ canGoForward NOTIFY canGoForwardChanged)
    Q_PROPERTY(bool isIntroSlide READ isIntroSlide NOTIFY isIntroSlideChanged)
    Q_PROPERTY(bool isPromiseSlide READ isPromiseSlide NOTIFY isPromiseSlideChanged)
    Q_PROPERTY(double elapsedSeconds READ elapsedSeconds NOTIFY elapsedSecondsChanged)
    Q_PROPERTY(bool isPlaying READ isPlaying NOTIFY isPlayingChanged)
    Q_PROPERTY(bool isMuted READ isMuted NOTIFY isMutedChanged)
    Q_PROPERTY(qv::ICommand* nextCommand READ nextCommand CONSTANT)
    Q_PROPERTY(qv::ICommand* previousCommand READ previousCommand CONSTANT)
    Q_PROPERTY(qv::ICommand* goToCommand READ goToCommand CONSTANT)
    Q_PROPERTY(qv::ICommand* togglePlayCommand READ togglePlayCommand CONSTANT)
    Q_PROPERTY(qv::ICommand* toggleMuteCommand READ toggleMuteCommand CONSTANT)

public:
    // Added to the narration's length to make a slide's length, in seconds.
    static constexpr double kTailSeconds = 0.8;
    // Where the clock rests while not playing, in seconds.
    static constexpr double kPreviewSeconds = 1.3;

    // The narration service must outlive the view model.
    explicit GuideViewModel(IGuideNarration& narration, QObject* parent = nullptr);

    ViewModelList* steps() const { return m_steps; }
    GuideStepViewModel* Step(int index) const;
    int index() const { return m_index; }
    GuideSlide current() const { return m_slides[static_cast<std::size_t>(m_index)]; }
    QString kickerText() const;
    bool canGoBack() const { return m_index > 0; }
    bool canGoForward() const { return m_index < SlideCount() - 1; }
    bool isIntroSlide() const { return current().Kind == GuideSlideKind::Intro; }
    bool isPromiseSlide() const { return current().Kind == GuideSlideKind::Promise; }
    double elapsedSeconds() const { return m_elapsed; }
    bool isPlaying() const { return m_playing; }
    bool isMuted() const { return m_muted; }
    double SlideLength() const { return m_slideLength; }
    int SlideCount() const { return static_cast<int>(m_slides.size()); }

    // Moves the slide clock on by real seconds while playing; at the slide's end goes to the next
    // slide, or finishes after the last.
    void Advance(double seconds);
    // Stops playing and the narration; the clock goes back to the preview moment.
    void Pause();
    // Enters the slide (starting it over when it is the current one); out-of-range indexes do nothing.
    void GoTo(int index);
    void TogglePlay();
    void ToggleMute();

    // The view's entries; errors stop here.
    Q_INVOKABLE void advance(double seconds);
    Q_INVOKABLE void pause();

    ICommand* nextCommand();
    ICommand* previousCommand();
    ICommand* goToCommand();
    ICommand* togglePlayCommand();
    ICommand* toggleMuteCommand();

signals:
    void indexChanged();
    void currentChanged();
    void kickerTextChanged();
    void canGoBackChanged();
    void canGoForwardChanged();
    void isIntroSlideChanged();
    void isPromiseSlideChanged();
    void elapsedSecondsChanged();
    void isPlayingChanged();
    void isMutedChanged();

private:
    void EnterSlide();
    void Finish();
    void RefreshProgress();
    double FillFor(const GuideStepViewModel& step, double progress) const;
    double PreviewMoment() const;
    void SetElapsed(double seconds);
    void SetPlaying(bool playing);
    RelayCommand* MakeCommand(RelayCommand*& slot, const char* failure, std::function<void(const QVariant&)> body);

    IGuideNarration& m_narration;
    const std::vector<GuideSlide>& m_slides;
    ViewModelList* m_steps;
    int m_index = 0;
    double m_elapsed = 0;
    bool m_playing = false;
    bool m_muted = false;
    double m_slideLength = 0;
    RelayCommand* m_next = nullptr;
    RelayCommand* m_previous = nullptr;
    RelayCommand* m_goTo = nullptr;
    RelayCommand* m_togglePlay = nullptr;
    RelayCommand* m_toggleMute = nullptr;
};

} // namespace qv
