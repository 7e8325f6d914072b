#include "guard/RuleEnums.h"

#include <array>
#include <cstddef>

namespace qv {

namespace {

template <class E, std::size_t N> QString nameOf(const std::array<const char*, N>& names, E value)
{
    const auto index = static_cast<std::size_t>(value);
    return index < N ? QString::fromLatin1(names[index]) : QString::number(static_cast<int>(value));
}

template <class E, std::size_t N> std::optional<E> parse(const std::array<const char*, N>& names, const QString& text)
{
    const QString trimmed = text.trimmed();
    for (std::size_t i = 0; i < N; ++i) {
        if (trimmed.compare(QLatin1String(names[i]), Qt::CaseInsensitive) == 0) {
            return static_cast<E>(i);
        }
    }
    bool ok = false;
    const int number = trimmed.toInt(&ok);
    if (ok && number >= 0 && number < static_cast<int>(N)) {
        return static_cast<E>(number);
    }
    return std::nullopt;
}

constexpr std::array<const char*, 3> kPromptAnswers { "Dismissed", "Snoozed", "Deferred" };
constexpr std::array<const char*, 3> kRestrictReasons { "AllowanceSpent", "StillInUse", "BypassOver" };
constexpr std::array<const char*, 3> kRuleCovers { "None", "SomeWindows", "WholeApp" };
constexpr std::array<const char*, 5> kOpenOutcomes { "Opened", "Skipped", "Overridden", "Blocked", "QuickDisable" };
constexpr std::array<const char*, 10> kLimitReasons { "None", "OpenLimit", "TimeLimit", "Cooldown", "StrictSchedule",
    "StrictAfterOpenLimit", "StrictAfterTimeLimit", "StrictAlways", "Blocked", "ConfessRequired" };

} // namespace

QString promptAnswerName(PromptAnswer value)
{
    return nameOf(kPromptAnswers, value);
}
std::optional<PromptAnswer> parsePromptAnswer(const QString& text)
{
    return parse<PromptAnswer>(kPromptAnswers, text);
}
QString restrictReasonName(RestrictReason value)
{
    return nameOf(kRestrictReasons, value);
}
std::optional<RestrictReason> parseRestrictReason(const QString& text)
{
    return parse<RestrictReason>(kRestrictReasons, text);
}
QString ruleCoverName(RuleCover value)
{
    return nameOf(kRuleCovers, value);
}
std::optional<RuleCover> parseRuleCover(const QString& text)
{
    return parse<RuleCover>(kRuleCovers, text);
}
QString openOutcomeName(OpenOutcome value)
{
    return nameOf(kOpenOutcomes, value);
}
std::optional<OpenOutcome> parseOpenOutcome(const QString& text)
{
    return parse<OpenOutcome>(kOpenOutcomes, text);
}
QString limitReasonName(LimitReason value)
{
    return nameOf(kLimitReasons, value);
}
std::optional<LimitReason> parseLimitReason(const QString& text)
{
    return parse<LimitReason>(kLimitReasons, text);
}

} // namespace qv
