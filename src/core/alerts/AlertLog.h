#pragma once

#include "alerts/IAlertLog.h"

namespace qv {

class AlertStore;
class IClock;

// Writes each shown alert to the alert history, stamped with the time and the usage day. A block of a
// source is written at most once every 600 s, so that a block that keeps coming back does not fill
// the history; warnings and pauses are always written. No state and no lock of its own.
class AlertLog final : public IAlertLog {
public:
    static constexpr qint64 kBlockRepeatSec = 600;

    AlertLog(AlertStore& store, const IClock& clock);

    // Never throws for a failed write (the store reports it through SaveFailed).
    void Record(AlertKind kind, const QString& source, const QString& message) override;

private:
    AlertStore& m_store;
    const IClock& m_clock;
};

} // namespace qv
