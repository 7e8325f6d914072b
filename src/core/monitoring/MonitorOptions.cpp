#include "monitoring/MonitorOptions.h"

#include "storage/SettingsTable.h"

namespace qv {

int MonitorOptions::PollSecFor(const SettingsTable& settings, bool usesScratchDatabase)
{
    return usesScratchDatabase ? 1 : settings.PollIntervalSec();
}

} // namespace qv
