#pragma once

#include "alarms/AlarmList.h"
#include "viewmodels/ICommand.h"
#include "viewmodels/ILivePage.h"
#include "viewmodels/ViewModelBase.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

namespace qv {

class AlarmRowViewModel;
class IAppSettingsService;
class IClock;
class ISettingsLockService;
class LockBannerViewModel;
class Messenger;
class RelayCommand;
class ViewModelList;
struct SettingsLockChangedMessage;
struct SettingsReplacedMessage;

// The alarms page: one card per stored alarm, "+ Add alarm", and a live countdown on each card. Every
// change of any card stores the whole list at once, tells the settings lock about each alarm that
// changed, and pushes the list into the running alarm monitor. Made once and kept for the run. UI
// thread only.
class AlarmsPageViewModel : public ViewModelBase, public ILivePage {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the composition root")
    Q_PROPERTY(qv::ViewModelList* alarms READ alarms CONSTANT)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY isEmptyChanged)
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)
    Q_PROPERTY(qv::LockBannerViewModel* lockBanner READ lockBanner CONSTANT)
    Q_PROPERTY(qv::ICommand* addAlarmCommand READ addAlarmCommand CONSTANT)

public:
    // Everything given must outlive the page.
    AlarmsPageViewModel(IAppSettingsService& settings, Messenger& messenger, ISettingsLockService& lock,
        const IClock& clock, QObject* parent = nullptr);
    ~AlarmsPageViewModel() override;

    ViewModelList* alarms() const { return m_alarms; }
    AlarmRowViewModel* Row(int index) const;
    bool isEmpty() const;
    QString status() const { return m_status; }
    void setStatus(const QString& value);
    LockBannerViewModel* lockBanner() const { return m_lockBanner; }
    ICommand* addAlarmCommand();

    void OnShown() override;
    void OnSecond() override;

    // Reads the stored list again and rebuilds every card (closed).
    void Load();
    // A new alarm at 22:00 that warns by a toast, armed for the next 22:00, its card open; stored at once.
    void AddAlarm();
    // Drops the row's alarm and stores the list.
    void RemoveRow(AlarmRowViewModel& row);
    // Stores the list as the cards hold it.
    void Persist();
    // Applies to every card what the settings lock still allows.
    void RefreshLimits();
    void RefreshCountdowns();

signals:
    void isEmptyChanged();
    void statusChanged();

private:
    AlarmRowViewModel* MakeRow(AlarmConfig alarm);

    IAppSettingsService& m_settings;
    Messenger& m_messenger;
    ISettingsLockService& m_lock;
    const IClock& m_clock;
    // The list as last loaded or saved: what the lock is told each alarm was before a save.
    AlarmList m_saved;
    QString m_status;
    ViewModelList* m_alarms;
    LockBannerViewModel* m_lockBanner;
    RelayCommand* m_addAlarmCommand = nullptr;
};

} // namespace qv
