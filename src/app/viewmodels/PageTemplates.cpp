#include "PageTemplates.h"

#include <QFile>
#include <QQmlEngine>

namespace qv {
namespace {

// The page views of the program: view-model class, view file under the module's qml/pages/.
struct BuiltIn {
    const char* viewModelClass;
    const char* view;
};

constexpr BuiltIn kBuiltIns[] = {
    { "qv::HomePageViewModel", "HomePage.qml" },
    { "qv::RecipesPageViewModel", "RecipesPage.qml" },
    { "qv::AlarmsPageViewModel", "AlarmsPage.qml" },
    { "qv::ManualBlockPageViewModel", "ManualBlockPage.qml" },
    { "qv::BlockScreenPageViewModel", "BlockScreenPage.qml" },
    { "qv::ComputerUsagePageViewModel", "ComputerUsagePage.qml" },
    { "qv::HistoryPageViewModel", "HistoryPage.qml" },
    { "qv::RulesPageViewModel", "RulesPage.qml" },
    { "qv::RuleEditorViewModel", "RuleEditor.qml" },
    { "qv::RemindersPageViewModel", "RemindersPage.qml" },
    { "qv::SettingsPageViewModel", "SettingsPage.qml" },
    { "qv::ContinuousUsePageViewModel", "ContinuousUsePage.qml" },
    { "qv::ExclusionsPageViewModel", "ExclusionsPage.qml" },
};

// Where the module's files sit in the resources.
constexpr const char* kPagesFolder = ":/Quintavel/qml/pages/";

// The resource path of a qrc address, for the existence check; other addresses are taken as they are.
QString ResourcePath(const QUrl& url)
{
    if (url.scheme() == QLatin1String("qrc")) {
        return QLatin1Char(':') + url.path();
    }
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

} // namespace

PageTemplates::PageTemplates(QObject* parent)
    : QObject(parent)
{
    for (const BuiltIn& builtIn : kBuiltIns) {
        const QString path = QLatin1String(kPagesFolder) + QLatin1String(builtIn.view);
        m_templates.insert(QLatin1String(builtIn.viewModelClass), QUrl(QStringLiteral("qrc") + path));
    }
}

PageTemplates* PageTemplates::Of(QQmlEngine& engine)
{
    if (auto* found = engine.findChild<PageTemplates*>(QString(), Qt::FindDirectChildrenOnly)) {
        return found;
    }
    auto* made = new PageTemplates(&engine);
    QQmlEngine::setObjectOwnership(made, QQmlEngine::CppOwnership);
    return made;
}

PageTemplates* PageTemplates::create(QQmlEngine* qmlEngine, QJSEngine* /*jsEngine*/)
{
    return Of(*qmlEngine);
}

void PageTemplates::Register(const QString& viewModelClass, const QUrl& view)
{
    m_templates.insert(viewModelClass, view);
}

QUrl PageTemplates::viewFor(QObject* viewModel) const
{
    if (viewModel == nullptr) {
        return {};
    }
    for (const QMetaObject* type = viewModel->metaObject(); type != nullptr; type = type->superClass()) {
        const auto found = m_templates.constFind(QLatin1String(type->className()));
        if (found == m_templates.cend()) {
            continue;
        }
        const QString path = ResourcePath(*found);
        if (!path.isEmpty() && !QFile::exists(path)) {
            return {};
        }
        return *found;
    }
    return {};
}

} // namespace qv
