#include "monitoring/StretchIdentity.h"

#include "guard/GroupMatcher.h"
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
    if (!m_oldMeaning || m_oldMeaning->version != version || m_oldMeaning->app != app
        || m_oldMeaning->title != oldTitle) {
        TitleMeaning meaning = MeaningOf(app, oldTitle);
        m_oldMeaning
            = CachedMeaning { .version = version, .app = app, .title = oldTitle, .meaning = std::move(meaning) };
    }
    return m_oldMeaning->meaning == MeaningOf(app, newTitle);
}

TitleMeaning StretchIdentity::MeaningOf(const QString& app, const QString& title)
{
    const QList<GuardMember>& members = Members();
    TitleMeaning meaning;
    if (KnownBrowsers::Contains(app)) {
        const QStringList websites = m_guard.RuleWebsites();
        meaning.Site = UsageClassifier::SiteFromTitle(title, &websites);
    }
    for (const GuardMember& member : members) {
        if (GroupMatcher::Matches(member, app, title)) {
            if (!meaning.MatchedMembers.isEmpty()) {
                meaning.MatchedMembers += QLatin1Char(',');
            }
            meaning.MatchedMembers += QString::number(member.Id);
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
        m_members = std::move(members);
        m_membersVersion = version;
    }
    return m_members;
}

} // namespace qv
