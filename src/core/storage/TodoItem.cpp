#include "storage/TodoItem.h"

#include "storage/JsonRecord.h"

namespace qv {

const JsonRecordInfo<TodoItem>& JsonRecordTraits<TodoItem>::info()
{
    static const JsonRecordInfo<TodoItem> info({
        jsonMember("Text", &TodoItem::Text),
        jsonMember("Done", &TodoItem::Done),
    });
    return info;
}

} // namespace qv
