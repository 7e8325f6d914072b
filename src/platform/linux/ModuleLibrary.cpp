#include "linux/ModuleLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <dlfcn.h>
#include <stdexcept>

namespace qv {

QString ModuleLibrary::PathOf(const QString& name)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("lib") + name + QStringLiteral(".so"));
}

QFunctionPointer ModuleLibrary::Resolve(const QString& path, const char* symbol)
{
    // Never unloaded: objects made by the module live until the program ends.
    QLibrary library(path);
    library.setLoadHints(QLibrary::PreventUnloadHint | QLibrary::ResolveAllSymbolsHint);
    if (!library.load()) {
        throw std::runtime_error("loading " + path.toStdString() + " failed: " + library.errorString().toStdString());
    }
    const QFunctionPointer entry = library.resolve(symbol);
    if (entry == nullptr) {
        throw std::runtime_error(path.toStdString() + " has no " + symbol);
    }
    return entry;
}

QFunctionPointer ModuleLibrary::Linked(const char* symbol)
{
    return reinterpret_cast<QFunctionPointer>(dlsym(RTLD_DEFAULT, symbol));
}

} // namespace qv
