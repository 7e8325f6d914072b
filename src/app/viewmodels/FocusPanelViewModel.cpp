#include "FocusPanelViewModel.h"

#include "RelayCommand.h"
#include "ReminderItemViewModel.h"
#include "TodoItemViewModel.h"
#include "ViewModelList.h"
#include "common/Log.h"
#include "interventions/PictureShelf.h"
#include "services/IBlockScreenPictures.h"
#include "services/UiDispatcher.h"
#include "storage/FocusContent.h"

#include <QPointer>
#include <QRandomGenerator>
#include <QRunnable>
#include <QThreadPool>
#include <utility>

namespace qv {

namespace {

std::optional<QString> PickFrom(const QStringList& list)
{
    if (list.isEmpty()) {
        return std::nullopt;
    }
    return list.at(static_cast<qsizetype>(QRandomGenerator::global()->bounded(static_cast<quint32>(list.size()))));
}

} // namespace

FocusPanelViewModel::FocusPanelViewModel(FocusContent& content, IBlockScreenPictures& pictures, bool showQuote,
    bool showTodos, bool showGoals, bool showImage, std::optional<QString> imageFolder,
    std::shared_ptr<IUiDispatcher> dispatcher, QObject* parent)
    : ViewModelBase(parent)
    , m_content(content)
    , m_dispatcher(dispatcher ? std::move(dispatcher) : std::make_shared<UiDispatcher>())
    , m_showTodos(showTodos)
    , m_showGoals(showGoals)
    , m_hasContent(showTodos || showGoals || showImage)
    , m_todos(new ViewModelList(this))
    , m_goals(new ViewModelList(this))
{
    if (showQuote) {
        m_quote = PickFrom(m_content.GetQuotes());
        if (!m_quote) {
            m_quote = PickFrom(FocusContent::DefaultQuotes());
        }
    }
    if (m_showGoals) {
        for (const QString& line : m_content.GetReminders()) {
            m_goals->Append(NewGoalRow(line));
        }
    }
    if (m_showTodos) {
        for (const TodoItem& item : m_content.GetTodos()) {
            m_todos->Append(NewTodoRow(new TodoItemViewModel(item)));
        }
    }
    connect(m_todos, &ViewModelList::countChanged, this, &FocusPanelViewModel::hasTodosChanged);
    connect(m_goals, &ViewModelList::countChanged, this, &FocusPanelViewModel::hasGoalsChanged);
    if (showImage) {
        LoadPictureAsync(pictures, std::move(imageFolder));
    }
}

FocusPanelViewModel::~FocusPanelViewModel()
{
    ReleasePicture();
}

bool FocusPanelViewModel::hasTodos() const
{
    return m_todos->count() > 0;
}

bool FocusPanelViewModel::hasGoals() const
{
    return m_goals->count() > 0;
}

void FocusPanelViewModel::setNewTodo(const QString& value)
{
    SetProperty(m_newTodo, value, { "newTodo" });
}

void FocusPanelViewModel::setNewGoal(const QString& value)
{
    SetProperty(m_newGoal, value, { "newGoal" });
}

QString FocusPanelViewModel::pictureSource() const
{
    return m_pictureKey.isEmpty() ? QString() : PictureShelf::SourceOf(m_pictureKey);
}

ICommand* FocusPanelViewModel::addTodoCommand()
{
    return MakeOnce(
        m_addTodoCommand, QStringLiteral("adding a to-do failed"), [this](const QVariant&) { AddTodo(); }, {}, this);
}

ICommand* FocusPanelViewModel::addGoalCommand()
{
    return MakeOnce(
        m_addGoalCommand, QStringLiteral("adding a goal failed"), [this](const QVariant&) { AddGoal(); }, {}, this);
}

void FocusPanelViewModel::SetPicture(const QImage& picture)
{
    if (m_picture.cacheKey() == picture.cacheKey() && m_picture.isNull() == picture.isNull()) {
        return;
    }
    const QString oldKey = std::exchange(m_pictureKey, QString());
    m_picture = picture;
    if (!m_picture.isNull()) {
        m_pictureKey = PictureShelf::Instance().Put(m_picture);
    }
    OnPropertyChanged("pictureSource");
    OnPropertyChanged("hasPicture");
    OnPropertyChanged("listsBeside");
    if (!oldKey.isEmpty()) {
        PictureShelf::Instance().Remove(oldKey);
    }
}

void FocusPanelViewModel::Dispose()
{
    m_disposed = true;
    if (!m_picture.isNull()) {
        SetPicture(QImage());
    }
}

void FocusPanelViewModel::ReleasePicture()
{
    if (!m_pictureKey.isEmpty()) {
        PictureShelf::Instance().Remove(m_pictureKey);
        m_pictureKey.clear();
    }
    m_picture = QImage();
}

void FocusPanelViewModel::AddTodo()
{
    const QString text = m_newTodo.trimmed();
    if (text.isEmpty()) {
        return;
    }
    auto* row = new TodoItemViewModel;
    row->setText(text);
    m_todos->Append(NewTodoRow(row));
    setNewTodo(QString());
    SaveTodos();
}

void FocusPanelViewModel::AddGoal()
{
    const QString text = m_newGoal.trimmed();
    if (text.isEmpty()) {
        return;
    }
    m_goals->Append(NewGoalRow(text));
    setNewGoal(QString());
    SaveGoals();
}

void FocusPanelViewModel::RemoveTodo(TodoItemViewModel* row)
{
    if (m_todos->Remove(row)) {
        SaveTodos();
    }
}

void FocusPanelViewModel::RemoveGoal(ReminderItemViewModel* row)
{
    if (m_goals->Remove(row)) {
        SaveGoals();
    }
}

void FocusPanelViewModel::SaveTodos()
{
    try {
        QList<TodoItem> items;
        for (QObject* row : m_todos->rows()) {
            items.append(static_cast<TodoItemViewModel*>(row)->ToModel());
        }
        m_content.SaveTodos(items);
    } catch (const std::exception& error) {
        Log::Error(QStringLiteral("saving to-dos failed"), error);
    }
}

void FocusPanelViewModel::SaveGoals()
{
    try {
        QStringList lines;
        for (QObject* row : m_goals->rows()) {
            lines.append(static_cast<ReminderItemViewModel*>(row)->text());
        }
        m_content.SaveReminders(lines);
    } catch (const std::exception& error) {
        Log::Error(QStringLiteral("saving goals failed"), error);
    }
}

TodoItemViewModel* FocusPanelViewModel::NewTodoRow(TodoItemViewModel* row)
{
    connect(row, &TodoItemViewModel::textChanged, this, &FocusPanelViewModel::SaveTodos);
    connect(row, &TodoItemViewModel::doneChanged, this, &FocusPanelViewModel::SaveTodos);
    connect(row, &TodoItemViewModel::removing, this, &FocusPanelViewModel::RemoveTodo);
    return row;
}

ReminderItemViewModel* FocusPanelViewModel::NewGoalRow(const QString& text)
{
    auto* row = new ReminderItemViewModel(text, [this] { SaveGoals(); });
    connect(row, &ReminderItemViewModel::removing, this, &FocusPanelViewModel::RemoveGoal);
    return row;
}

void FocusPanelViewModel::LoadPictureAsync(IBlockScreenPictures& pictures, std::optional<QString> folder)
{
    // The pointer is made here, on the UI thread, and read only in the job posted back to it.
    QPointer<FocusPanelViewModel> self(this);
    std::shared_ptr<IUiDispatcher> dispatcher = m_dispatcher;
    QThreadPool::globalInstance()->start([&pictures, folder = std::move(folder), self, dispatcher] {
        QImage picture;
        try {
            picture = pictures.LoadRandom(folder);
        } catch (const std::exception& error) {
            Log::Error(QStringLiteral("loading the block screen's picture failed"), error);
            return;
        }
        if (picture.isNull()) {
            return;
        }
        dispatcher->Post([self, picture = std::move(picture)]() mutable {
            if (self && !self->m_disposed) {
                self->SetPicture(picture);
            }
            // Otherwise the last copy goes with this job.
            picture = QImage();
        });
    });
}

} // namespace qv
