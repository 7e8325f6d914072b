#include "DialogWindows.h"

#include "common/Boundary.h"
#include "guard/GuardSentences.h"
#include "linux/X11Focus.h"
#include "storage/AppDatabase.h"
#include "storage/SettingKeys.h"
#include "viewmodels/BlockConfirmDialogViewModel.h"
#include "viewmodels/ConfessionDialogViewModel.h"
#include "viewmodels/SupportPromptViewModel.h"

#include <QGuiApplication>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QScreen>
#include <stdexcept>

namespace qv {

DialogWindows::DialogWindows(AppDatabase& database, Host host)
    : m_database(database)
    , m_host(std::move(host))
{
}

DialogWindows::~DialogWindows()
{
    CloseAll();
}

void DialogWindows::CloseAll()
{
    for (const QPointer<QQuickWindow>& window : std::exchange(m_open, {})) {
        delete window.data();
    }
}

QUrl DialogWindows::ViewUrl(const char* view)
{
    return QUrl(QStringLiteral("qrc:/Quintavel/qml/views/") + QString::fromLatin1(view) + QStringLiteral(".qml"));
}

std::unique_ptr<QQuickWindow> DialogWindows::Create(QQmlEngine& engine, const char* view, QObject* viewModel)
{
    QQmlComponent component(&engine, ViewUrl(view));
    // Qt 6.4 crashes when a component that failed to load is asked to create with properties.
    if (!component.isReady()) {
        throw std::runtime_error(std::string(view) + " could not be built: " + component.errorString().toStdString());
    }
    QQmlEngine::setObjectOwnership(viewModel, QQmlEngine::CppOwnership);
    std::unique_ptr<QObject> made(component.createWithInitialProperties(
        { { QStringLiteral("viewModel"), QVariant::fromValue(viewModel) } }, engine.rootContext()));
    auto* window = qobject_cast<QQuickWindow*>(made.get());
    if (window == nullptr) {
        throw std::runtime_error(std::string(view) + " could not be built: " + component.errorString().toStdString());
    }
    QQmlEngine::setObjectOwnership(window, QQmlEngine::CppOwnership);
    made.release();
    return std::unique_ptr<QQuickWindow>(window);
}

bool DialogWindows::ShowPrompt(std::shared_ptr<IGuardPrompt> /*prompt*/)
{
    return false;
}

int DialogWindows::LoosenDelaySec() const
{
    bool ok = false;
    const int seconds = m_database.GetSetting(SettingKeys::LoosenDelaySec).trimmed().toInt(&ok);
    return ok ? seconds : kDefaultLoosenDelaySec;
}

void DialogWindows::ConfirmLoosen(const QString& title, const QString& body, std::function<void(bool)> done)
{
    Open("ConfessionDialog", new ConfessionDialogViewModel(title, body, GuardSentences::Pick(), LoosenDelaySec()),
        &ConfessionDialogViewModel::answered, std::move(done));
}

void DialogWindows::ConfirmBlock(int minutes, std::function<void(bool)> done)
{
    Open("BlockConfirmDialog", new BlockConfirmDialogViewModel(minutes), &BlockConfirmDialogViewModel::answered,
        std::move(done));
}

void DialogWindows::Confirm(
    const QString& title, const QString& body, const QString& confirmText, std::function<void(bool)> done)
{
    Open("BlockConfirmDialog", new BlockConfirmDialogViewModel(title, body, confirmText),
        &BlockConfirmDialogViewModel::answered, std::move(done));
}

void DialogWindows::SupportPrompt(std::function<void(SupportPromptAnswer)> done)
{
    Open("SupportPromptWindow", new SupportPromptViewModel, &SupportPromptViewModel::answered,
        std::function<void(int)>(
            [done = std::move(done)](int answer) { done(static_cast<SupportPromptAnswer>(answer)); }));
}

template <typename ViewModel, typename Answer>
void DialogWindows::Open(
    const char* view, ViewModel* viewModel, void (ViewModel::*answered)(Answer), std::function<void(Answer)> done)
{
    std::unique_ptr<ViewModel> owned(viewModel);
    std::unique_ptr<QQuickWindow> made = Create(m_host.Engine(), view, viewModel);
    QQuickWindow* window = made.release();
    owned.release()->setParent(window);
    std::erase_if(m_open, [](const QPointer<QQuickWindow>& open) { return open.isNull(); });
    m_open.emplace_back(window);
    // Queued: the answer is handed on after the click or close that gave it has been handled.
    QObject::connect(
        viewModel, answered, window,
        [window, done = std::move(done)](Answer answer) {
            window->close();
            window->deleteLater();
            Boundary::run(QStringLiteral("dialog answer failed"), [&] { done(answer); });
        },
        Qt::QueuedConnection);
    Present(*window);
}

void DialogWindows::Present(QQuickWindow& window)
{
    QQuickWindow* owner = m_host.Owner ? m_host.Owner() : nullptr;
    const bool owned = owner != nullptr && owner->isVisible();
    QScreen* screen = owned ? owner->screen() : QGuiApplication::primaryScreen();
    if (owned) {
        window.setTransientParent(owner);
        window.setModality(Qt::WindowModal);
    }
    if (screen != nullptr) {
        const QRect area = screen->availableGeometry();
        window.setPosition(area.center() - QPoint(window.width() / 2, window.height() / 2));
    }
    window.show();
    if (!owned) {
        window.raise();
        window.requestActivate();
        X11Focus().ForceForeground(static_cast<std::int64_t>(window.winId()));
    }
}

} // namespace qv
