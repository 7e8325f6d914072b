#pragma once

#include "ViewModelBase.h"
#include "interaction/EmergencyShakeDetector.h"

#include <QString>
#include <cstdint>

namespace qv {

class IClock;
class IEmergencyBypassService;

// The base of every block-screen view model: the emergency mouse shake (while this screen may be
// shaken out and a bypass is left today) and the countdown's text form. UI thread only.
class GuardWindowViewModel : public ViewModelBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the base of the block screens' view models")

public:
    // The bypass service and the clock must outlive the view model.
    GuardWindowViewModel(IEmergencyBypassService& bypass, const IClock& clock, QObject* parent = nullptr);

    // May this screen be shaken out at all: a prompt answers its setup, the settings page's preview true.
    virtual bool ShakeAllowed() const = 0;
    // ShakeAllowed and a bypass is on and left today.
    bool CanShakeOut() const;

    // The pointer moved: x in device-independent units of the desktop. Fed to the shake detector while
    // CanShakeOut; a recognised shake spends one bypass and, when that succeeds, runs OnShakeOut.
    Q_INVOKABLE void onPointerX(double x);

    // The seconds rounded up to a whole number, as "h:mm:ss" from one hour on, else "m:ss".
    static QString FormatCountdown(double seconds);

protected:
    // A recognised and paid-for shake.
    virtual void OnShakeOut() = 0;

    IEmergencyBypassService& Bypass() const { return m_bypass; }
    const IClock& Clock() const { return m_clock; }
    std::int64_t CreatedAtMs() const { return m_createdAtMs; }

private:
    IEmergencyBypassService& m_bypass;
    const IClock& m_clock;
    EmergencyShakeDetector m_shake;
    const std::int64_t m_createdAtMs;
};

} // namespace qv
