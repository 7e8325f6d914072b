// The sound module: the audio output of the wave player on Qt Multimedia. Built as a library of its
// own and loaded at the first sound.
#include "linux/IWaveOutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>
#include <memory>

namespace qv {

namespace {

QAudioFormat::SampleFormat SampleFormatOf(WaveFormat::Sample sample)
{
    switch (sample) {
    case WaveFormat::Sample::UInt8:
        return QAudioFormat::UInt8;
    case WaveFormat::Sample::Int16:
        return QAudioFormat::Int16;
    case WaveFormat::Sample::Int32:
        return QAudioFormat::Int32;
    case WaveFormat::Sample::Float:
        return QAudioFormat::Float;
    }
    return QAudioFormat::Unknown;
}

class QtWaveOutput final : public IWaveOutput {
public:
    ~QtWaveOutput() override { Stop(); }

    bool Play(const WaveFormat& wave, const QByteArray& samples) override
    {
        Stop();
        QAudioFormat format;
        format.setChannelCount(wave.Channels);
        format.setSampleRate(wave.SampleRate);
        format.setSampleFormat(SampleFormatOf(wave.SampleFormat));
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull() || !device.isFormatSupported(format)) {
            return false;
        }
        auto buffer = std::make_unique<QBuffer>();
        buffer->setData(samples);
        if (!buffer->open(QIODevice::ReadOnly)) {
            return false;
        }
        auto sink = std::make_unique<QAudioSink>(device, format);
        sink->start(buffer.get());
        if (sink->error() != QAudio::NoError) {
            sink->stop();
            return false;
        }
        m_buffer = std::move(buffer);
        m_sink = std::move(sink);
        return true;
    }

    void Stop() override
    {
        if (m_sink) {
            m_sink->stop();
            m_sink.reset();
        }
        // Released only after the output stopped reading it.
        m_buffer.reset();
    }

private:
    std::unique_ptr<QBuffer> m_buffer;
    std::unique_ptr<QAudioSink> m_sink;
};

} // namespace

} // namespace qv

extern "C" Q_DECL_EXPORT qv::IWaveOutput* qv_create_wave_output()
{
    return new qv::QtWaveOutput();
}
