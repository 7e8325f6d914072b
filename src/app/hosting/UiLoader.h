#pragma once

#include "hosting/IUiModule.h"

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

private:
    QString m_modulePath;
    std::unique_ptr<IUiModule> m_module;
};

} // namespace qv
