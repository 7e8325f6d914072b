#include "storage/FocusContent.h"

#include "storage/SettingKeys.h"

namespace qv {

FocusContent::FocusContent(AppDatabase& database)
    : m_database(database)
{
}

QList<TodoItem> FocusContent::GetTodos()
{
    return Read<QList<TodoItem>>(SettingKeys::FocusTodos).value_or(QList<TodoItem>());
}

void FocusContent::SaveTodos(const QList<TodoItem>& items)
{
    QList<TodoItem> kept;
    for (const TodoItem& item : items) {
        if (!item.Text.trimmed().isEmpty()) {
            kept.append(item);
        }
    }
    Write(SettingKeys::FocusTodos, kept);
}

QStringList FocusContent::GetReminders()
{
    return Read<QStringList>(SettingKeys::FocusReminders).value_or(QStringList());
}

void FocusContent::SaveReminders(const QStringList& lines)
{
    Write(SettingKeys::FocusReminders, Clean(lines));
}

QStringList FocusContent::GetQuotes()
{
    return Read<QStringList>(SettingKeys::FocusQuotes).value_or(DefaultQuotes());
}

void FocusContent::SaveQuotes(const QStringList& lines)
{
    Write(SettingKeys::FocusQuotes, Clean(lines));
}

QStringList FocusContent::Clean(const QStringList& lines)
{
    QStringList cleaned;
    for (const QString& line : lines) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty()) {
            cleaned.append(trimmed);
        }
    }
    return cleaned;
}

const QStringList& FocusContent::DefaultQuotes()
{
    static const QStringList quotes { QStringLiteral("Be kind to you"), QStringLiteral("Real change is slow"),
        QStringLiteral("You will get there"), QStringLiteral("You got this"), QStringLiteral("Born for the outdoors"),
        QStringLiteral("Hang in there"), QStringLiteral("One small step is still a step"),
        QStringLiteral("Breathe and begin again"), QStringLiteral("The sky is waiting outside"),
        QStringLiteral("Progress not perfection"), QStringLiteral("Every day is a fresh start"),
        QStringLiteral("Rest is part of the work"), QStringLiteral("The world is bigger than this screen"),
        QStringLiteral("Be patient with yourself") };
    return quotes;
}

const QStringList& FocusContent::DefaultGoals()
{
    static const QStringList goals { QStringLiteral("Remember why you set this up."),
        QStringLiteral("The thing you're avoiding is the thing that matters."),
        QStringLiteral("Future you is watching. Make them proud."),
        QStringLiteral("This time adds up to the life you want.") };
    return goals;
}

} // namespace qv
