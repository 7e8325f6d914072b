#pragma once

#include "services/IToastService.h"

#include <functional>

class QQmlEngine;

namespace qv {

class INotificationSound;

// Shows the toast window and plays the notification chime after it. UI thread only.
class ToastService final : public IToastService {
public:
    // engine: the program's QML engine, made on first use. The sound must outlive the service.
    ToastService(std::function<QQmlEngine&()> engine, INotificationSound& sound);
    ~ToastService() override;

    void Show(const QString& title, const QString& detail, const QString& body,
        std::optional<std::chrono::milliseconds> duration = std::nullopt) override;
    void CloseCurrent() override;

private:
    std::function<QQmlEngine&()> m_engine;
    INotificationSound& m_sound;
};

} // namespace qv
