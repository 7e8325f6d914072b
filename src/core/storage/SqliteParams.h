#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <type_traits>
#include <variant>
#include <vector>

namespace qv {

// Named statement parameters ("$name"). Values are always bound through the engine, never spliced into
// the statement text. Adding a name twice replaces the earlier value.
class SqliteParams {
public:
    using Value = std::variant<std::monostate, qint64, double, QString>;

    SqliteParams() = default;

    template <typename T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) SqliteParams& Add(const char* name, T value)
    {
        return Set(name, Value(static_cast<qint64>(value)));
    }
    // Booleans are stored as 1 or 0.
    SqliteParams& Add(const char* name, bool value) { return Set(name, Value(qint64 { value ? 1 : 0 })); }
    SqliteParams& Add(const char* name, double value) { return Set(name, Value(value)); }
    SqliteParams& Add(const char* name, const QString& value) { return Set(name, Value(value)); }
    // Without this a string literal would silently take the bool overload.
    SqliteParams& Add(const char* name, const char* utf8) { return Set(name, Value(QString::fromUtf8(utf8))); }
    SqliteParams& Add(const char* name, std::nullopt_t) { return Set(name, Value()); }
    SqliteParams& Add(const char* name, const std::optional<qint64>& value)
    {
        return value ? Add(name, *value) : Add(name, std::nullopt);
    }
    SqliteParams& AddNull(const char* name) { return Set(name, Value()); }

    // The value for a name as written in the statement (with its "$"), or nullptr.
    const Value* Find(const char* name) const;
    bool IsEmpty() const { return m_values.empty(); }

private:
    SqliteParams& Set(const char* name, Value value);

    std::vector<std::pair<QByteArray, Value>> m_values;
};

} // namespace qv
