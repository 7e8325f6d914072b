#include "AutoSaveViewModel.h"

#include "common/Boundary.h"

#include <utility>

namespace qv {

AutoSaveViewModel::AutoSaveViewModel(QSet<QString> watchedNames, QObject* parent)
    : ViewModelBase(parent)
    , m_watchedNames(std::move(watchedNames))
{
}

void AutoSaveViewModel::OnPropertyChanged(const char* name)
{
    ViewModelBase::OnPropertyChanged(name);
    if (!m_isLoaded || IsAutoSavePaused() || name == nullptr || *name == '\0') {
        return;
    }
    const QString property = QString::fromLatin1(name);
    if (m_watchedNames.contains(property)) {
        Boundary::run(QStringLiteral("auto-save failed"), [&] { AutoSave(property); });
    }
}

} // namespace qv
