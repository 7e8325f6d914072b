#pragma once

#include <QDateTime>
#include <optional>
#include <utility>

namespace qv {

// The value that one lock scope may not be loosened beyond. A saved value waits 120 seconds before it
// binds, so a tightening can be undone for two minutes.
template <class T> struct LockBaseline {
    static constexpr qint64 kCommitDelaySec = 120;

    // The value that binds now.
    T Committed;
    // A saved value that binds from Due on.
    std::optional<T> Pending;
    QDateTime Due;

    // The binding value at now: a pending value binds once now is at or after Due.
    const T& LimitAt(const QDateTime& now)
    {
        if (Pending && now >= Due) {
            Committed = std::move(*Pending);
            Pending.reset();
        }
        return Committed;
    }

    // A value saved at now: an earlier pending value that is already due binds first; the new one
    // binds 120 s from now.
    void Saved(T value, const QDateTime& now)
    {
        LimitAt(now);
        Pending = std::move(value);
        Due = now.addSecs(kCommitDelaySec);
    }
};

} // namespace qv
