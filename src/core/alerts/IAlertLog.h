#pragma once

#include "storage/AlertKind.h"

#include <QString>

namespace qv {

// Where shown alerts are logged for the history page.
class IAlertLog {
public:
    virtual ~IAlertLog() = default;

    virtual void Record(AlertKind kind, const QString& source, const QString& message) = 0;

protected:
    IAlertLog() = default;
    IAlertLog(const IAlertLog&) = default;
    IAlertLog& operator=(const IAlertLog&) = default;
};

} // namespace qv
