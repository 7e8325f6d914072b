#pragma once

#include <QString>
#include <optional>

namespace qv {

// Small enumerations shared by the rule engine, its stores and the prompts. Values count from 0 in
// declaration order; where a store keeps them it stores the member's name.

// How a warning or block prompt was answered.
enum class PromptAnswer : int { Dismissed, Snoozed, Deferred };

// Why a block is shown.
enum class RestrictReason : int { AllowanceSpent, StillInUse, BypassOver };

// How the enabled rules cover an app.
enum class RuleCover : int { None, SomeWindows, WholeApp };

// The outcome column of a logged open. The program writes Opened, Skipped and QuickDisable; rows of
// earlier versions carry the others.
enum class OpenOutcome : int { Opened, Skipped, Overridden, Blocked, QuickDisable };

// The reason column of a logged open. The program writes None and Blocked; rows of earlier versions
// carry the others.
enum class LimitReason : int {
    None,
    OpenLimit,
    TimeLimit,
    Cooldown,
    StrictSchedule,
    StrictAfterOpenLimit,
    StrictAfterTimeLimit,
    StrictAlways,
    Blocked,
    ConfessRequired,
};

// The declared name of each member; the parsers accept a member name in any letter case or the
// member's number as text, and give nothing for anything else.
QString promptAnswerName(PromptAnswer value);
std::optional<PromptAnswer> parsePromptAnswer(const QString& text);
QString restrictReasonName(RestrictReason value);
std::optional<RestrictReason> parseRestrictReason(const QString& text);
QString ruleCoverName(RuleCover value);
std::optional<RuleCover> parseRuleCover(const QString& text);
QString openOutcomeName(OpenOutcome value);
std::optional<OpenOutcome> parseOpenOutcome(const QString& text);
QString limitReasonName(LimitReason value);
std::optional<LimitReason> parseLimitReason(const QString& text);

} // namespace qv
