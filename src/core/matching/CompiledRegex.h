#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <chrono>
#include <memory>
#include <optional>

struct pcre2_real_code_16;

namespace qv {

// A regular expression compiled once with PCRE2 for UTF-16 text (QString data). Searches never throw
// and may run on any number of threads at once: the compiled code is shared, the match state is each
// thread's own. Subjects with broken surrogate pairs are searched as they are (no validity error).
class CompiledRegex {
public:
    // BuiltIn: the program's own patterns, searched without limits.
    // User: a pattern typed by the user, in the syntax of the rule editor (\uHHHH and \xHH escapes,
    // duplicate group names), always searched with a time limit.
    enum class Syntax { BuiltIn, User };
    enum class Outcome { Match, NoMatch, Aborted };

    struct Span {
        qsizetype start = 0;
        qsizetype length = 0;
        qsizetype end() const { return start + length; }
    };

    // Compiles with Unicode semantics for \w, \d, \s and letter case; null when the pattern is not a
    // valid regular expression.
    static std::shared_ptr<const CompiledRegex> Compile(QStringView pattern, Syntax syntax, bool ignoreCase);

    ~CompiledRegex();
    CompiledRegex(const CompiledRegex&) = delete;
    CompiledRegex& operator=(const CompiledRegex&) = delete;

    // The first match at or after `from`, or none.
    std::optional<Span> Find(QStringView subject, qsizetype from = 0) const;
    // The span of capture group `group` in the first match, or none when there is no match or the group
    // took no part in it.
    std::optional<Span> FindGroup(QStringView subject, int group) const;
    // The number of the named capture group, or -1.
    int GroupNumber(QStringView name) const;
    // The texts between the matches (empty ones included), as views into `subject`.
    QList<QStringView> Split(QStringView subject) const;
    // The subject with every match removed.
    QString RemoveAll(QStringView subject) const;

    // Searches the whole subject, giving up once `timeout` has passed (or a backtracking resource limit
    // is hit): the outcome is then Aborted. The clock is read every few dozen pattern steps, so the
    // search returns within a few hundred microseconds of the timeout even for titles of many thousand
    // characters.
    Outcome SearchWithin(QStringView subject, std::chrono::nanoseconds timeout) const;

    bool IsJitCompiled() const { return m_jit; }

private:
    CompiledRegex(pcre2_real_code_16* code, bool jit, Syntax syntax);
    int match(QStringView subject, qsizetype from, Span* group0) const;

    pcre2_real_code_16* m_code;
    bool m_jit;
    Syntax m_syntax;
};

} // namespace qv
