#pragma once

#include "FocusPanelViewModel.h"
#include "GuardWindowViewModel.h"

#include <QString>
#include <memory>

namespace qv {

class FocusContent;
class IBlockScreenPictures;
class IUiDispatcher;
struct BlockScreenConfig;

// What a block screen shows: the reason lines, the countdown with its progress, the emergency hint and
// the focus panel (picture, to-dos, goals, quote), each as the block-screen settings switch it. The
// settings are read once, when the screen is made. UI thread only.
class BlockScreenViewModel : public GuardWindowViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the base of the block screens' view models")
    Q_PROPERTY(qv::FocusPanelViewModel* focus READ focus CONSTANT)
    Q_PROPERTY(QString reason READ reason CONSTANT)
    Q_PROPERTY(QString reasonDetail READ reasonDetail CONSTANT)
    Q_PROPERTY(bool reasonVisible READ reasonVisible CONSTANT)
    Q_PROPERTY(bool reasonDetailVisible READ reasonDetailVisible CONSTANT)
    Q_PROPERTY(bool timeVisible READ timeVisible CONSTANT)
    Q_PROPERTY(bool progressVisible READ progressVisible CONSTANT)
    Q_PROPERTY(QString countdownText READ countdownText NOTIFY countdownTextChanged)
    Q_PROPERTY(double countdownFraction READ countdownFraction NOTIFY countdownFractionChanged)
    Q_PROPERTY(bool waysOutVisible READ waysOutVisible CONSTANT)
    Q_PROPERTY(bool statusCentered READ statusCentered CONSTANT)
    Q_PROPERTY(bool emergencyHintVisible READ emergencyHintVisible NOTIFY emergencyHintVisibleChanged)
    Q_PROPERTY(QString emergencyHint READ emergencyHint NOTIFY emergencyHintChanged)
    Q_PROPERTY(bool focusVisible READ focusVisible CONSTANT)

public:
    // showsTimes: the screen has a wait to show. dispatcher: passed to the focus panel (none: the
    // program's UI dispatcher).
    BlockScreenViewModel(FocusContent& content, IBlockScreenPictures& pictures, const BlockScreenConfig& config,
        IEmergencyBypassService& bypass, QString reason, QString reasonDetail, bool showsTimes, const IClock& clock,
        std::shared_ptr<IUiDispatcher> dispatcher = nullptr, QObject* parent = nullptr);

    FocusPanelViewModel* focus() const { return m_focus; }
    QString reason() const { return m_reason; }
    QString reasonDetail() const { return m_reasonDetail; }
    bool reasonVisible() const { return m_reasonVisible; }
    bool reasonDetailVisible() const { return m_reasonDetailVisible; }
    bool timeVisible() const { return m_timeVisible; }
    bool progressVisible() const { return m_progressVisible; }
    QString countdownText() const { return m_countdownText; }
    double countdownFraction() const { return m_countdownFraction; }
    // The right-hand column with the ways out and the hint: true for a prompt, false for a preview.
    virtual bool waysOutVisible() const { return false; }
    bool statusCentered() const;
    bool emergencyHintVisible() const { return CanShakeOut(); }
    // "Stuck? Shake to get out (<n> left today)."
    QString emergencyHint() const;
    bool focusVisible() const;

    // The time text of the seconds left and the part of the wait that has passed (1 without a total).
    void SetCountdown(double secondsLeft, double totalSeconds);
    // Re-announces the hint, whose bypass count may have changed elsewhere.
    void RefreshEmergencyHint();

signals:
    void countdownTextChanged();
    void countdownFractionChanged();
    void emergencyHintVisibleChanged();
    void emergencyHintChanged();

private:
    FocusPanelViewModel* m_focus;
    const QString m_reason;
    const QString m_reasonDetail;
    const bool m_reasonVisible;
    const bool m_reasonDetailVisible;
    const bool m_timeVisible;
    const bool m_progressVisible;
    QString m_countdownText;
    double m_countdownFraction = 0;
};

} // namespace qv
