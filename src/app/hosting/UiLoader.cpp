#include "UiLoader.h"

#include "linux/ModuleLibrary.h"

#include <utility>

namespace qv {

UiLoader::UiLoader(QString modulePath)
    : m_modulePath(std::move(modulePath))
{
}

UiLoader::~UiLoader() = default;

IUiModule& UiLoader::Module()
{
    if (!m_module) {
        auto entry = reinterpret_cast<UiModuleEntry>(ModuleLibrary::Linked(kUiModuleEntry));
        if (entry == nullptr) {
            const QString path
                = m_modulePath.isEmpty() ? ModuleLibrary::PathOf(QStringLiteral("quintavel_ui")) : m_modulePath;
            entry = reinterpret_cast<UiModuleEntry>(ModuleLibrary::Resolve(path, kUiModuleEntry));
        }
        m_module.reset(entry());
    }
    return *m_module;
}

} // namespace qv
