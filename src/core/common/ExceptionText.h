#pragma once

#include <QString>
#include <exception>

namespace qv {

// The full text of an error for the log: its kind (the exception's type name) and message, then each
// cause on a line of its own beginning " ---> ": the exception it wraps (std::nested_exception) and,
// for an AggregateError, every inner error. Lines are separated by "\n". C++ exceptions carry no call
// stack, so none is written.
class ExceptionText {
public:
    ExceptionText() = delete;

    static QString Of(const std::exception& error);
    // A null pointer gives an empty text; an exception not derived from std::exception gives
    // "unknown exception".
    static QString Of(const std::exception_ptr& error);
};

} // namespace qv
