#pragma once

#include "viewmodels/MainWindowViewModel.h"

#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>

namespace qv {

// The main window's input that no single item sees, watched at the window before any item gets it:
// the extra mouse buttons move back (the first) and forward (the second) in the history when that can
// run, and then go no further; every key press is offered to the manual-block shortcut and then goes
// on to the focused control.
//
//     MainWindowInput { window: root; viewModel: root.viewModel }
class MainWindowInput : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickWindow* window READ window WRITE setWindow NOTIFY windowChanged)
    Q_PROPERTY(qv::MainWindowViewModel* viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)

public:
    explicit MainWindowInput(QObject* parent = nullptr);
    ~MainWindowInput() override;

    QQuickWindow* window() const { return m_window; }
    void setWindow(QQuickWindow* window);
    MainWindowViewModel* viewModel() const { return m_viewModel; }
    void setViewModel(MainWindowViewModel* viewModel);

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void windowChanged();
    void viewModelChanged();

private:
    QPointer<QQuickWindow> m_window;
    QPointer<MainWindowViewModel> m_viewModel;
};

} // namespace qv
