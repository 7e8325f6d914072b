#include "RuleText.h"

#include "common/StoredMinutes.h"
#include "guard/GroupConfig.h"
#include "guard/GuardGroup.h"
#include "reporting/Format.h"

#include <QStringList>

namespace qv {

QString RuleText::Plural(int count, const QString& word)
{
    if (count == 1) {
        return QStringLiteral("1 ") + word;
    }
    return QString::number(count) + QLatin1Char(' ') + word + QLatin1Char('s');
}

QString RuleText::RestrictSummary(const GroupConfig& config)
{
    if (config.RestrictAfterMinutes <= 0) {
        return QStringLiteral("Blocked all day");
    }
    return QStringLiteral("Restrict to ")
        + Format::Duration(StoredMinutes::RestrictAfter.Seconds(config.RestrictAfterMinutes)) + QStringLiteral("/day");
}

QString RuleText::EffectLine(const GroupConfig& config)
{
    QStringList lines;
    if (config.WarnEnabled) {
        QString line = QStringLiteral("Warns after ")
            + Format::Duration(StoredMinutes::WarnAfter.Seconds(config.WarnAfterMin()));
        if (config.WarnRemindAgain) {
            line += QStringLiteral(", every ")
                + Format::Duration(StoredMinutes::WarnRepeat.Seconds(config.WarnRepeatMin()));
        }
        lines.append(line);
    }
    if (config.RestrictEnabled) {
        lines.append(RestrictSummary(config));
    }
    return lines.isEmpty() ? QStringLiteral("No restrictions") : lines.join(QLatin1Char('\n'));
}

QString RuleText::MembersSummary(const GuardGroup& group)
{
    if (group.Members.isEmpty()) {
        return QStringLiteral("Nothing added yet");
    }
    constexpr qsizetype kShown = 3;
    QStringList names;
    for (qsizetype i = 0; i < group.Members.size() && i < kShown; ++i) {
        const GuardMember& member = group.Members.at(i);
        names.append(member.MatchType == MatchType::AppExact ? Format::FriendlyApp(member.Pattern) : member.Pattern);
    }
    QString text = names.join(QStringLiteral(", "));
    if (group.Members.size() > kShown) {
        text += QStringLiteral(" +") + QString::number(group.Members.size() - kShown);
    }
    return text;
}

} // namespace qv
