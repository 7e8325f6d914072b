#pragma once

#include "reporting/UsageItemHash.h"
#include "usage/UsageItem.h"

#include <array>
#include <optional>
#include <unordered_map>
#include <vector>

namespace qv {

// The usage of one view of one day: the seconds of each item per local clock hour (index 0 is
// midnight to 1 am, index 5 is 5 am to 6 am) and in total. Immutable once made.
//
// The items are kept in one flat list: a day meets a few dozen items per view, and a year of days built
// with a hash map per view allocated a node for every item of every day, which cost more than working
// the hours out. A look-up of one item walks the list.
class UsageSlice {
public:
    using HourCounters = std::array<int, 24>;
    using HoursMap = std::unordered_map<UsageItem, HourCounters, UsageItemHash>;
    using SecondsMap = std::unordered_map<UsageItem, int, UsageItemHash>;

    struct Entry {
        UsageItem Item;
        HourCounters Hours {};
        int Seconds = 0; // the sum of Hours
    };

    explicit UsageSlice(const HoursMap& hours);
    // From the items' hours (their Seconds are worked out here); each item at most once.
    explicit UsageSlice(std::vector<Entry> entries);

    // The one slice with no items, standing for a view that a day does not have.
    static const UsageSlice& Empty();

    // Each item with its hours and seconds, in no particular order.
    const std::vector<Entry>& Entries() const { return m_entries; }
    // The same as maps, made on each call.
    HoursMap Hours() const;
    SecondsMap Seconds() const;
    int TotalSec() const { return m_totalSec; }

    // The seconds of the item; 0 for an unknown one.
    int SecondsOf(const UsageItem& item) const;
    // The hours of the item (24 zeros for an unknown one), or of all items summed when none is given.
    HourCounters HoursFor(const std::optional<UsageItem>& item) const;

private:
    const Entry* Find(const UsageItem& item) const;

    std::vector<Entry> m_entries;
    HourCounters m_allHours {}; // of all items summed
    int m_totalSec = 0;
};

} // namespace qv
