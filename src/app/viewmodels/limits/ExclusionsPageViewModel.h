#pragma once

#include "exclusions/ExclusionList.h"
#include "guard/GuardGroup.h"
#include "viewmodels/ILivePage.h"
#include "viewmodels/ViewModelBase.h"
#include "viewmodels/rules/MembersSectionViewModel.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

namespace qv {

class DailyUsageBreakdown;
class IAppSettingsService;
class IClock;
class IMemberUsageService;
class ISettingsLockService;
class LockBannerViewModel;
class Messenger;

// The exclusions page: the apps and sites on which no warning or block is ever shown (nor for two
// minutes after leaving them), edited with the members editor of a rule over a group that is never
// stored. Every addition and removal stores the whole list at once. While the settings are locked,
// exclusions can always be removed but only those the locked list holds can be added back. Made once
// and kept for the run. UI thread only.
class ExclusionsPageViewModel : public ViewModelBase, public ILivePage {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the composition root")
    Q_PROPERTY(qv::MembersSectionViewModel* members READ members CONSTANT)
    Q_PROPERTY(qv::LockBannerViewModel* lockBanner READ lockBanner CONSTANT)
    Q_PROPERTY(QString status READ status WRITE setStatus NOTIFY statusChanged)

public:
    // Everything given must outlive the page.
    ExclusionsPageViewModel(IAppSettingsService& settings, ISettingsLockService& lock, IMemberUsageService& usage,
        DailyUsageBreakdown& breakdown, const IClock& clock, Messenger& messenger, QObject* parent = nullptr);
    ~ExclusionsPageViewModel() override;

    MembersSectionViewModel* members() const { return m_members; }
    LockBannerViewModel* lockBanner() const { return m_lockBanner; }
    QString status() const { return m_status; }
    void setStatus(const QString& value);

    // The list as last read or saved.
    const ExclusionList& Saved() const { return m_saved; }

    void OnShown() override;
    void OnSecond() override;

    // Stores the list as the members editor holds it.
    void Persist();
    // Applies what the settings lock still allows to the members editor's additions.
    void RefreshLimit();

signals:
    void statusChanged();

private:
    IAppSettingsService& m_settings;
    ISettingsLockService& m_lock;
    ExclusionList m_saved;
    // Never stored: its members are the exclusions, in list order.
    GuardGroup m_scratch;
    QString m_status;
    LockBannerViewModel* m_lockBanner;
    MembersSectionViewModel* m_members;
};

} // namespace qv
