#pragma once

#include "storage/JsonTraits.h"

#include <QString>

namespace qv {

// The setting "manual_block_config": the manual block's length, way out and keyboard shortcut.
struct ManualBlockConfig {
    bool ShowTodos = true;
    bool ShowGoals = true;
    bool ShowQuote = true;
    // Length of the block in minutes.
    int BlockMinutes = 5;
    // The block may be ended early by typing a sentence.
    bool SentenceEnabled = false;
    // The shortcut as key-gesture text, trimmed; blank = none.
    QString KeyboardShortcut = QStringLiteral("");

    bool operator==(const ManualBlockConfig&) const = default;
};

template <> struct JsonRecordTraits<ManualBlockConfig> {
    static constexpr bool isRecord = true;
    static const JsonRecordInfo<ManualBlockConfig>& info();
};

} // namespace qv
