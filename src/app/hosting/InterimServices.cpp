#include "InterimServices.h"

#include "interaction/INotificationSound.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>

namespace qv {

InterimToastService::InterimToastService(INotificationSound* sound)
    : m_sound(sound)
{
}

InterimToastService::~InterimToastService()
{
    delete m_current.data();
}

void InterimToastService::Show(
    const QString& title, const QString& detail, const QString& body, std::optional<std::chrono::milliseconds> duration)
{
    delete m_current.data();
    auto* label = new QLabel;
    label->setAttribute(Qt::WA_DeleteOnClose);
    label->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
    label->setAttribute(Qt::WA_ShowWithoutActivating);
    label->setWindowTitle(title);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setMargin(14);
    QString text = title;
    if (!detail.isEmpty()) {
        text += QLatin1Char('\n') + detail;
    }
    if (!body.isEmpty()) {
        text += QLatin1Char('\n') + body;
    }
    label->setText(text);
    label->setFixedWidth(360);
    label->adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        label->move(area.right() - label->width() - 16, area.bottom() - label->height() - 16);
    }
    label->show();
    m_current = label;
    QTimer::singleShot(duration.value_or(kDefaultDuration), label, &QLabel::close);
    if (m_sound != nullptr) {
        m_sound->Play();
    }
}

void InterimToastService::CloseCurrent()
{
    if (m_current) {
        m_current->close();
    }
}

bool InterimWindowService::ShowPrompt(std::shared_ptr<IGuardPrompt> /*prompt*/)
{
    return false;
}

void InterimWindowService::ConfirmBlock(int /*minutes*/, std::function<void(bool)> done)
{
    done(false);
}

void InterimWindowService::Confirm(
    const QString& /*title*/, const QString& /*body*/, const QString& /*confirmText*/, std::function<void(bool)> done)
{
    done(false);
}

void InterimWindowService::ConfirmLoosen(
    const QString& /*title*/, const QString& /*body*/, std::function<void(bool)> done)
{
    done(false);
}

void InterimWindowService::SupportPrompt(std::function<void(SupportPromptAnswer)> done)
{
    done(SupportPromptAnswer::RemindLater);
}

} // namespace qv
