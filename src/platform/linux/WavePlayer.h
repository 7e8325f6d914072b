#pragma once

#include <QAudioFormat>
#include <QByteArray>
#include <memory>
#include <optional>

class QAudioSink;
class QBuffer;

namespace qv {

// Plays wave-file images from memory on the default audio output, one at a time: starting a sound
// stops the one that plays, so the chime and a narration cut each other short. The composition root
// makes one for the process and hands it to every sound player. Fails soft: no audio output, a
// format the output cannot play or an image that is no wave file play nothing. Lives on the UI thread.
class WavePlayer {
public:
    WavePlayer();
    ~WavePlayer();

    WavePlayer(const WavePlayer&) = delete;
    WavePlayer& operator=(const WavePlayer&) = delete;

    // Stops what plays, then starts the image and returns at once. The image's bytes are kept until
    // the next Play or Stop, so the output can read them while it plays.
    void Play(const QByteArray& waveImage);
    // Stops what plays; nothing playing is no error.
    void Stop();
    // Whether a sound was started and not stopped since (it may have ended on its own).
    bool IsStarted() const { return m_sink != nullptr; }

    struct Wave {
        QAudioFormat Format;
        QByteArray Samples;
    };
    // The format and the sample bytes of a RIFF/WAVE image with PCM (8, 16 or 32 bits) or 32-bit float
    // samples; none for anything else.
    static std::optional<Wave> Parse(const QByteArray& image);

private:
    std::unique_ptr<QBuffer> m_buffer;
    std::unique_ptr<QAudioSink> m_sink;
};

} // namespace qv
