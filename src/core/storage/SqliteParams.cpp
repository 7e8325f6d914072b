#include "storage/SqliteParams.h"

#include <stdexcept>

namespace qv {

SqliteParams& SqliteParams::Set(const char* name, Value value)
{
    if (name == nullptr || name[0] != '$' || name[1] == '\0') {
        throw std::invalid_argument("statement parameter names start with '$'");
    }
    for (auto& entry : m_values) {
        if (entry.first == name) {
            entry.second = std::move(value);
            return *this;
        }
    }
    m_values.emplace_back(QByteArray(name), std::move(value));
    return *this;
}

const SqliteParams::Value* SqliteParams::Find(const char* name) const
{
    for (const auto& entry : m_values) {
        if (entry.first == name) {
            return &entry.second;
        }
    }
    return nullptr;
}

} // namespace qv
