#pragma once

#include <QByteArray>
#include <cstdint>

namespace qv {

// The two-note chime that accompanies every toast, synthesised in memory as a complete RIFF/WAVE
// image (16-bit mono PCM at 44,100 Hz, exactly 2 s), so the program ships no sound file for it.
// Deterministic: every call of CreateWave yields the same bytes.
class SoftChime {
public:
    static constexpr int SampleRate = 44100;
    static constexpr std::uint32_t SampleCount = 88200;
    static constexpr int HeaderSize = 44;

    // The complete image: the header for SampleCount samples, then the samples in order.
    static QByteArray CreateWave();

    // The signal at t seconds before scaling to 16 bits; its magnitude stays well below 1.
    static double SampleAt(double t);

    // Raised-cosine attack over 0.15 s, then exponential decay (time constant 0.55 s); x is the
    // time in seconds since the tone started.
    static double Envelope(double x);

    // 1 until the last 0.3 s of the 2 s chime, then a linear fall to 0 (never below 0); t in seconds.
    static double FadeOut(double t);

    // Appends the 44 header bytes (little-endian) of a mono 16-bit 44,100 Hz image with that many samples.
    static void WriteHeader(QByteArray& writer, std::uint32_t sampleCount);
};

} // namespace qv
