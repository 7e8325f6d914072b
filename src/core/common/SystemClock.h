#pragma once

#include "common/IClock.h"

namespace qv {

// Real time in the machine's current time zone. Stateless; one shared instance is enough.
class SystemClock final : public IClock {
public:
    QDateTime GetUtcNow() const override;
    // Read afresh on every call, so a change of the machine's zone takes effect at once.
    QTimeZone LocalTimeZone() const override;

    static const SystemClock& Instance();
};

} // namespace qv
