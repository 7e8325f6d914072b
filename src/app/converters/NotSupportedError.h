#pragma once

#include <stdexcept>

namespace qv {

// An operation that the object does not offer, such as converting a converter's result back.
class NotSupportedError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

} // namespace qv
