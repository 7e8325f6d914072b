#pragma once

#include <QString>
#include <QtGlobal>

namespace qv {

// Finds and loads the program's own modules: shared libraries beside the executable that the program
// loads when it first needs what they hold (the windows, the sound output). A loaded module stays
// loaded for the rest of the run. Every symbol of a module is bound when it is loaded, so a module that
// does not fit the executable fails to load instead of failing later in a call.
class ModuleLibrary {
public:
    ModuleLibrary() = delete;

    // The file of the module named `name` beside the executable ("lib<name>.so").
    static QString PathOf(const QString& name);
    // Loads the module file and returns the function `symbol` it exports. Throws std::runtime_error
    // with the loader's message when the file cannot be loaded or does not export the symbol.
    static QFunctionPointer Resolve(const QString& path, const char* symbol);
    // The function `symbol` when a library already in the process exports it (a module linked into
    // the program), else null.
    static QFunctionPointer Linked(const char* symbol);
};

} // namespace qv
