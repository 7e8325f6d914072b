#pragma once

#include "services/IToastService.h"

#include <functional>
#include <memory>

namespace qv {

// Stands in for the toasts of the user interface module until the first toast: that makes the real
// service (which loads the module) and every call goes on to it. A failure to make it propagates to
// the caller and the next toast tries again. UI thread only.
class ToastServiceProxy final : public IToastService {
public:
    using Factory = std::function<std::unique_ptr<IToastService>()>;

    explicit ToastServiceProxy(Factory make);
    ~ToastServiceProxy() override;

    void Show(const QString& title, const QString& detail, const QString& body,
        std::optional<std::chrono::milliseconds> duration = std::nullopt) override;
    // Nothing to close before the first toast.
    void CloseCurrent() override;

private:
    Factory m_make;
    std::unique_ptr<IToastService> m_target;
};

} // namespace qv
