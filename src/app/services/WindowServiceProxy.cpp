#include "WindowServiceProxy.h"

#include <utility>

namespace qv {

WindowServiceProxy::WindowServiceProxy(Factory make)
    : m_make(std::move(make))
{
}

WindowServiceProxy::~WindowServiceProxy() = default;

IWindowService& WindowServiceProxy::Target()
{
    if (!m_target) {
        m_target = m_make();
    }
    return *m_target;
}

bool WindowServiceProxy::ShowPrompt(std::shared_ptr<IGuardPrompt> prompt)
{
    return Target().ShowPrompt(std::move(prompt));
}

void WindowServiceProxy::ConfirmLoosen(const QString& title, const QString& body, std::function<void(bool)> done)
{
    Target().ConfirmLoosen(title, body, std::move(done));
}

void WindowServiceProxy::ConfirmBlock(int minutes, std::function<void(bool)> done)
{
    Target().ConfirmBlock(minutes, std::move(done));
}

void WindowServiceProxy::Confirm(
    const QString& title, const QString& body, const QString& confirmText, std::function<void(bool)> done)
{
    Target().Confirm(title, body, confirmText, std::move(done));
}

void WindowServiceProxy::SupportPrompt(std::function<void(SupportPromptAnswer)> done)
{
    Target().SupportPrompt(std::move(done));
}

void WindowServiceProxy::PreparePrompts()
{
    Target().PreparePrompts();
}

} // namespace qv
