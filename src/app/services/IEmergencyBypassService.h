#pragma once

namespace qv {

// The emergency bypasses of the day: the mouse shake that may end a full-screen warning or block
// early, a limited number of times per usage day. Safe from any thread.
class IEmergencyBypassService {
public:
    virtual ~IEmergencyBypassService() = default;

    // Bypasses left today: the daily maximum less today's uses, at least 0.
    virtual int Remaining() = 0;
    // The bypass is on and has uses left today.
    virtual bool CanBypass() = 0;
    // Spends one bypass; false (and nothing stored) when the bypass is off or today's uses are spent.
    virtual bool TryConsume() = 0;

protected:
    IEmergencyBypassService() = default;
    IEmergencyBypassService(const IEmergencyBypassService&) = default;
    IEmergencyBypassService& operator=(const IEmergencyBypassService&) = default;
};

} // namespace qv
