#pragma once

#include <QByteArray>

namespace qv {

// How the samples of a wave image are laid out.
struct WaveFormat {
    enum class Sample { UInt8, Int16, Int32, Float };

    int Channels = 0;
    int SampleRate = 0; // per second
    Sample SampleFormat = Sample::Int16;

    bool operator==(const WaveFormat&) const = default;
};

// The audio output behind the wave player. It lives in the sound module, which is loaded at the first
// sound, so that a program that never plays one does not map the multimedia libraries.
class IWaveOutput {
public:
    virtual ~IWaveOutput() = default;

    // Stops what plays and starts the samples on the default output; false when nothing started (no
    // output, or a format it cannot play). The output keeps its own copy of the samples.
    virtual bool Play(const WaveFormat& format, const QByteArray& samples) = 0;
    // Stops what plays; nothing playing is no error.
    virtual void Stop() = 0;
};

// The sound module's entry: a new output that the caller owns.
using WaveOutputEntry = IWaveOutput* (*)();
inline constexpr const char* kWaveOutputEntry = "qv_create_wave_output";

} // namespace qv
