#pragma once

#include "common/MatchType.h"

#include <QString>
#include <QStringMatcher>
#include <memory>
#include <optional>

namespace qv {

class CompiledRegex;

// One app and title as every pattern test sees them, with what the tests ask of them (whether the app
// is a browser) worked out once, on first use. Refers to the two texts, which must outlive it. For one
// thread's use.
class MatchSubject {
public:
    MatchSubject(const QString& app, const QString& title);
    // With whether the app is a known browser already known.
    MatchSubject(const QString& app, const QString& title, bool browser);

    const QString& App() const { return m_app; }
    const QString& Title() const { return m_title; }
    bool IsBrowser() const;

private:
    const QString& m_app;
    const QString& m_title;
    mutable std::optional<bool> m_browser;
};

// A match type and a user-typed pattern made ready for many tests: trimmed once, a website's host and
// site name derived once, a title expression compiled once. Matches answers what PatternMatcher::IsMatch
// answers for the same type and pattern. Immutable; may be used from any number of threads at once.
class PreparedPattern {
public:
    PreparedPattern(MatchType type, const QString& pattern);

    bool Matches(const MatchSubject& subject) const;

    MatchType Type() const { return m_type; }

private:
    MatchType m_type;
    QString m_pattern; // trimmed; empty for a blank pattern, which matches nothing
    QString m_siteHost; // Website: the host the pattern stands for (empty: matches nothing)
    QString m_siteName; // Website: the host without a short last label
    std::shared_ptr<const CompiledRegex> m_regex; // TitleRegex: null for an invalid expression
    QStringMatcher m_contained; // AppContains and TitleContains: the pattern, letter case ignored
};

} // namespace qv
