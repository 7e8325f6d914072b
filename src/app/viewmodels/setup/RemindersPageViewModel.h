#pragma once

#include "ImagesPageViewModel.h"
#include "viewmodels/ArmedActionViewModel.h"
#include "viewmodels/ICommand.h"
#include "viewmodels/ILivePage.h"
#include "viewmodels/ViewModelBase.h"
#include "viewmodels/ViewModelList.h"

#include <QList>
#include <QString>

namespace qv {

class FocusContent;
class RelayCommand;
class ReminderItemViewModel;
class TodoItemViewModel;

// The block-screen tools page: the to-do list, the goals and the quotes that the block screen shows
// beside its picture, each change stored at once, and the picture folders in a fourth section. One
// section shows at a time; the main window picks it by page key. Of the page's two-click buttons at
// most one is armed. Made once and kept for the run. UI thread only.
class RemindersPageViewModel : public ViewModelBase, public ILivePage {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the composition root")
    Q_PROPERTY(qv::ImagesPageViewModel* images READ images CONSTANT)
    Q_PROPERTY(qv::ViewModelList* todos READ todos CONSTANT)
    Q_PROPERTY(qv::ViewModelList* goals READ goals CONSTANT)
    Q_PROPERTY(qv::ViewModelList* quotes READ quotes CONSTANT)
    Q_PROPERTY(QString newTodo READ newTodo WRITE setNewTodo NOTIFY newTodoChanged)
    Q_PROPERTY(QString newGoal READ newGoal WRITE setNewGoal NOTIFY newGoalChanged)
    Q_PROPERTY(QString newQuote READ newQuote WRITE setNewQuote NOTIFY newQuoteChanged)
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)
    Q_PROPERTY(int selectedTab READ selectedTab WRITE setSelectedTab NOTIFY selectedTabChanged)
    Q_PROPERTY(bool isTodos READ isTodos NOTIFY isTodosChanged)
    Q_PROPERTY(bool isGoals READ isGoals NOTIFY isGoalsChanged)
    Q_PROPERTY(bool isQuotes READ isQuotes NOTIFY isQuotesChanged)
    Q_PROPERTY(bool isImages READ isImages NOTIFY isImagesChanged)
    Q_PROPERTY(bool todosEmpty READ todosEmpty NOTIFY todosEmptyChanged)
    Q_PROPERTY(bool goalsEmpty READ goalsEmpty NOTIFY goalsEmptyChanged)
    Q_PROPERTY(bool quotesEmpty READ quotesEmpty NOTIFY quotesEmptyChanged)
    Q_PROPERTY(qv::ArmedActionViewModel* clearDoneAction READ clearDoneAction CONSTANT)
    Q_PROPERTY(qv::ICommand* selectSectionCommand READ selectSectionCommand CONSTANT)
    Q_PROPERTY(qv::ICommand* addTodoCommand READ addTodoCommand CONSTANT)
    Q_PROPERTY(qv::ICommand* addGoalCommand READ addGoalCommand CONSTANT)
    Q_PROPERTY(qv::ICommand* addQuoteCommand READ addQuoteCommand CONSTANT)
    Q_PROPERTY(qv::ICommand* restoreGoalDefaultsCommand READ restoreGoalDefaultsCommand CONSTANT)
    Q_PROPERTY(qv::ICommand* restoreQuoteDefaultsCommand READ restoreQuoteDefaultsCommand CONSTANT)

public:
    // The store and the picture folders' view model must outlive the view model.
    RemindersPageViewModel(FocusContent& content, ImagesPageViewModel& images, QObject* parent = nullptr);
    ~RemindersPageViewModel() override;

    ImagesPageViewModel* images() const { return &m_images; }
    ViewModelList* todos() const { return m_todos; }
    ViewModelList* goals() const { return m_goals; }
    ViewModelList* quotes() const { return m_quotes; }
    QString newTodo() const { return m_newTodo; }
    void setNewTodo(const QString& value);
    QString newGoal() const { return m_newGoal; }
    void setNewGoal(const QString& value);
    QString newQuote() const { return m_newQuote; }
    void setNewQuote(const QString& value);
    QString status() const { return m_status; }
    int selectedTab() const { return m_selectedTab; }
    void setSelectedTab(int value);
    bool isTodos() const { return m_selectedTab == 0; }
    bool isGoals() const { return m_selectedTab == 1; }
    bool isQuotes() const { return m_selectedTab == 2; }
    bool isImages() const { return m_selectedTab == 3; }
    bool todosEmpty() const { return m_todos->count() == 0; }
    bool goalsEmpty() const { return m_goals->count() == 0; }
    bool quotesEmpty() const { return m_quotes->count() == 0; }
    ArmedActionViewModel* clearDoneAction() const { return m_clearDone; }
    ICommand* selectSectionCommand();
    ICommand* addTodoCommand();
    ICommand* addGoalCommand();
    ICommand* addQuoteCommand();
    ICommand* restoreGoalDefaultsCommand();
    ICommand* restoreQuoteDefaultsCommand();

    // Picks the section of a page key: "goals", "quotes", "images", else the to-dos (exact words).
    void Show(const QString& key);
    void SelectSection(const QString& key) { Show(key); }

    // Showing the page reads the lists again (the block screen may have changed them meanwhile).
    void OnShown() override { Reload(); }
    void OnSecond() override { }

    void Reload();
    void AddTodo();
    void AddGoal();
    void AddQuote();
    void ClearDone();
    void RestoreGoalDefaults();
    void RestoreQuoteDefaults();

signals:
    void newTodoChanged();
    void newGoalChanged();
    void newQuoteChanged();
    void statusChanged();
    void selectedTabChanged();
    void isTodosChanged();
    void isGoalsChanged();
    void isQuotesChanged();
    void isImagesChanged();
    void todosEmptyChanged();
    void goalsEmptyChanged();
    void quotesEmptyChanged();

private:
    TodoItemViewModel* WireTodo(TodoItemViewModel* row);
    ReminderItemViewModel* NewGoalRow(const QString& text);
    ReminderItemViewModel* NewQuoteRow(const QString& text);
    void Register(ArmedActionViewModel* action);
    void OnChildArmed(ArmedActionViewModel* sender);
    void RemoveRow(ViewModelList* list, QObject* row);
    void SaveTodos();
    void SaveGoals();
    void SaveQuotes();
    template <typename Save> void Guarded(Save save);
    static QStringList Texts(const ViewModelList* list);

    FocusContent& m_content;
    ImagesPageViewModel& m_images;
    ViewModelList* m_todos;
    ViewModelList* m_goals;
    ViewModelList* m_quotes;
    QString m_newTodo;
    QString m_newGoal;
    QString m_newQuote;
    QString m_status;
    int m_selectedTab = 0;
    ArmedActionViewModel* m_clearDone;
    RelayCommand* m_selectSectionCommand = nullptr;
    RelayCommand* m_addTodoCommand = nullptr;
    RelayCommand* m_addGoalCommand = nullptr;
    RelayCommand* m_addQuoteCommand = nullptr;
    RelayCommand* m_restoreGoalDefaultsCommand = nullptr;
    RelayCommand* m_restoreQuoteDefaultsCommand = nullptr;
};

} // namespace qv
