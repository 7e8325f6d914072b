#include "ToastService.h"

#include "interaction/INotificationSound.h"
#include "viewmodels/ToastViewModel.h"
#include "windows/ToastWindow.h"

#include <utility>

namespace qv {

ToastService::ToastService(std::function<QQmlEngine&()> engine, INotificationSound& sound)
    : m_engine(std::move(engine))
    , m_sound(sound)
{
}

ToastService::~ToastService()
{
    if (ToastWindow* current = ToastWindow::Current()) {
        delete current;
    }
}

void ToastService::Show(
    const QString& title, const QString& detail, const QString& body, std::optional<std::chrono::milliseconds> duration)
{
    ToastWindow::Show(
        m_engine(), std::make_unique<ToastViewModel>(title, detail, body), duration.value_or(kDefaultDuration));
    m_sound.Play();
}

void ToastService::CloseCurrent()
{
    ToastWindow::CloseCurrent();
}

} // namespace qv
