#pragma once

#include "common/ActivityEvent.h"
#include "guard/RuleEnums.h"
#include "usage/UsageFilter.h"
#include "usage/UsageItem.h"
#include "usage/UsageRules.h"

#include <QString>
#include <optional>

namespace qv {

// What a counted stretch counts as: the app under its friendly name, the specific item (a site, the
// other pages of a browser, or the app itself) and how far the rules cover it. An immutable value.
// The static operations are pure and may be called from any thread.
struct UsageAttribution {
    UsageItem App;
    UsageItem Specific;
    RuleCover Cover = RuleCover::None;

    bool operator==(const UsageAttribution&) const = default;

    // "UsageAttribution { App = UsageItem { ... }, Specific = UsageItem { ... }, Cover = None }"
    QString toString() const;

    // Whether the stretch counts as use: not idle and not a system app. The pointer form throws
    // std::invalid_argument naming "e" for a missing event.
    static bool IsCounted(const ActivityEvent& e);
    static bool IsCounted(const ActivityEvent* e);

    // The attribution of a counted stretch under the rules; none for a stretch that does not count.
    // The pointer form throws std::invalid_argument naming "e" or "rules" for a missing argument.
    static std::optional<UsageAttribution> Of(const ActivityEvent& e, const UsageRules& rules);
    static std::optional<UsageAttribution> Of(const ActivityEvent* e, const UsageRules* rules);
    // What a counted stretch of the app and title counts as, given the site that
    // UsageClassifier::SiteFromTitle found in the title with the rules' website patterns (none when the
    // app is not a known browser or the title shows no site).
    static UsageAttribution OfCounted(
        const QString& app, const QString& title, const std::optional<QString>& site, const UsageRules& rules);
    // The same with the app's item (its friendly name) and whether it is a known browser given, as worked
    // out by AppItem and KnownBrowsers::Contains, for callers that meet one app with many titles.
    static UsageAttribution OfCounted(const QString& app, const QString& title, const std::optional<QString>& site,
        const UsageRules& rules, const UsageItem& appItem, bool browser);
    // The item of the app itself: its friendly name.
    static UsageItem AppItem(const QString& app);

    // The item under which the stretch counts in the view, or none when the view leaves it out. A
    // value outside the enumeration is read as All.
    static std::optional<UsageItem> In(const UsageAttribution& attribution, UsageFilter filter);
};

} // namespace qv
