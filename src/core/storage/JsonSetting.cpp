#include "storage/JsonSetting.h"

#if defined(__GNUG__)
#include <cxxabi.h>
#endif

#include <cstdlib>
#include <memory>

namespace qv {

QString jsonPlainTypeName(const std::type_info& type)
{
    QString name = QString::fromLatin1(type.name());
#if defined(__GNUG__)
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    if (status == 0 && demangled) {
        name = QString::fromLatin1(demangled.get());
    }
#endif
    name.replace(QStringLiteral("qv::"), QString());
    return name;
}

} // namespace qv
