#pragma once

#include <stdexcept>
#include <string>

namespace qv {

// A probe trace whose content cannot be used: an empty file, a missing or null header, an unsupported
// version, a null snapshot line, or a trace without snapshots. Malformed JSON and members of the
// wrong kind raise the JSON reader's own errors instead.
class TraceFormatError : public std::runtime_error {
public:
    explicit TraceFormatError(const std::string& what)
        : std::runtime_error(what)
    {
    }
};

} // namespace qv
