#include "monitoring/StretchIdentity.h"

#include "matching/KnownBrowsers.h"
#include "storage/GuardStore.h"
#include "usage/UsageClassifier.h"

namespace qv {

StretchIdentity::StretchIdentity(GuardStore& guard)
    : m_guard(guard)
{
}

bool StretchIdentity::SameMeaning(const QString& app, const QString& oldTitle, const QString& newTitle)
{
    if (oldTitle == newTitle) {
        return true;
    }
    const qint64 version = m_guard.Version();
    const TitleMeaning& oldMeaning = Cached(m_oldMeaning, version, app, oldTitle);
    const TitleMeaning& newMeaning = Cached(m_newMeaning, version, app, newTitle);
    return oldMeaning == newMeaning;
}

const TitleMeaning& StretchIdentity::Cached(
    std::optional<CachedMeaning>& slot, qint64 version, const QString& app, const QString& title)
{
    const auto holds = [&](const std::optional<CachedMeaning>& cached) {
        return cached && cached->version == version && cached->app == app && cached->title == title;
    };
    if (!holds(slot)) {
        // A title compared as new at one sample is often the first title of the next stretch.
        std::optional<CachedMeaning>& other = &slot == &m_oldMeaning ? m_newMeaning : m_oldMeaning;
        if (holds(other)) {
            slot = other;
        } else {
            TitleMeaning meaning = MeaningOf(app, title);
            slot = CachedMeaning { .version = version, .app = app, .title = title, .meaning = std::move(meaning) };
        }
    }
    return slot->meaning;
}

TitleMeaning StretchIdentity::MeaningOf(const QString& app, const QString& title)
{
    const QList<GuardMember>& members = Members();
    const MatchSubject subject(app, title);
    TitleMeaning meaning;
    if (KnownBrowsers::Contains(app)) {
        const QStringList websites = m_guard.RuleWebsites();
        meaning.Site = UsageClassifier::SiteFromTitle(title, &websites);
    }
    for (qsizetype i = 0; i < members.size(); ++i) {
        if (m_patterns[static_cast<std::size_t>(i)].Matches(subject)) {
            if (!meaning.MatchedMembers.isEmpty()) {
                meaning.MatchedMembers += QLatin1Char(',');
            }
            meaning.MatchedMembers += QString::number(members.at(i).Id);
        }
    }
    meaning.IsSystem = UsageClassifier::IsSystemApp(app, title);
    return meaning;
}

const QList<GuardMember>& StretchIdentity::Members()
{
    const qint64 version = m_guard.Version();
    if (version != m_membersVersion) {
        QList<GuardMember> members;
        for (const GuardGroup& group : m_guard.GetGroups()) {
            members.append(group.Members);
        }
        std::vector<PreparedPattern> patterns;
        patterns.reserve(static_cast<std::size_t>(members.size()));
        for (const GuardMember& member : std::as_const(members)) {
            patterns.emplace_back(member.MatchType, member.Pattern);
        }
        m_members = std::move(members);
        m_patterns = std::move(patterns);
        m_membersVersion = version;
    }
    return m_members;
}

} // namespace qv
