#include "GuardPromptWindow.h"

#include "interventions/ScreenLayout.h"
#include "linux/X11WindowHints.h"
#include "services/IUiDispatcher.h"
#include "viewmodels/FocusPanelViewModel.h"
#include "viewmodels/GuardPromptViewModel.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <stdexcept>

namespace qv {

QUrl GuardPromptWindow::ViewUrl()
{
    return QUrl(QStringLiteral("qrc:/Quintavel/qml/views/GuardPromptView.qml"));
}

namespace {

const QString kViewComponentName = QStringLiteral("GuardPromptViewComponent");

QQmlComponent* KeptViewComponent(QQmlEngine& engine)
{
    return engine.findChild<QQmlComponent*>(kViewComponentName, Qt::FindDirectChildrenOnly);
}

QQmlComponent* KeepViewComponent(QQmlEngine& engine, QQmlComponent::CompilationMode mode)
{
    auto* component = new QQmlComponent(&engine, GuardPromptWindow::ViewUrl(), mode, &engine);
    component->setObjectName(kViewComponentName);
    return component;
}

} // namespace

QQmlComponent& GuardPromptWindow::ViewComponent(QQmlEngine& engine)
{
    // Kept by the engine and made once: every prompt and mirror is an instance of it, and holding it
    // keeps its compiled form through the engine's trims of unused components.
    QQmlComponent* component = KeptViewComponent(engine);
    if (component != nullptr && component->isLoading()) {
        // Still being prepared on the loader thread: a synchronous component of the same view waits
        // for that load to finish and takes its result.
        component->setObjectName(QString());
        component->deleteLater();
        component = nullptr;
    }
    if (component == nullptr) {
        component = KeepViewComponent(engine, QQmlComponent::PreferSynchronous);
    }
    return *component;
}

QQmlComponent& GuardPromptWindow::PrepareViewComponent(QQmlEngine& engine)
{
    QQmlComponent* component = KeptViewComponent(engine);
    if (component == nullptr) {
        component = KeepViewComponent(engine, QQmlComponent::Asynchronous);
    }
    return *component;
}

GuardPromptWindow::GuardPromptWindow(QQmlEngine& engine)
    : GuardWindow(kTickInterval)
{
    setTitle(QStringLiteral("Time check"));
    setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setColor(Qt::transparent);
    resize(kDesignWidth, kDesignHeight);

    QQmlComponent& component = ViewComponent(engine);
    std::unique_ptr<QObject> made(component.create(engine.rootContext()));
    auto* view = qobject_cast<QQuickItem*>(made.get());
    if (view == nullptr) {
        throw std::runtime_error("the prompt window could not be built: " + component.errorString().toStdString());
    }
    made.release();
    QQmlEngine::setObjectOwnership(view, QQmlEngine::CppOwnership);
    view->setParent(contentItem());
    view->setParentItem(contentItem());
    view->setSize(size());
    m_view = view;
    // The window manager's taskbar leaves it out; written before the window is first shown.
    X11WindowHints().SkipTaskbar(static_cast<std::int64_t>(winId()));
}

GuardPromptWindow::GuardPromptWindow(
    QQmlEngine& engine, std::shared_ptr<GuardPromptViewModel> viewModel, IUiDispatcher& dispatcher)
    : GuardPromptWindow(engine)
{
    ShowPrompt(std::move(viewModel), dispatcher);
}

void GuardPromptWindow::SetViewModel(std::shared_ptr<GuardPromptViewModel> viewModel)
{
    if (m_viewModel) {
        throw std::logic_error("a prompt window shows one prompt");
    }
    m_viewModel = std::move(viewModel);
    m_view->setProperty("viewModel", QVariant::fromValue(m_viewModel.get()));
}

void GuardPromptWindow::ShowPrompt(std::shared_ptr<GuardPromptViewModel> viewModel, IUiDispatcher& dispatcher)
{
    SetViewModel(std::move(viewModel));
    Bind(*m_viewModel);
    connect(this, &GuardWindow::closed, this, [model = std::weak_ptr<GuardPromptViewModel>(m_viewModel), &dispatcher] {
        dispatcher.Post([model] {
            if (const auto alive = model.lock()) {
                alive->focus()->Dispose();
            }
        });
    });
}

void GuardPromptWindow::ShowMirror(std::shared_ptr<GuardPromptViewModel> viewModel)
{
    SetViewModel(std::move(viewModel));
    m_mirror = true;
    FeedPointerTo(*m_viewModel);
    setFlags(flags() | Qt::WindowDoesNotAcceptFocus);
    setProperty("_q_showWithoutActivating", true);
}

GuardPromptWindow::~GuardPromptWindow()
{
    // The window deletes its view after this body (with the scene graph's textures, in the right
    // order); the view model it shows is let go only on a later turn, so the view never outlives it.
    if (QCoreApplication* app = QCoreApplication::instance()) {
        QMetaObject::invokeMethod(
            app, [model = std::move(m_viewModel)] {}, Qt::QueuedConnection);
    }
}

std::unique_ptr<GuardPromptWindow> GuardPromptWindow::CreateMirror(
    QQmlEngine& engine, std::shared_ptr<GuardPromptViewModel> viewModel)
{
    auto mirror = std::make_unique<GuardPromptWindow>(engine);
    mirror->ShowMirror(std::move(viewModel));
    return mirror;
}

QScreen* GuardPromptWindow::PlaceOver(std::int64_t windowId)
{
    QScreen* screen = ScreenOverWindow(windowId);
    if (screen != nullptr) {
        ScreenLayout::Fill(*this, ScreenLayout::Describe(*screen));
    }
    return screen;
}

void GuardPromptWindow::SetContentScale(double scale)
{
    m_contentScale = scale;
    if (QQuickItem* blockScreen = Part(QStringLiteral("BlockScreen"))) {
        blockScreen->setProperty("contentScale", scale);
    }
}

QQuickItem* GuardPromptWindow::Part(const QString& name) const
{
    if (m_view == nullptr) {
        return nullptr;
    }
    if (m_view->objectName() == name) {
        return m_view;
    }
    return m_view->findChild<QQuickItem*>(name);
}

bool GuardPromptWindow::RefusesUserClose() const
{
    // A mirror too: closing one would leave its monitor uncovered while the prompt is still up. An
    // empty window has nothing to keep up.
    return m_viewModel && !m_viewModel->HasAnswered();
}

void GuardPromptWindow::FocusInitialControl()
{
    if (QQuickItem* button = Part(QStringLiteral("DismissButton")); button != nullptr && button->isVisible()) {
        button->forceActiveFocus(Qt::ActiveWindowFocusReason);
    }
}

void GuardPromptWindow::resizeEvent(QResizeEvent* event)
{
    GuardWindow::resizeEvent(event);
    if (m_view != nullptr) {
        m_view->setSize(size());
    }
}

} // namespace qv
