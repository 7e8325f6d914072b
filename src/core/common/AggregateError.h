#pragma once

#include <exception>
#include <string>
#include <vector>

namespace qv {

// Several errors thrown together: the errors of every handler or queued action that failed during
// one call, in the order they were thrown. what() reads
// "One or more errors occurred. (first message) (second message)".
class AggregateError : public std::exception {
public:
    explicit AggregateError(std::vector<std::exception_ptr> errors);

    const std::vector<std::exception_ptr>& Errors() const noexcept { return m_errors; }
    const char* what() const noexcept override { return m_what.c_str(); }

    // Appends an error to a list being collected; an AggregateError contributes its inner errors, so
    // that errors of nested calls end up in one flat list.
    static void Collect(std::vector<std::exception_ptr>& errors, const std::exception_ptr& error);

    // The message of one error: what() of a std::exception, "unknown exception" for anything else.
    static std::string MessageOf(const std::exception_ptr& error);

private:
    std::vector<std::exception_ptr> m_errors;
    std::string m_what;
};

} // namespace qv
