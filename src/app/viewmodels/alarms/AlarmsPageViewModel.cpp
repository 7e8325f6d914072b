#include "AlarmsPageViewModel.h"

#include "AlarmRowViewModel.h"
#include "common/IClock.h"
#include "common/TimeProviderExtensions.h"
#include "locking/AlarmLimit.h"
#include "services/AlarmLock.h"
#include "services/IAppSettingsService.h"
#include "services/ISettingsLockService.h"
#include "services/Messenger.h"
#include "services/SettingsLockChangedMessage.h"
#include "services/SettingsLockScopes.h"
#include "services/SettingsReplacedMessage.h"
#include "viewmodels/LockBannerViewModel.h"
#include "viewmodels/RelayCommand.h"
#include "viewmodels/ViewModelList.h"

#include <exception>
#include <utility>

namespace qv {

AlarmsPageViewModel::AlarmsPageViewModel(IAppSettingsService& settings, Messenger& messenger,
    ISettingsLockService& lock, const IClock& clock, QObject* parent)
    : ViewModelBase(parent)
    , m_settings(settings)
    , m_messenger(messenger)
    , m_lock(lock)
    , m_clock(clock)
    , m_alarms(new ViewModelList(this))
    , m_lockBanner(new LockBannerViewModel(lock, settings, messenger, this))
{
    Load();
    messenger.Register<SettingsReplacedMessage>(
        this, [](AlarmsPageViewModel* page, const SettingsReplacedMessage&) { page->Load(); });
    messenger.Register<SettingsLockChangedMessage>(
        this, [](AlarmsPageViewModel* page, const SettingsLockChangedMessage&) { page->RefreshLimits(); });
}

AlarmsPageViewModel::~AlarmsPageViewModel() = default;

AlarmRowViewModel* AlarmsPageViewModel::Row(int index) const
{
    return static_cast<AlarmRowViewModel*>(m_alarms->at(index));
}

bool AlarmsPageViewModel::isEmpty() const
{
    return m_alarms->count() == 0;
}

void AlarmsPageViewModel::setStatus(const QString& value)
{
    SetProperty(m_status, value, { "status" });
}

ICommand* AlarmsPageViewModel::addAlarmCommand()
{
    return MakeOnce(
        m_addAlarmCommand, QStringLiteral("add alarm failed"), [this](const QVariant&) { AddAlarm(); }, {}, this);
}

void AlarmsPageViewModel::OnShown()
{
    RefreshCountdowns();
}

void AlarmsPageViewModel::OnSecond()
{
    RefreshCountdowns();
}

AlarmRowViewModel* AlarmsPageViewModel::MakeRow(AlarmConfig alarm)
{
    return new AlarmRowViewModel(
        std::move(alarm), m_clock, m_settings, m_messenger, [this] { Persist(); },
        [this](AlarmRowViewModel& row) { RemoveRow(row); });
}

void AlarmsPageViewModel::Load()
{
    // Rows go out one by one so that the list's view lets go of each before it is deleted.
    while (m_alarms->count() > 0) {
        m_alarms->Remove(m_alarms->at(m_alarms->count() - 1));
    }
    m_saved = m_settings.Alarms();
    // A second read, so that the rows and the saved copy share nothing.
    for (AlarmConfig& alarm : m_settings.Alarms().Alarms) {
        m_alarms->Append(MakeRow(std::move(alarm)));
    }
    emit isEmptyChanged();
    RefreshLimits();
}

void AlarmsPageViewModel::AddAlarm()
{
    AlarmConfig alarm;
    alarm.Message = alarm.DescribeAction();
    alarm.ArmOnce(
        TimeProviderExtensions::Today(m_clock), m_clock.GetUtcNow().toSecsSinceEpoch(), m_clock.LocalTimeZone());
    AlarmRowViewModel* row = MakeRow(std::move(alarm));
    row->setIsExpanded(true);
    m_alarms->Append(row);
    emit isEmptyChanged();
    Persist();
}

void AlarmsPageViewModel::RemoveRow(AlarmRowViewModel& row)
{
    m_alarms->Remove(&row);
    emit isEmptyChanged();
    Persist();
}

void AlarmsPageViewModel::Persist()
{
    try {
        AlarmList list;
        for (QObject* object : m_alarms->rows()) {
            list.Alarms.append(static_cast<AlarmRowViewModel*>(object)->Alarm());
        }
        m_settings.SetAlarms(list);
        AlarmLock::RecordAlarms(m_lock, m_saved, list);
        m_saved = std::move(list);
        m_settings.ApplyRuntime();
        setStatus(QString());
        RaiseSaved();
        RefreshCountdowns();
    } catch (const std::exception& error) {
        setStatus(SaveFailed(QStringLiteral("save alarms failed"), error));
    }
}

void AlarmsPageViewModel::RefreshLimits()
{
    const int today = AlarmLimit::DayNumber(TimeProviderExtensions::Today(m_clock));
    for (QObject* object : m_alarms->rows()) {
        auto* row = static_cast<AlarmRowViewModel*>(object);
        const QString& id = row->Alarm().Id;
        AlarmLimit limit = AlarmLimit::None();
        for (const AlarmConfig& saved : m_saved.Alarms) {
            if (saved.Id == id) {
                if (const std::optional<AlarmConfig> baseline = m_lock.LimitFor(SettingsLockScopes::Alarm(id), saved)) {
                    limit = AlarmLimit::From(*baseline, today);
                }
                break;
            }
        }
        row->ApplyLimit(limit);
    }
}

void AlarmsPageViewModel::RefreshCountdowns()
{
    for (QObject* object : m_alarms->rows()) {
        static_cast<AlarmRowViewModel*>(object)->RefreshCountdown();
    }
}

} // namespace qv
