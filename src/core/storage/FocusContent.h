#pragma once

#include "storage/AppDatabase.h"
#include "storage/JsonError.h"
#include "storage/JsonSetting.h"
#include "storage/TodoItem.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace qv {

// The focus panel's lists, kept as JSON in the settings table: the to-dos ("focus_todos"), the goals
// ("focus_reminders") and the quotes ("focus_quotes"), cleaned on saving, with the built-in quotes and
// goals. Saving never throws a storage error (the settings cache keeps the new list). No state of its
// own; any thread may call.
class FocusContent {
public:
    explicit FocusContent(AppDatabase& database);

    // Empty when absent, blank or unreadable.
    QList<TodoItem> GetTodos();
    // Stores the items whose text is not blank, in order, done ones included, texts unchanged.
    void SaveTodos(const QList<TodoItem>& items);
    // Empty when absent, blank or unreadable.
    QStringList GetReminders();
    void SaveReminders(const QStringList& lines);
    // The built-in quotes when absent, blank or unreadable; a saved empty list stays empty.
    QStringList GetQuotes();
    void SaveQuotes(const QStringList& lines);

    // The setting read as a T with the settings encoder; none when the text is absent, blank, the
    // literal null or no valid JSON for T.
    template <class T> std::optional<T> Read(const QString& key)
    {
        const QString text = m_database.GetSetting(key);
        if (text.trimmed().isEmpty()) {
            return std::nullopt;
        }
        try {
            return JsonSetting::Info<T>().decode(text);
        } catch (const JsonError&) {
            return std::nullopt;
        }
    }
    template <class T> void Write(const QString& key, const T& value)
    {
        m_database.SetSetting(key, JsonSetting::Write(value));
    }

    // Each line trimmed at both ends; lines left empty are dropped; order kept.
    static QStringList Clean(const QStringList& lines);
    // The 14 quotes shown when the user saved none.
    static const QStringList& DefaultQuotes();
    // The 4 goals the reminders page restores on request.
    static const QStringList& DefaultGoals();

private:
    AppDatabase& m_database;
};

} // namespace qv
