#pragma once

#include "hosting/IUiModule.h"

#include <QSet>
#include <QString>
#include <memory>

namespace qv {

// Holds the user interface module for the run: loaded, and its object made, on the first call of
// Module(). When the program's user interface is linked in (the tests), that is used; otherwise the
// module "libquintavel_ui.so" beside the executable is loaded. UI thread only.
class UiLoader {
public:
    // modulePath: the module's file; empty for the one beside the executable.
    explicit UiLoader(QString modulePath = QString());
    ~UiLoader();

    UiLoader(const UiLoader&) = delete;
    UiLoader& operator=(const UiLoader&) = delete;

    // The module, loaded on first use. Throws std::runtime_error when it cannot be loaded; a later call
    // tries again.
    IUiModule& Module();
    // The module when it has been loaded, else null.
    IUiModule* IfLoaded() const { return m_module.get(); }

    // Hands the resident pages of the files that came into the process with the module (its libraries,
    // their plugins, fonts and caches) back to the kernel, for when nothing of it is on screen; they are
    // read in again as the next window needs them. Nothing when the module is linked into the program or
    // not loaded.
    void PageOutModule() const;

private:
    QString m_modulePath;
    std::unique_ptr<IUiModule> m_module;
    QSet<QString> m_filesBefore; // the files mapped before the module file was loaded
    bool m_loadedFromFile = false;
};

} // namespace qv
