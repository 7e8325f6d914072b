#include "monitoring/IdleThreshold.h"

#include "storage/AppDatabase.h"
#include "storage/SettingKeys.h"
#include "storage/SettingsTable.h"

#include <algorithm>

namespace qv {

int IdleThreshold::Load(AppDatabase& database)
{
    return FromText(database.GetSetting(QString(SettingKeys::IdleThresholdSec)));
}

int IdleThreshold::FromText(const QString& text)
{
    // The settings' one integer reader, so that every reader of the setting agrees on the same text.
    return std::max(SettingsTable::ParseInt(text).value_or(kDefaultSec), kMinimumSec);
}

} // namespace qv
