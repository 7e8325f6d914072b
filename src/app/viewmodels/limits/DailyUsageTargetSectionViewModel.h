#pragma once

#include "guard/DailyUsageTargetConfig.h"
#include "locking/DailyTargetLimit.h"
#include "viewmodels/ViewModelBase.h"
#include "viewmodels/rules/RestrictSectionViewModel.h"
#include "viewmodels/rules/WarnSectionViewModel.h"

#include <QtQml/qqmlregistration.h>
#include <functional>

namespace qv {

class IAppSettingsService;
class Messenger;

// The daily limit of the time-limits page: an early warning and a hard block over the day's screen
// time, both over the one daily-target record. The target is on exactly while either part is on. The
// page stores the record; this section only edits it and calls the page back. UI thread only.
class DailyUsageTargetSectionViewModel : public ViewModelBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the time-limits page")
    Q_PROPERTY(qv::WarnSectionViewModel* warn READ warn CONSTANT)
    Q_PROPERTY(qv::RestrictSectionViewModel* restrict READ restrict CONSTANT)

public:
    // The settings and the messenger must outlive the section.
    DailyUsageTargetSectionViewModel(DailyUsageTargetConfig config, IAppSettingsService& settings, Messenger& messenger,
        std::function<void()> changed, QObject* parent = nullptr);

    // The record under edit.
    DailyUsageTargetConfig& Config() { return m_config; }
    WarnSectionViewModel* warn() const { return m_warn; }
    RestrictSectionViewModel* restrict() const { return m_restrict; }

    // The lock's limit reaches both parts; their own switches carry its rules.
    void ApplyLimit(const DailyTargetLimit& limit);

private:
    void SyncEnabled();

    DailyUsageTargetConfig m_config;
    const std::function<void()> m_changed;
    WarnSectionViewModel* m_warn;
    RestrictSectionViewModel* m_restrict;
};

} // namespace qv
