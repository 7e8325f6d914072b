#pragma once

class QQmlEngine;

namespace qv {

// The "Quintavel" QML module that the user interface module carries: its C++ types (its own and the
// view models) are registered when the module is loaded, its QML files and assets sit in the
// resources under ":/Quintavel".
class QmlModule {
public:
    // Prepares an engine to resolve `import Quintavel`: adds the resource root to its import path.
    // Call before the engine loads the first component.
    static void Prepare(QQmlEngine& engine);
};

} // namespace qv
