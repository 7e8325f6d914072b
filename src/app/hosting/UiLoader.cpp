#include "UiLoader.h"

#include "linux/MappedFiles.h"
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
            if (!m_loadedFromFile) {
                m_pagesBefore = MappedFiles::Current();
            }
            entry = reinterpret_cast<UiModuleEntry>(ModuleLibrary::Resolve(path, kUiModuleEntry));
            m_loadedFromFile = true;
        }
        m_module.reset(entry());
    }
    return *m_module;
}

void UiLoader::PageOutModule() const
{
    if (m_module && m_loadedFromFile) {
        MappedFiles::PageOutSince(m_pagesBefore);
    }
}

} // namespace qv
