#include "linux/WavePlayer.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>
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

WavePlayer::WavePlayer() = default;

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
    std::optional<QAudioFormat> format;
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
            QAudioFormat parsed;
            parsed.setChannelCount(channels);
            parsed.setSampleRate(rate);
            if (encoding == 1 && bits == 8) {
                parsed.setSampleFormat(QAudioFormat::UInt8);
            } else if (encoding == 1 && bits == 16) {
                parsed.setSampleFormat(QAudioFormat::Int16);
            } else if (encoding == 1 && bits == 32) {
                parsed.setSampleFormat(QAudioFormat::Int32);
            } else if (encoding == 3 && bits == 32) {
                parsed.setSampleFormat(QAudioFormat::Float);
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

void WavePlayer::Play(const QByteArray& waveImage)
{
    Stop();
    std::optional<Wave> wave = Parse(waveImage);
    if (!wave) {
        return;
    }
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull() || !device.isFormatSupported(wave->Format)) {
        return;
    }
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(wave->Samples);
    if (!buffer->open(QIODevice::ReadOnly)) {
        return;
    }
    auto sink = std::make_unique<QAudioSink>(device, wave->Format);
    sink->start(buffer.get());
    if (sink->error() != QAudio::NoError) {
        sink->stop();
        return;
    }
    m_buffer = std::move(buffer);
    m_sink = std::move(sink);
}

void WavePlayer::Stop()
{
    if (m_sink) {
        m_sink->stop();
        m_sink.reset();
    }
    // Released only after the output stopped reading it.
    m_buffer.reset();
}

} // namespace qv
