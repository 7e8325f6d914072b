#pragma once

#include "guard/DayCounters.h"

#include <QDate>
#include <QtGlobal>
#include <map>

namespace qv {

class GuardStore;

// Reads a day's per-group counters back from the logged opens.
class CounterLoader {
public:
    explicit CounterLoader(GuardStore& store);

    // Group id to counters of that one day; rows without a group are not counted.
    std::map<qint64, DayCounters> Load(const QDate& day);

private:
    GuardStore& m_store;
};

} // namespace qv
