#pragma once

#include "reporting/SessionDayReport.h"

#include <QDate>
#include <optional>

namespace qv {

// The sessions the screens show.
class ISessionQuery {
public:
    virtual ~ISessionQuery() = default;

    // The sessions of the usage day; today when no day is given or the day lies after today.
    virtual SessionDayReport ForDay(std::optional<QDate> day) = 0;

protected:
    ISessionQuery() = default;
    ISessionQuery(const ISessionQuery&) = default;
    ISessionQuery& operator=(const ISessionQuery&) = default;
};

} // namespace qv
