#pragma once

#include <functional>

namespace qv {

// The manual block: the full-screen block screen put up at will for the configured minutes. UI thread.
class IManualBlockService {
public:
    virtual ~IManualBlockService() = default;

    // Starts a block now without asking, unless one is showing (then nothing).
    virtual void Activate() = 0;
    // Asks for confirmation of a block of the configured length and starts it when confirmed; done runs
    // once the question is settled either way.
    virtual void ConfirmAndActivate(std::function<void()> done = {}) = 0;
    // Whether a block is on screen (from its start until its answer).
    virtual bool IsShowing() const = 0;

protected:
    IManualBlockService() = default;
    IManualBlockService(const IManualBlockService&) = default;
    IManualBlockService& operator=(const IManualBlockService&) = default;
};

} // namespace qv
