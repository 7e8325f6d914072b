#pragma once

#include <stdexcept>
#include <string>

namespace qv {

// A JSON error while decoding a settings text: malformed text, a value of the wrong kind anywhere in
// the tree, a bad time or date, or a failure of an owning record's legacy parsing. JsonSetting::Read
// catches exactly this kind of error and falls back to the record's defaults.
class JsonError : public std::runtime_error {
public:
    explicit JsonError(const std::string& what)
        : std::runtime_error(what)
    {
    }
};

} // namespace qv
