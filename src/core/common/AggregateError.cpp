#include "common/AggregateError.h"

namespace qv {

AggregateError::AggregateError(std::vector<std::exception_ptr> errors)
    : m_errors(std::move(errors))
    , m_what("One or more errors occurred.")
{
    for (const std::exception_ptr& error : m_errors) {
        m_what += " (" + MessageOf(error) + ")";
    }
}

void AggregateError::Collect(std::vector<std::exception_ptr>& errors, const std::exception_ptr& error)
{
    if (!error) {
        return;
    }
    try {
        std::rethrow_exception(error);
    } catch (const AggregateError& aggregate) {
        errors.insert(errors.end(), aggregate.Errors().begin(), aggregate.Errors().end());
    } catch (...) {
        errors.push_back(error);
    }
}

std::string AggregateError::MessageOf(const std::exception_ptr& error)
{
    if (!error) {
        return {};
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

} // namespace qv
