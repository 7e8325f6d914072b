#pragma once

#include <functional>
#include <utility>

namespace qv {

// Ends an event subscription when it goes out of scope (or on reset()), so a subscriber cannot be
// called after it is gone. Move-only. Safe to outlive the event: ending it then does nothing.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel)
        : m_cancel(std::move(cancel))
    {
    }
    Subscription(Subscription&& other) noexcept
        : m_cancel(std::exchange(other.m_cancel, {}))
    {
    }
    Subscription& operator=(Subscription&& other) noexcept
    {
        if (this != &other) {
            reset();
            m_cancel = std::exchange(other.m_cancel, {});
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { reset(); }

    void reset() noexcept
    {
        if (auto cancel = std::exchange(m_cancel, {})) {
            cancel();
        }
    }

    explicit operator bool() const noexcept { return static_cast<bool>(m_cancel); }

private:
    std::function<void()> m_cancel;
};

} // namespace qv
