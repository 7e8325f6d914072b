#pragma once

#include "viewmodels/ILivePage.h"
#include "viewmodels/ViewModelBase.h"

#include <QtQml/qqmlregistration.h>

namespace qv {

class DashboardViewModel;
class GuideViewModel;
class ICommand;
class Messenger;
class RelayCommand;

// The home page, where the main window starts: holds the dashboard (refreshed when the page is shown
// and on every fifth second after) and the guide, and turns the page's links into navigation.
// UI thread only.
class HomePageViewModel : public ViewModelBase, public ILivePage {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the composition root")
    Q_PROPERTY(qv::DashboardViewModel* dashboard READ dashboard CONSTANT)
    Q_PROPERTY(qv::GuideViewModel* guide READ guide CONSTANT)
    Q_PROPERTY(qv::ICommand* openCommand READ openCommand CONSTANT)

public:
    // The guide may be null (the page then shows no guide card). All given must outlive the view model.
    HomePageViewModel(
        Messenger& messenger, GuideViewModel* guide, DashboardViewModel& dashboard, QObject* parent = nullptr);

    void OnShown() override;
    void OnSecond() override;
    // Sends NavigateMessage with the key as it is.
    void Open(const QString& page);

    DashboardViewModel* dashboard() const { return &m_dashboard; }
    GuideViewModel* guide() const { return m_guide; }
    ICommand* openCommand();

private:
    Messenger& m_messenger;
    GuideViewModel* m_guide;
    DashboardViewModel& m_dashboard;
    RelayCommand* m_open = nullptr;
};

} // namespace qv
