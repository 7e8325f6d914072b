#pragma once

#include "storage/JsonTraits.h"

#include <QString>
#include <QStringList>

namespace qv {

// The setting "block_screen_config": what the full-screen block page shows.
struct BlockScreenConfig {
    bool ShowTime = true;
    bool ShowProgressBar = true;
    bool ShowImage = true;
    QString ImageFolder = QStringLiteral("");
    QStringList ImageFolders;
    bool UseBuiltInImages = true;
    bool ShowQuote = true;
    bool ShowTodos = true;
    bool ShowGoals = true;
    bool ShowReason = true;

    bool operator==(const BlockScreenConfig&) const = default;
};

template <> struct JsonRecordTraits<BlockScreenConfig> {
    static constexpr bool isRecord = true;
    static const JsonRecordInfo<BlockScreenConfig>& info();
};

} // namespace qv
