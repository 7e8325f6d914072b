#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace qv {

// An optional callback of an alert request. Copies share the one function, and two callbacks compare
// equal when they are copies of the same one (or both empty), so requests keep value equality.
template <typename... Args> class AlertCallback {
public:
    AlertCallback() = default;
    template <typename F>
    requires std::is_invocable_v<F&, Args...> AlertCallback(
        F function) // NOLINT(google-explicit-constructor): built from lambdas in place
        : m_function(std::make_shared<const std::function<void(Args...)>>(std::move(function)))
    {
    }

    explicit operator bool() const { return m_function != nullptr; }
    void operator()(Args... args) const
    {
        if (m_function) {
            (*m_function)(args...);
        }
    }

    bool operator==(const AlertCallback& other) const { return m_function == other.m_function; }

private:
    std::shared_ptr<const std::function<void(Args...)>> m_function;
};

} // namespace qv
