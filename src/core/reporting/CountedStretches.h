#pragma once

#include "common/ActivityEvent.h"
#include "reporting/DayWindow.h"
#include "reporting/UsageStretch.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <vector>

namespace qv {

struct UsageRules;

// The counted pieces of a list of events, produced one at a time in the order of the events as the
// sequence is walked (see UsageTimeline::Counted). Walking it twice walks the events twice; every
// begin() is an iterator of its own, so separate walks may run on separate threads. The events and
// the rules are referenced, not copied: they must outlive the sequence and its iterators.
class CountedStretches {
public:
    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using iterator_concept = std::input_iterator_tag;
        using value_type = UsageStretch;
        using difference_type = std::ptrdiff_t;
        using pointer = const UsageStretch*;
        using reference = const UsageStretch&;

        Iterator() = default;

        reference operator*() const { return *m_current; }
        pointer operator->() const { return &*m_current; }
        Iterator& operator++()
        {
            ++m_position;
            Settle();
            return *this;
        }
        void operator++(int) { ++*this; }
        // Iterators of one sequence are equal when they stand at the same event.
        bool operator==(const Iterator& other) const { return m_position == other.m_position; }

    private:
        friend class CountedStretches;
        Iterator(const CountedStretches& owner, std::size_t position);
        // Moves on from the current position to the first event that yields a piece.
        void Settle();

        // Copied from the sequence, so an iterator does not depend on the sequence object itself.
        const std::vector<ActivityEvent>* m_events = nullptr;
        const UsageRules* m_rules = nullptr;
        std::int64_t m_from = 0;
        std::int64_t m_to = 0;
        std::size_t m_position = 0;
        std::optional<UsageStretch> m_current;
    };

    CountedStretches(const std::vector<ActivityEvent>& events, const DayWindow& window, const UsageRules& rules);

    Iterator begin() const { return Iterator(*this, 0); }
    Iterator end() const { return Iterator(*this, m_events->size()); }

    // The whole sequence as a list.
    std::vector<UsageStretch> ToList() const;

private:
    const std::vector<ActivityEvent>* m_events;
    DayWindow m_window;
    const UsageRules* m_rules;
};

} // namespace qv
