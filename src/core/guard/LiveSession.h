#pragma once

#include "guard/GuardGroup.h"

#include <QDateTime>
#include <QtGlobal>
#include <memory>
#include <optional>

namespace qv {

// One stretch of a rule group's use, with its logged open row.
struct LiveSession {
    std::shared_ptr<const GuardGroup> Group; // re-pointed when the groups are reloaded
    qint64 OpenId = 0; // the session's guard_open row; 0 when it could not be written
    int UsedSec = 0; // the group's use since the session started
    QDateTime LastSeen; // when the group was last in front (or the start)
    std::optional<QDateTime> LastPersisted; // when UsedSec was last written
};

} // namespace qv
