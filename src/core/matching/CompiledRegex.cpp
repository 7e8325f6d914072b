#include "matching/CompiledRegex.h"

#include <cstdint>
#include <pcre2.h>

namespace qv {

namespace {

using Clock = std::chrono::steady_clock;

// Enough capture slots for every built-in pattern; a user pattern with more groups still reports its
// match (pcre2_match then returns 0, "ovector too small").
constexpr uint32_t kOvectorPairs = 8;

// Resource limits of a user search, a second line behind the time limit. The match limit is PCRE2's
// own default, which only aborts searches far beyond anything a window title needs (about 25 ms with
// the JIT, 150 ms interpreted, for a nested quantifier on 10,000 characters); the heap limit (KiB)
// bounds the interpreter's backtracking memory; the JIT stack grows up to 1 MiB per thread.
constexpr uint32_t kMatchLimit = 10'000'000;
constexpr uint32_t kHeapLimitKiB = 16 * 1024;
constexpr std::size_t kJitStackStart = 32 * 1024;
constexpr std::size_t kJitStackMax = 1024 * 1024;

// The clock is read at every this many callouts. A callout precedes every pattern item, and no single
// item costs more than one pass over the subject, so the overshoot past the deadline stays small.
constexpr unsigned kCalloutsPerClockRead = 32;

struct Deadline {
    Clock::time_point at;
    unsigned callouts = 0;
};

int onCallout(pcre2_callout_block* /*block*/, void* data)
{
    auto* deadline = static_cast<Deadline*>(data);
    if (++deadline->callouts % kCalloutsPerClockRead == 0 && Clock::now() >= deadline->at) {
        return PCRE2_ERROR_CALLOUT;
    }
    return 0;
}

// Match data, the user-search context and its JIT stack of one thread. Built on the thread's first
// search, freed when the thread ends.
struct ThreadState {
    pcre2_match_data* matchData = nullptr;
    pcre2_match_context* userContext = nullptr;
    pcre2_jit_stack* jitStack = nullptr;
    Deadline deadline;

    ThreadState()
    {
        matchData = pcre2_match_data_create(kOvectorPairs, nullptr);
        userContext = pcre2_match_context_create(nullptr);
        if (userContext) {
            pcre2_set_match_limit(userContext, kMatchLimit);
            pcre2_set_heap_limit(userContext, kHeapLimitKiB);
            pcre2_set_callout(userContext, onCallout, &deadline);
            jitStack = pcre2_jit_stack_create(kJitStackStart, kJitStackMax, nullptr);
            if (jitStack) {
                pcre2_jit_stack_assign(userContext, nullptr, jitStack);
            }
        }
    }
    ~ThreadState()
    {
        pcre2_jit_stack_free(jitStack);
        pcre2_match_context_free(userContext);
        pcre2_match_data_free(matchData);
    }
    ThreadState(const ThreadState&) = delete;
    ThreadState& operator=(const ThreadState&) = delete;
};

ThreadState& threadState()
{
    thread_local ThreadState state;
    return state;
}

PCRE2_SPTR subjectData(QStringView subject)
{
    static const char16_t empty[] = u"";
    const char16_t* data = subject.utf16();
    return reinterpret_cast<PCRE2_SPTR>(data ? data : empty);
}

} // namespace

std::shared_ptr<const CompiledRegex> CompiledRegex::Compile(QStringView pattern, Syntax syntax, bool ignoreCase)
{
    uint32_t options = PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF;
    if (ignoreCase) {
        options |= PCRE2_CASELESS;
    }
    if (syntax == Syntax::User) {
        // AUTO_CALLOUT puts a callout before every item: the hook through which the time limit is kept.
        options |= PCRE2_ALT_BSUX | PCRE2_DUPNAMES | PCRE2_AUTO_CALLOUT;
    }
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    pcre2_code* code = pcre2_compile(
        subjectData(pattern), static_cast<PCRE2_SIZE>(pattern.size()), options, &errorCode, &errorOffset, nullptr);
    if (!code) {
        return nullptr;
    }
    // Without JIT support (or on a JIT error) the interpreter runs the same pattern.
    const bool jit = pcre2_jit_compile(code, PCRE2_JIT_COMPLETE) == 0;
    return std::shared_ptr<const CompiledRegex>(new CompiledRegex(code, jit, syntax));
}

CompiledRegex::CompiledRegex(pcre2_real_code_16* code, bool jit, Syntax syntax)
    : m_code(code)
    , m_jit(jit)
    , m_syntax(syntax)
{
}

CompiledRegex::~CompiledRegex()
{
    pcre2_code_free(m_code);
}

// Runs one unbounded search; the result stays in the thread's match data until the next search.
int CompiledRegex::match(QStringView subject, qsizetype from, Span* group0) const
{
    ThreadState& state = threadState();
    if (!state.matchData) {
        return PCRE2_ERROR_NOMEMORY;
    }
    const int rc = pcre2_match(m_code, subjectData(subject), static_cast<PCRE2_SIZE>(subject.size()),
        static_cast<PCRE2_SIZE>(from), 0, state.matchData, nullptr);
    if (rc >= 0 && group0) {
        const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(state.matchData);
        group0->start = static_cast<qsizetype>(ovector[0]);
        group0->length = static_cast<qsizetype>(ovector[1] - ovector[0]);
    }
    return rc;
}

std::optional<CompiledRegex::Span> CompiledRegex::Find(QStringView subject, qsizetype from) const
{
    Span span;
    if (from < 0 || from > subject.size() || match(subject, from, &span) < 0) {
        return std::nullopt;
    }
    return span;
}

std::optional<CompiledRegex::Span> CompiledRegex::FindGroup(QStringView subject, int group) const
{
    if (group < 0 || static_cast<uint32_t>(group) >= kOvectorPairs) {
        return std::nullopt;
    }
    const int rc = match(subject, 0, nullptr);
    if (rc < 0 || (rc > 0 && group >= rc)) {
        return std::nullopt;
    }
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(threadState().matchData);
    const PCRE2_SIZE start = ovector[2 * group];
    const PCRE2_SIZE end = ovector[2 * group + 1];
    if (start == PCRE2_UNSET || end == PCRE2_UNSET) {
        return std::nullopt;
    }
    return Span { static_cast<qsizetype>(start), static_cast<qsizetype>(end - start) };
}

int CompiledRegex::GroupNumber(QStringView name) const
{
    const QString terminated = name.toString(); // PCRE2 wants a zero-terminated name
    const int number = pcre2_substring_number_from_name(m_code, subjectData(terminated));
    return number > 0 ? number : -1;
}

// An empty match removes or separates nothing; the search then moves on by one character.
QList<QStringView> CompiledRegex::Split(QStringView subject) const
{
    QList<QStringView> pieces;
    qsizetype pieceStart = 0;
    qsizetype from = 0;
    while (const std::optional<Span> found = Find(subject, from)) {
        pieces.append(subject.sliced(pieceStart, found->start - pieceStart));
        pieceStart = found->end();
        from = found->length == 0 ? found->end() + 1 : found->end();
    }
    pieces.append(subject.sliced(pieceStart));
    return pieces;
}

QString CompiledRegex::RemoveAll(QStringView subject) const
{
    std::optional<Span> found = Find(subject, 0);
    if (!found) {
        return subject.toString();
    }
    QString result;
    result.reserve(subject.size());
    qsizetype copiedUpTo = 0;
    while (found) {
        result.append(subject.sliced(copiedUpTo, found->start - copiedUpTo));
        copiedUpTo = found->end();
        found = Find(subject, found->length == 0 ? found->end() + 1 : found->end());
    }
    result.append(subject.sliced(copiedUpTo));
    return result;
}

CompiledRegex::Outcome CompiledRegex::SearchWithin(QStringView subject, std::chrono::nanoseconds timeout) const
{
    ThreadState& state = threadState();
    if (!state.matchData || !state.userContext) {
        return Outcome::Aborted;
    }
    // Only user patterns carry the callouts that keep the time limit; built-in ones run unbounded.
    pcre2_match_context* context = m_syntax == Syntax::User ? state.userContext : nullptr;
    state.deadline.at = Clock::now() + timeout;
    state.deadline.callouts = 0;
    const int rc = pcre2_match(
        m_code, subjectData(subject), static_cast<PCRE2_SIZE>(subject.size()), 0, 0, state.matchData, context);
    if (rc >= 0) {
        return Outcome::Match;
    }
    return rc == PCRE2_ERROR_NOMATCH ? Outcome::NoMatch : Outcome::Aborted;
}

} // namespace qv
