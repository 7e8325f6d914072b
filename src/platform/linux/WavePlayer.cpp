#include "linux/WavePlayer.h"

#include "common/Log.h"
#include "linux/ModuleLibrary.h"

#include <QtEndian>
#include <cstring>

namespace qv {

namespace {

std::uint32_t le32(const char* p)
{
    return qFromLittleEndian<std::uint32_t>(p);
}

std::uint16_t le16(const char* p)
{
    return qFromLittleEndian<std::uint16_t>(p);
}

} // namespace

WavePlayer::WavePlayer(QString modulePath)
    : m_modulePath(std::move(modulePath))
{
}

WavePlayer::~WavePlayer()
{
    Stop();
}

std::optional<WavePlayer::Wave> WavePlayer::Parse(const QByteArray& image)
{
    const qsizetype size = image.size();
    const char* data = image.constData();
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
        return std::nullopt;
    }
    std::optional<WaveFormat> format;
    qsizetype offset = 12;
    while (offset + 8 <= size) {
        const char* chunk = data + offset;
        const qsizetype length = le32(chunk + 4);
        const qsizetype body = offset + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (length < 16 || body + 16 > size) {
                return std::nullopt;
            }
            const std::uint16_t encoding = le16(data + body);
            const int channels = le16(data + body + 2);
            const int rate = static_cast<int>(le32(data + body + 4));
            const int bits = le16(data + body + 14);
            WaveFormat parsed { .Channels = channels, .SampleRate = rate };
            if (encoding == 1 && bits == 8) {
                parsed.SampleFormat = WaveFormat::Sample::UInt8;
            } else if (encoding == 1 && bits == 16) {
                parsed.SampleFormat = WaveFormat::Sample::Int16;
            } else if (encoding == 1 && bits == 32) {
                parsed.SampleFormat = WaveFormat::Sample::Int32;
            } else if (encoding == 3 && bits == 32) {
                parsed.SampleFormat = WaveFormat::Sample::Float;
            } else {
                return std::nullopt;
            }
            if (channels < 1 || rate < 1) {
                return std::nullopt;
            }
            format = parsed;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!format) {
                return std::nullopt;
            }
            // A data chunk that claims more than the image holds plays what is there.
            return Wave { *format, image.mid(body, std::min(length, size - body)) };
        }
        offset = body + length + (length & 1); // chunks are padded to even lengths
    }
    return std::nullopt;
}

IWaveOutput* WavePlayer::Output()
{
    if (!m_output && !m_loadTried) {
        m_loadTried = true;
        try {
            const QString path
                = m_modulePath.isEmpty() ? ModuleLibrary::PathOf(QStringLiteral("quintavel_sound")) : m_modulePath;
            const auto entry = reinterpret_cast<WaveOutputEntry>(ModuleLibrary::Resolve(path, kWaveOutputEntry));
            m_output.reset(entry());
        } catch (...) {
            Log::Error(QStringLiteral("sound output unavailable"), std::current_exception());
        }
    }
    return m_output.get();
}

void WavePlayer::Play(const QByteArray& waveImage)
{
    Stop();
    const std::optional<Wave> wave = Parse(waveImage);
    if (!wave) {
        return;
    }
    if (IWaveOutput* output = Output()) {
        m_started = output->Play(wave->Format, wave->Samples);
    }
}

void WavePlayer::Stop()
{
    if (m_output) {
        m_output->Stop();
    }
    m_started = false;
}

} // namespace qv
