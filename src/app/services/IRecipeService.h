#pragma once

#include <QFuture>
#include <QString>
#include <QStringList>
#include <QTime>
#include <optional>

namespace qv {

// The ready-made set-ups of the recipes page, each done with the same stores, settings and lock
// bookkeeping as the full editors. Refusals (the settings are locked) are reported by a false result.
// UI thread.
class IRecipeService {
public:
    virtual ~IRecipeService() = default;

    // Creates or replaces (and switches on) the rule group called `name` that blocks the entries after
    // `minutes` a day; false while locked when such a group exists. Throws when the save fails.
    virtual bool SetBlockRule(const QString& name, const QStringList& entries, int minutes) = 0;
    // The id of the first rule group whose name equals `name` ignoring case.
    virtual std::optional<qint64> RuleId(const QString& name) = 0;
    // Whether a switched-on rule group of that name (ignoring case) exists: only such a rule blocks
    // anything, so a switched-off one of the same name (a starter rule) does not count as set up.
    virtual bool HasEnabledRule(const QString& name) = 0;

    // The nudge threshold in minutes while the nudge lane is on.
    virtual std::optional<int> SessionNudgeMinutes() = 0;
    virtual bool IsSessionNudgeSet(int minutes) = 0;
    virtual bool SetSessionNudge(int minutes) = 0;

    // The daily target's minutes while it is on.
    virtual std::optional<int> DailyLimitMinutes() = 0;
    virtual bool IsDailyLimitSet(int limit, int warnBefore) = 0;
    virtual bool SetDailyLimit(int limit, int warnBefore) = 0;

    virtual bool IsBedtimeSet(QTime warnTime, QTime blockTime) = 0;
    // Adds the two bedtime alarms; never refused.
    virtual void AddBedtime(QTime warnTime, QTime blockTime) = 0;

    // Whether a manual block is on screen now.
    virtual bool IsManualBlockShowing() = 0;
    // Stores a focus block of `minutes` with the sentence way out, then asks to start it; completes
    // with whether the user confirmed.
    virtual QFuture<bool> StartFocus(int minutes) = 0;

protected:
    IRecipeService() = default;
    IRecipeService(const IRecipeService&) = default;
    IRecipeService& operator=(const IRecipeService&) = default;
};

} // namespace qv
