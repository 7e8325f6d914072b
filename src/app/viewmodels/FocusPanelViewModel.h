#pragma once

#include "ICommand.h"
#include "ViewModelBase.h"
#include "ViewModelList.h"

#include <QImage>
#include <QString>
#include <memory>
#include <optional>

namespace qv {

class FocusContent;
class IBlockScreenPictures;
class IUiDispatcher;
class RelayCommand;
class ReminderItemViewModel;
class TodoItemViewModel;

// The part of a block screen that points at something better than the blocked app: a picture, the
// to-do list and the goals, which the user edits in place (every change is stored at once), and the
// quote that the block screen shows. The picture is decoded on the thread pool and arrives on the UI
// thread; Dispose releases it (a picture arriving later is dropped). UI thread only.
class FocusPanelViewModel : public ViewModelBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the block screen")
    Q_PROPERTY(bool showTodos READ showTodos CONSTANT)
    Q_PROPERTY(bool showGoals READ showGoals CONSTANT)
    Q_PROPERTY(bool isWide READ isWide CONSTANT)
    Q_PROPERTY(bool hasLists READ hasLists CONSTANT)
    Q_PROPERTY(bool hasContent READ hasContent CONSTANT)
    Q_PROPERTY(QString quote READ quote CONSTANT)
    Q_PROPERTY(bool hasQuote READ hasQuote CONSTANT)
    Q_PROPERTY(qv::ViewModelList* todos READ todos CONSTANT)
    Q_PROPERTY(bool hasTodos READ hasTodos NOTIFY hasTodosChanged)
    Q_PROPERTY(qv::ViewModelList* goals READ goals CONSTANT)
    Q_PROPERTY(bool hasGoals READ hasGoals NOTIFY hasGoalsChanged)
    Q_PROPERTY(QString newTodo READ newTodo WRITE setNewTodo NOTIFY newTodoChanged)
    Q_PROPERTY(QString newGoal READ newGoal WRITE setNewGoal NOTIFY newGoalChanged)
    Q_PROPERTY(QString pictureSource READ pictureSource NOTIFY pictureChanged)
    Q_PROPERTY(bool hasPicture READ hasPicture NOTIFY hasPictureChanged)
    Q_PROPERTY(bool listsBeside READ listsBeside NOTIFY listsBesideChanged)
    Q_PROPERTY(qv::ICommand* addTodoCommand READ addTodoCommand CONSTANT)
    Q_PROPERTY(qv::ICommand* addGoalCommand READ addGoalCommand CONSTANT)

public:
    // Reads the quote and the lists at once and, with the picture switched on, starts loading the
    // picture of `imageFolder` (none: the built-in ones). The store and the picture source must
    // outlive the panel. dispatcher: how the picture reaches the UI thread; none: the program's
    // UI dispatcher.
    FocusPanelViewModel(FocusContent& content, IBlockScreenPictures& pictures, bool showQuote, bool showTodos,
        bool showGoals, bool showImage, std::optional<QString> imageFolder,
        std::shared_ptr<IUiDispatcher> dispatcher = nullptr, QObject* parent = nullptr);
    ~FocusPanelViewModel() override;

    bool showTodos() const { return m_showTodos; }
    bool showGoals() const { return m_showGoals; }
    bool isWide() const { return m_showTodos && m_showGoals; }
    bool hasLists() const { return m_showTodos || m_showGoals; }
    bool hasContent() const { return m_hasContent; }
    // Empty when no quote is shown.
    QString quote() const { return m_quote.value_or(QString()); }
    bool hasQuote() const { return m_quote.has_value(); }
    ViewModelList* todos() const { return m_todos; }
    bool hasTodos() const;
    ViewModelList* goals() const { return m_goals; }
    bool hasGoals() const;
    QString newTodo() const { return m_newTodo; }
    void setNewTodo(const QString& value);
    QString newGoal() const { return m_newGoal; }
    void setNewGoal(const QString& value);
    // The picture's "image://blockpicture/<key>" address while one is shown, else empty.
    QString pictureSource() const;
    bool hasPicture() const { return !m_picture.isNull(); }
    bool listsBeside() const { return hasPicture() && hasLists(); }
    ICommand* addTodoCommand();
    ICommand* addGoalCommand();

    const QImage& Picture() const { return m_picture; }
    void SetPicture(const QImage& picture);
    bool IsDisposed() const { return m_disposed; }

    // Marks the panel disposed and releases its picture. Idempotent.
    void Dispose();

signals:
    void hasTodosChanged();
    void hasGoalsChanged();
    void newTodoChanged();
    void newGoalChanged();
    void pictureChanged();
    void hasPictureChanged();
    void listsBesideChanged();

private:
    void AddTodo();
    void AddGoal();
    void RemoveTodo(TodoItemViewModel* row);
    void RemoveGoal(ReminderItemViewModel* row);
    void SaveTodos();
    void SaveGoals();
    TodoItemViewModel* NewTodoRow(TodoItemViewModel* row);
    ReminderItemViewModel* NewGoalRow(const QString& text);
    void LoadPictureAsync(IBlockScreenPictures& pictures, std::optional<QString> folder);
    void ReleasePicture();

    FocusContent& m_content;
    std::shared_ptr<IUiDispatcher> m_dispatcher;
    const bool m_showTodos;
    const bool m_showGoals;
    const bool m_hasContent;
    std::optional<QString> m_quote;
    ViewModelList* m_todos;
    ViewModelList* m_goals;
    QString m_newTodo;
    QString m_newGoal;
    QImage m_picture;
    QString m_pictureKey; // the picture's key on the PictureShelf while it is shown
    RelayCommand* m_addTodoCommand = nullptr;
    RelayCommand* m_addGoalCommand = nullptr;
    bool m_disposed = false;
};

} // namespace qv
