#pragma once

namespace qv {

// Whether any protection is active, which decides whether quitting needs the confession dialog.
class IProtectionStatus {
public:
    virtual ~IProtectionStatus() = default;

    virtual bool IsAnyActive() = 0;

protected:
    IProtectionStatus() = default;
    IProtectionStatus(const IProtectionStatus&) = default;
    IProtectionStatus& operator=(const IProtectionStatus&) = default;
};

} // namespace qv
