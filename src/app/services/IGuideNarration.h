#pragma once

#include <QString>

namespace qv {

// The guide's spoken recordings ("g0.wav" to "g12.wav" among the built-in assets): how long each
// lasts, and playing and silencing them. UI thread only; never throws on ordinary use.
class IGuideNarration {
public:
    virtual ~IGuideNarration() = default;

    // The recording's length in seconds; 0 when it is unknown or unreadable.
    virtual double DurationSeconds(const QString& name) = 0;
    // Starts the recording in place of any narration playing; nothing when it cannot be read.
    virtual void Play(const QString& name) = 0;
    // Stops any narration.
    virtual void Silence() = 0;

protected:
    IGuideNarration() = default;
    IGuideNarration(const IGuideNarration&) = default;
    IGuideNarration& operator=(const IGuideNarration&) = default;
};

} // namespace qv
