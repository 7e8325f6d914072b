#pragma once

#include "linux/MappedFiles.h"
#include "services/IUiModule.h"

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

    // Hands back to the kernel the pages of mapped files that became resident since the module was
    // loaded: the files that came in with it (its libraries, their plugins, fonts and caches) and what
    // the windows read of the libraries the program had before (the drawing code of Qt Gui, the view
    // models' code), for when nothing of it is on screen; they are read in again as they are next
    // needed. What was resident before stays. Nothing when the module is linked into the program or not
    // loaded.
    void PageOutModule() const;

private:
    QString m_modulePath;
    std::unique_ptr<IUiModule> m_module;
    MappedFiles::Snapshot m_pagesBefore; // the resident pages of mapped files before the module was loaded
    bool m_loadedFromFile = false;
};

} // namespace qv
