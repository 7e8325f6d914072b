#include "HomePageViewModel.h"

#include "DashboardViewModel.h"
#include "services/Messenger.h"
#include "services/NavigateMessage.h"
#include "viewmodels/RelayCommand.h"
#include "viewmodels/guide/GuideViewModel.h"

namespace qv {

HomePageViewModel::HomePageViewModel(
    Messenger& messenger, GuideViewModel* guide, DashboardViewModel& dashboard, QObject* parent)
    : ViewModelBase(parent)
    , m_messenger(messenger)
    , m_guide(guide)
    , m_dashboard(dashboard)
{
}

void HomePageViewModel::OnShown()
{
    m_dashboard.Refresh();
}

void HomePageViewModel::OnSecond()
{
    if (m_dashboard.Slow().Next()) {
        m_dashboard.Refresh();
    }
}

void HomePageViewModel::Open(const QString& page)
{
    m_messenger.Send(NavigateMessage { page });
}

ICommand* HomePageViewModel::openCommand()
{
    return MakeOnce(
        m_open, QStringLiteral("open page failed"), [this](const QVariant& page) { Open(page.toString()); }, {}, this);
}

} // namespace qv
