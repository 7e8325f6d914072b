#pragma once

#include "common/TextIdIndex.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// One shared QString per distinct UTF-8 text. A read of many rows repeats a few app names and titles
// over and over: through this each is converted and allocated once, and the rows share its buffer,
// which also lets later steps tell equal texts of one read apart by their buffer alone.
//
// The texts are kept in one open-addressed table whose slots hold each text's hash beside its place, so
// that a look-up hashes the asked bytes once and compares bytes only with a text of the same hash; the
// bytes of all texts lie back to back in one buffer. Nothing is allocated per look-up, and per new text
// only its QString.
//
// Not safe for concurrent use; meant to live for one read.
class TextInterner {
public:
    // Room for the expected number of distinct texts before the table grows.
    explicit TextInterner(std::size_t expected = 0);

    // The text of the UTF-8 bytes, sharing the buffer of every earlier equal text; a null view (no
    // data) gives a null string, an empty one an empty string.
    QString Of(std::string_view utf8);
    // How many distinct texts were asked for (the null one not counted).
    std::size_t Size() const { return m_texts.size(); }

private:
    struct Text {
        std::size_t At = 0; // in m_bytes
        std::size_t Length = 0;
        QString Value;
    };

    TextIdIndex m_ids; // the index of each text in m_texts, by its hash
    std::vector<Text> m_texts;
    std::string m_bytes;
};

} // namespace qv
