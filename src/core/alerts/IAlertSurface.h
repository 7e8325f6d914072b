#pragma once

namespace qv {

class MergedAlert;

// The display of merged alerts (the alert presenter implements it).
class IAlertSurface {
public:
    virtual ~IAlertSurface() = default;

    // Shows a toast; true when shown.
    virtual bool ShowNotice(const MergedAlert& alert) = 0;
    // Shows a full-screen page; true when shown, false when it was not put up.
    virtual bool ShowPage(const MergedAlert& alert) = 0;
    // Takes down the page shown last, if any.
    virtual void Clear() = 0;

protected:
    IAlertSurface() = default;
    IAlertSurface(const IAlertSurface&) = default;
    IAlertSurface& operator=(const IAlertSurface&) = default;
};

} // namespace qv
