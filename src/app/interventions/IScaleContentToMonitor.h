#pragma once

namespace qv {

// A window whose content is scaled uniformly to the monitor it covers (the prompt window and its
// mirrors): placing it on a monitor sets the scale of its block screen.
class IScaleContentToMonitor {
public:
    virtual ~IScaleContentToMonitor() = default;

    virtual void SetContentScale(double scale) = 0;
    virtual double ContentScale() const = 0;

protected:
    IScaleContentToMonitor() = default;
    IScaleContentToMonitor(const IScaleContentToMonitor&) = default;
    IScaleContentToMonitor& operator=(const IScaleContentToMonitor&) = default;
};

} // namespace qv
