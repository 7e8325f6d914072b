#pragma once

#include <QString>
#include <chrono>
#include <optional>

namespace qv {

// Shows a short notice (a toast) and plays the notification chime. UI thread only.
class IToastService {
public:
    static constexpr std::chrono::milliseconds kDefaultDuration { 5000 };

    virtual ~IToastService() = default;

    // A toast still showing is replaced. duration: none for 5 seconds.
    virtual void Show(const QString& title, const QString& detail, const QString& body,
        std::optional<std::chrono::milliseconds> duration = std::nullopt)
        = 0;
    // Closes the toast on screen, if any.
    virtual void CloseCurrent() = 0;

protected:
    IToastService() = default;
    IToastService(const IToastService&) = default;
    IToastService& operator=(const IToastService&) = default;
};

} // namespace qv
