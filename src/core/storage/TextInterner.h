#pragma once

#include "common/TextHash.h"

#include <QString>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace qv {

// One shared QString per distinct UTF-8 text. A read of many rows repeats a few app names and titles
// over and over: through this each is converted and allocated once, and the rows share its buffer,
// which also lets later steps tell equal texts of one read apart by their buffer alone.
//
// Not safe for concurrent use; meant to live for one read.
class TextInterner {
public:
    // The text of the UTF-8 bytes; a null view (no data) gives a null string. The reference stays
    // valid for the interner's life.
    const QString& Of(std::string_view utf8);

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const noexcept { return TextHash::Of(text.data(), text.size()); }
    };

    std::unordered_map<std::string, QString, Hash, std::equal_to<>> m_texts;
};

} // namespace qv
