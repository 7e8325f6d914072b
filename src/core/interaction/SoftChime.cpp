#include "interaction/SoftChime.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace qv {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kDurationSec = 2.0;
constexpr double kFadeSec = 0.3;
constexpr double kAttackSec = 0.15;
constexpr double kDecaySec = 0.55;
constexpr double kToneGain = 0.2;
constexpr double kFullScale = 32767.0;

struct Tone {
    double frequencyHz;
    double startSec;
};

// A fourth apart, the second entering a little after the first.
constexpr std::array<Tone, 2> kTones { Tone { 392.0, 0.0 }, Tone { 523.25, 0.22 } };

void appendU16(QByteArray& out, std::uint16_t value)
{
    out.append(static_cast<char>(value & 0xFF));
    out.append(static_cast<char>((value >> 8) & 0xFF));
}

void appendU32(QByteArray& out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8) {
        out.append(static_cast<char>((value >> shift) & 0xFF));
    }
}

} // namespace

double SoftChime::Envelope(double x)
{
    const double attack = x < kAttackSec ? 0.5 - 0.5 * std::cos(std::numbers::pi * x / kAttackSec) : 1.0;
    const double decay = std::exp(-std::max(0.0, x - kAttackSec) / kDecaySec);
    return attack * decay;
}

double SoftChime::FadeOut(double t)
{
    const double left = kDurationSec - t;
    if (left >= kFadeSec) {
        return 1.0;
    }
    return std::max(0.0, left / kFadeSec);
}

double SoftChime::SampleAt(double t)
{
    double sum = 0.0;
    for (const Tone& tone : kTones) {
        const double x = t - tone.startSec;
        if (x < 0.0) {
            continue;
        }
        sum += std::sin(kTwoPi * tone.frequencyHz * x) * (kToneGain * Envelope(x));
    }
    return sum * FadeOut(t);
}

void SoftChime::WriteHeader(QByteArray& writer, std::uint32_t sampleCount)
{
    constexpr std::uint16_t channels = 1;
    constexpr std::uint16_t bitsPerSample = 16;
    constexpr std::uint16_t blockAlign = channels * bitsPerSample / 8;
    const std::uint32_t dataSize = sampleCount * blockAlign;

    writer.append("RIFF", 4);
    appendU32(writer, 36 + dataSize);
    writer.append("WAVE", 4);
    writer.append("fmt ", 4);
    appendU32(writer, 16);
    appendU16(writer, 1); // integer PCM
    appendU16(writer, channels);
    appendU32(writer, SampleRate);
    appendU32(writer, SampleRate * blockAlign);
    appendU16(writer, blockAlign);
    appendU16(writer, bitsPerSample);
    writer.append("data", 4);
    appendU32(writer, dataSize);
}

QByteArray SoftChime::CreateWave()
{
    QByteArray image;
    image.reserve(HeaderSize + static_cast<qsizetype>(SampleCount) * 2);
    WriteHeader(image, SampleCount);
    for (std::uint32_t i = 0; i < SampleCount; ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        // nearbyint in the default rounding mode rounds ties to the even neighbour. The signal peaks
        // near a third of full scale, so the value always fits in 16 bits.
        const auto sample = static_cast<std::int16_t>(std::nearbyint(SampleAt(t) * kFullScale));
        appendU16(image, static_cast<std::uint16_t>(sample));
    }
    return image;
}

} // namespace qv
