#pragma once

#include <stdexcept>
#include <string>

namespace qv {

// The platform refused to install the foreground hook; the monitoring loop then watches by polling.
class ForegroundHookRefused : public std::runtime_error {
public:
    explicit ForegroundHookRefused(const std::string& message)
        : std::runtime_error(message)
    {
    }
};

} // namespace qv
