#include "ToastServiceProxy.h"

#include <utility>

namespace qv {

ToastServiceProxy::ToastServiceProxy(Factory make)
    : m_make(std::move(make))
{
}

ToastServiceProxy::~ToastServiceProxy() = default;

void ToastServiceProxy::Show(
    const QString& title, const QString& detail, const QString& body, std::optional<std::chrono::milliseconds> duration)
{
    if (!m_target) {
        m_target = m_make();
    }
    m_target->Show(title, detail, body, duration);
}

void ToastServiceProxy::CloseCurrent()
{
    if (m_target) {
        m_target->CloseCurrent();
    }
}

} // namespace qv
