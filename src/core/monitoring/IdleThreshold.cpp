#include "monitoring/IdleThreshold.h"

#include "storage/AppDatabase.h"
#include "storage/SettingKeys.h"

#include <algorithm>

namespace qv {

int IdleThreshold::Load(AppDatabase& database)
{
    return FromText(database.GetSetting(QString(SettingKeys::IdleThresholdSec)));
}

int IdleThreshold::FromText(const QString& text)
{
    const QString trimmed = text.trimmed();
    qsizetype digitsFrom = 0;
    if (!trimmed.isEmpty() && (trimmed.front() == QLatin1Char('+') || trimmed.front() == QLatin1Char('-'))) {
        digitsFrom = 1;
    }
    if (digitsFrom >= trimmed.size()) {
        return kDefaultSec;
    }
    for (qsizetype i = digitsFrom; i < trimmed.size(); ++i) {
        const char16_t c = trimmed.at(i).unicode();
        if (c < u'0' || c > u'9') {
            return kDefaultSec;
        }
    }
    bool ok = false;
    const int value = trimmed.toInt(&ok); // fails on 32-bit overflow, which is no integer either
    return ok ? std::max(value, kMinimumSec) : kDefaultSec;
}

} // namespace qv
