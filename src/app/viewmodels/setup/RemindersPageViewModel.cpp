#include "RemindersPageViewModel.h"

#include "storage/FocusContent.h"
#include "viewmodels/RelayCommand.h"
#include "viewmodels/ReminderItemViewModel.h"
#include "viewmodels/TodoItemViewModel.h"

#include <QPromise>
#include <exception>

namespace qv {
namespace {

QFuture<void> Completed()
{
    QPromise<void> promise;
    promise.start();
    promise.finish();
    return promise.future();
}

ArmedActionViewModel* RemoveActionOf(QObject* row)
{
    if (auto* todo = qobject_cast<TodoItemViewModel*>(row)) {
        return todo->remove();
    }
    if (auto* line = qobject_cast<ReminderItemViewModel*>(row)) {
        return line->remove();
    }
    return nullptr;
}

} // namespace

RemindersPageViewModel::RemindersPageViewModel(FocusContent& content, ImagesPageViewModel& images, QObject* parent)
    : ViewModelBase(parent)
    , m_content(content)
    , m_images(images)
    , m_todos(new ViewModelList(this))
    , m_goals(new ViewModelList(this))
    , m_quotes(new ViewModelList(this))
    , m_clearDone(new ArmedActionViewModel(
          QStringLiteral("Clear done"), QStringLiteral("Click again to clear"),
          [this] {
              ClearDone();
              return Completed();
          },
          this))
{
    Register(m_clearDone);
    Reload();
    connect(m_todos, &ViewModelList::countChanged, this, &RemindersPageViewModel::todosEmptyChanged);
    connect(m_goals, &ViewModelList::countChanged, this, &RemindersPageViewModel::goalsEmptyChanged);
    connect(m_quotes, &ViewModelList::countChanged, this, &RemindersPageViewModel::quotesEmptyChanged);
}

RemindersPageViewModel::~RemindersPageViewModel() = default;

void RemindersPageViewModel::setNewTodo(const QString& value)
{
    SetProperty(m_newTodo, value, { "newTodo" });
}

void RemindersPageViewModel::setNewGoal(const QString& value)
{
    SetProperty(m_newGoal, value, { "newGoal" });
}

void RemindersPageViewModel::setNewQuote(const QString& value)
{
    SetProperty(m_newQuote, value, { "newQuote" });
}

void RemindersPageViewModel::setSelectedTab(int value)
{
    SetProperty(m_selectedTab, value, { "selectedTab", "isTodos", "isGoals", "isQuotes", "isImages" });
}

void RemindersPageViewModel::Show(const QString& key)
{
    int tab = 0;
    if (key == QLatin1String("goals")) {
        tab = 1;
    } else if (key == QLatin1String("quotes")) {
        tab = 2;
    } else if (key == QLatin1String("images")) {
        tab = 3;
    }
    setSelectedTab(tab);
}

ICommand* RemindersPageViewModel::selectSectionCommand()
{
    return MakeOnce(
        m_selectSectionCommand, QStringLiteral("select section failed"),
        [this](const QVariant& key) { SelectSection(key.toString()); }, {}, this);
}

ICommand* RemindersPageViewModel::addTodoCommand()
{
    return MakeOnce(
        m_addTodoCommand, QStringLiteral("add to-do failed"), [this](const QVariant&) { AddTodo(); }, {}, this);
}

ICommand* RemindersPageViewModel::addGoalCommand()
{
    return MakeOnce(
        m_addGoalCommand, QStringLiteral("add goal failed"), [this](const QVariant&) { AddGoal(); }, {}, this);
}

ICommand* RemindersPageViewModel::addQuoteCommand()
{
    return MakeOnce(
        m_addQuoteCommand, QStringLiteral("add quote failed"), [this](const QVariant&) { AddQuote(); }, {}, this);
}

ICommand* RemindersPageViewModel::restoreGoalDefaultsCommand()
{
    return MakeOnce(
        m_restoreGoalDefaultsCommand, QStringLiteral("restore goals failed"),
        [this](const QVariant&) { RestoreGoalDefaults(); }, {}, this);
}

ICommand* RemindersPageViewModel::restoreQuoteDefaultsCommand()
{
    return MakeOnce(
        m_restoreQuoteDefaultsCommand, QStringLiteral("restore quotes failed"),
        [this](const QVariant&) { RestoreQuoteDefaults(); }, {}, this);
}

QStringList RemindersPageViewModel::Texts(const ViewModelList* list)
{
    QStringList texts;
    for (QObject* row : list->rows()) {
        if (auto* line = qobject_cast<ReminderItemViewModel*>(row)) {
            texts << line->text();
        }
    }
    return texts;
}

void RemindersPageViewModel::Reload()
{
    m_todos->Clear();
    for (const TodoItem& item : m_content.GetTodos()) {
        m_todos->Append(WireTodo(new TodoItemViewModel(item)));
    }
    m_goals->Clear();
    for (const QString& line : m_content.GetReminders()) {
        m_goals->Append(NewGoalRow(line));
    }
    m_quotes->Clear();
    for (const QString& line : m_content.GetQuotes()) {
        m_quotes->Append(NewQuoteRow(line));
    }
}

TodoItemViewModel* RemindersPageViewModel::WireTodo(TodoItemViewModel* row)
{
    connect(row, &TodoItemViewModel::textChanged, this, [this] { SaveTodos(); });
    connect(row, &TodoItemViewModel::doneChanged, this, [this] { SaveTodos(); });
    connect(row, &TodoItemViewModel::removing, this, [this](TodoItemViewModel* item) {
        RemoveRow(m_todos, item);
        SaveTodos();
    });
    Register(row->remove());
    return row;
}

ReminderItemViewModel* RemindersPageViewModel::NewGoalRow(const QString& text)
{
    auto* row = new ReminderItemViewModel(text, [this] { SaveGoals(); });
    connect(row, &ReminderItemViewModel::removing, this, [this](ReminderItemViewModel* item) {
        RemoveRow(m_goals, item);
        SaveGoals();
    });
    Register(row->remove());
    return row;
}

ReminderItemViewModel* RemindersPageViewModel::NewQuoteRow(const QString& text)
{
    auto* row = new ReminderItemViewModel(text, [this] { SaveQuotes(); });
    connect(row, &ReminderItemViewModel::removing, this, [this](ReminderItemViewModel* item) {
        RemoveRow(m_quotes, item);
        SaveQuotes();
    });
    Register(row->remove());
    return row;
}

void RemindersPageViewModel::RemoveRow(ViewModelList* list, QObject* row)
{
    list->Remove(row);
}

void RemindersPageViewModel::Register(ArmedActionViewModel* action)
{
    connect(action, &ArmedActionViewModel::armed, this, [this](ArmedActionViewModel* sender) { OnChildArmed(sender); });
}

void RemindersPageViewModel::OnChildArmed(ArmedActionViewModel* sender)
{
    if (m_clearDone != sender) {
        m_clearDone->setIsArmed(false);
    }
    for (const ViewModelList* list : { m_todos, m_goals, m_quotes }) {
        for (QObject* row : list->rows()) {
            ArmedActionViewModel* action = RemoveActionOf(row);
            if (action != nullptr && action != sender) {
                action->setIsArmed(false);
            }
        }
    }
}

void RemindersPageViewModel::AddTodo()
{
    const QString text = m_newTodo.trimmed();
    if (text.isEmpty()) {
        return;
    }
    m_todos->Append(WireTodo(new TodoItemViewModel(TodoItem { text, false })));
    setNewTodo(QString());
    SaveTodos();
}

void RemindersPageViewModel::AddGoal()
{
    const QString text = m_newGoal.trimmed();
    if (text.isEmpty()) {
        return;
    }
    m_goals->Append(NewGoalRow(text));
    setNewGoal(QString());
    SaveGoals();
}

void RemindersPageViewModel::AddQuote()
{
    const QString text = m_newQuote.trimmed();
    if (text.isEmpty()) {
        return;
    }
    m_quotes->Append(NewQuoteRow(text));
    setNewQuote(QString());
    SaveQuotes();
}

void RemindersPageViewModel::ClearDone()
{
    const QList<QObject*> rows = m_todos->rows();
    for (QObject* row : rows) {
        auto* todo = qobject_cast<TodoItemViewModel*>(row);
        if (todo != nullptr && todo->done()) {
            m_todos->Remove(todo);
        }
    }
    SaveTodos();
}

void RemindersPageViewModel::RestoreGoalDefaults()
{
    m_goals->Clear();
    for (const QString& line : FocusContent::DefaultGoals()) {
        m_goals->Append(NewGoalRow(line));
    }
    SaveGoals();
}

void RemindersPageViewModel::RestoreQuoteDefaults()
{
    m_quotes->Clear();
    for (const QString& line : FocusContent::DefaultQuotes()) {
        m_quotes->Append(NewQuoteRow(line));
    }
    SaveQuotes();
}

template <typename Save> void RemindersPageViewModel::Guarded(Save save)
{
    try {
        save();
    } catch (const std::exception& error) {
        m_status = SaveFailed(QStringLiteral("save reminders failed"), error);
        emit statusChanged();
    }
}

void RemindersPageViewModel::SaveTodos()
{
    Guarded([this] {
        QList<TodoItem> items;
        for (QObject* row : m_todos->rows()) {
            if (auto* todo = qobject_cast<TodoItemViewModel*>(row)) {
                items << todo->ToModel();
            }
        }
        m_content.SaveTodos(items);
    });
}

void RemindersPageViewModel::SaveGoals()
{
    Guarded([this] { m_content.SaveReminders(Texts(m_goals)); });
}

void RemindersPageViewModel::SaveQuotes()
{
    Guarded([this] { m_content.SaveQuotes(Texts(m_quotes)); });
}

} // namespace qv
