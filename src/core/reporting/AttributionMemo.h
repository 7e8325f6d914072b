#pragma once

#include "usage/UsageAttribution.h"
#include "usage/UsageRules.h"

#include <QString>
#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>

namespace qv {

// What one app and window title come to under one set of rules, worked out once per pair: whether the app
// is one of the system's own, the site a browser's title shows, and what a counted stretch of the pair
// counts as. The reports meet the same apps and titles thousands of times over a month, and working
// them out (friendly names, site parsing, rule matching) costs far more than looking them up.
//
// Not safe for concurrent use; the rules must outlive the memo.
class AttributionMemo {
public:
    struct Facts {
        // UsageClassifier::IsSystemApp of the pair.
        bool SystemApp = false;
        // For a known browser, the site UsageClassifier::SiteFromTitle finds with the rules' website
        // patterns (which may be none); none for any other app.
        std::optional<QString> Site;
        // What a counted stretch of the pair counts as; meaningless for a system app.
        UsageAttribution Attribution;
        // Dense, in order of first ask: 0, 1, 2, ...
        std::size_t Index = 0;
    };

    explicit AttributionMemo(std::shared_ptr<const UsageRules> rules);

    const std::shared_ptr<const UsageRules>& Rules() const { return m_rules; }
    // The facts of the pair; the reference stays valid until Clear or the memo's end.
    const Facts& Of(const QString& app, const QString& title);
    std::size_t Size() const { return m_facts.size(); }
    void Clear();

private:
    struct KeyHash {
        std::size_t operator()(const std::pair<QString, QString>& key) const noexcept;
        std::size_t operator()(const QString& key) const noexcept;
    };

    std::shared_ptr<const UsageRules> m_rules;
    std::deque<Facts> m_facts; // by Index; a deque keeps references stable as it grows
    std::unordered_map<std::pair<QString, QString>, std::size_t, KeyHash> m_index;
    // The site of each browser title met, for whichever browser showed it.
    std::unordered_map<QString, std::optional<QString>, KeyHash> m_sites;
};

} // namespace qv
