#include "usage/UsageAttribution.h"

#include "common/RecordText.h"
#include "matching/KnownBrowsers.h"
#include "reporting/Format.h"
#include "usage/UsageClassifier.h"

#include <stdexcept>

namespace qv {

QString UsageAttribution::toString() const
{
    return RecordText(QStringLiteral("UsageAttribution"))
        .add(QStringLiteral("App"), App.toString())
        .add(QStringLiteral("Specific"), Specific.toString())
        .add(QStringLiteral("Cover"), ruleCoverName(Cover))
        .toString();
}

bool UsageAttribution::IsCounted(const ActivityEvent& e)
{
    return (e.State == ActivityState::Active || e.State == ActivityState::Passive)
        && !UsageClassifier::IsSystemApp(e.App, e.Title);
}

bool UsageAttribution::IsCounted(const ActivityEvent* e)
{
    if (e == nullptr) {
        throw std::invalid_argument("missing argument: e");
    }
    return IsCounted(*e);
}

std::optional<UsageAttribution> UsageAttribution::Of(const ActivityEvent& e, const UsageRules& rules)
{
    if (!IsCounted(e)) {
        return std::nullopt;
    }
    std::optional<QString> site;
    if (KnownBrowsers::Contains(e.App)) {
        site = UsageClassifier::SiteFromTitle(e.Title, rules.Sites.get());
    }
    return OfCounted(e.App, e.Title, site, rules);
}

UsageAttribution UsageAttribution::OfCounted(
    const QString& app, const QString& title, const std::optional<QString>& site, const UsageRules& rules)
{
    return OfCounted(app, title, site, rules, AppItem(app), KnownBrowsers::Contains(app));
}

UsageItem UsageAttribution::AppItem(const QString& app)
{
    return UsageItem { .Kind = UsageKind::App, .Name = Format::FriendlyApp(app) };
}

UsageAttribution UsageAttribution::OfCounted(const QString& app, const QString& title,
    const std::optional<QString>& site, const UsageRules& rules, const UsageItem& appItem, bool browser)
{
    UsageItem specific = appItem;
    if (browser) {
        if (!site || *site == QLatin1String(UsageClassifier::kOtherSites)) {
            specific
                = UsageItem { .Kind = UsageKind::OtherPages, .Name = appItem.Name + QStringLiteral(" (other pages)") };
        } else {
            specific = UsageItem { .Kind = UsageKind::Website, .Name = *site };
        }
    }
    const RuleCover cover = rules.Matcher ? rules.Matcher->CoverOf(app, title) : RuleCover::None;
    return UsageAttribution { .App = appItem, .Specific = specific, .Cover = cover };
}

std::optional<UsageAttribution> UsageAttribution::Of(const ActivityEvent* e, const UsageRules* rules)
{
    if (e == nullptr) {
        throw std::invalid_argument("missing argument: e");
    }
    if (rules == nullptr) {
        throw std::invalid_argument("missing argument: rules");
    }
    return Of(*e, *rules);
}

std::optional<UsageItem> UsageAttribution::In(const UsageAttribution& attribution, UsageFilter filter)
{
    switch (filter) {
    case UsageFilter::Websites:
        if (attribution.Specific.Kind == UsageKind::Website || attribution.Specific.Kind == UsageKind::OtherPages) {
            return attribution.Specific;
        }
        return std::nullopt;
    case UsageFilter::Apps:
        return attribution.App;
    case UsageFilter::RuleApps:
        switch (attribution.Cover) {
        case RuleCover::SomeWindows:
            return attribution.Specific;
        case RuleCover::WholeApp:
            return attribution.App;
        case RuleCover::None:
            break;
        }
        return std::nullopt;
    case UsageFilter::All:
        break;
    }
    return attribution.Specific;
}

} // namespace qv
