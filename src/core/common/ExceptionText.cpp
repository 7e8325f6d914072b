#include "common/ExceptionText.h"

#include "common/AggregateError.h"

#include <cstdlib>
#include <memory>
#include <typeinfo>

#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#define QV_HAVE_CXXABI 1
#endif

namespace qv {

namespace {

QString demangled(const std::type_info& type)
{
#ifdef QV_HAVE_CXXABI
    int status = 0;
    const std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    if (status == 0 && name) {
        return QString::fromUtf8(name.get());
    }
#endif
    return QString::fromUtf8(type.name());
}

// The kind of an error as its type name. std::throw_with_nested wraps the thrown type in a library
// class of its own; the wrapped type is the one that tells the kind.
QString typeName(const std::type_info& type)
{
    QString name = demangled(type);
    static const QString kWrapper = QStringLiteral("std::_Nested_exception<");
    if (name.startsWith(kWrapper) && name.endsWith(QLatin1Char('>'))) {
        name = name.mid(kWrapper.size(), name.size() - kWrapper.size() - 1);
    }
    return name;
}

QString indentCause(const QString& text)
{
    return QStringLiteral("\n ---> ") + text;
}

} // namespace

QString ExceptionText::Of(const std::exception& error)
{
    QString text = typeName(typeid(error)) + QStringLiteral(": ") + QString::fromUtf8(error.what());
    if (const auto* aggregate = dynamic_cast<const AggregateError*>(&error)) {
        int index = 0;
        for (const std::exception_ptr& inner : aggregate->Errors()) {
            text += indentCause(QStringLiteral("(Inner Exception #%1) ").arg(index++) + Of(inner));
        }
    }
    try {
        std::rethrow_if_nested(error);
    } catch (...) {
        text += indentCause(Of(std::current_exception()));
    }
    return text;
}

QString ExceptionText::Of(const std::exception_ptr& error)
{
    if (!error) {
        return {};
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return Of(e);
    } catch (...) {
        return QStringLiteral("unknown exception");
    }
}

} // namespace qv
