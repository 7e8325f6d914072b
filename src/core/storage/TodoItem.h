#pragma once

#include "storage/JsonTraits.h"

#include <QString>

namespace qv {

// One entry of the to-do list (setting "focus_todos", a JSON array of these).
struct TodoItem {
    QString Text = QStringLiteral("");
    bool Done = false;

    bool operator==(const TodoItem&) const = default;
};

template <> struct JsonRecordTraits<TodoItem> {
    static constexpr bool isRecord = true;
    static const JsonRecordInfo<TodoItem>& info();
};

} // namespace qv
