#pragma once

namespace qv {

// Whether the program starts with the user's session, minimised to the notification area.
// Implementations swallow the platform's access and input/output errors: IsEnabled then answers
// false and SetEnabled leaves things as they were.
class IAutostart {
public:
    virtual ~IAutostart() = default;

    virtual bool IsEnabled() = 0;
    virtual void SetEnabled(bool enabled) = 0;

protected:
    IAutostart() = default;
    IAutostart(const IAutostart&) = default;
    IAutostart& operator=(const IAutostart&) = default;
};

} // namespace qv
