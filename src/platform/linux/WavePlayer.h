#pragma once

#include "linux/IWaveOutput.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

namespace qv {

// Plays wave-file images from memory on the default audio output, one at a time: starting a sound
// stops the one that plays, so the chime and a narration cut each other short. The composition root
// makes one for the process and hands it to every sound player. Fails soft: no sound module, no audio
// output, a format the output cannot play or an image that is no wave file play nothing. The output
// comes from the sound module, loaded at the first sound. Lives on the UI thread.
class WavePlayer {
public:
    // modulePath: the sound module's file; empty for the one beside the executable.
    explicit WavePlayer(QString modulePath = QString());
    ~WavePlayer();

    WavePlayer(const WavePlayer&) = delete;
    WavePlayer& operator=(const WavePlayer&) = delete;

    // Stops what plays, then starts the image and returns at once. The image's bytes are kept until
    // the next Play or Stop, so the output can read them while it plays.
    void Play(const QByteArray& waveImage);
    // Stops what plays; nothing playing is no error.
    void Stop();
    // Whether a sound was started and not stopped since (it may have ended on its own).
    bool IsStarted() const { return m_started; }

    struct Wave {
        WaveFormat Format;
        QByteArray Samples;
    };
    // The format and the sample bytes of a RIFF/WAVE image with PCM (8, 16 or 32 bits) or 32-bit float
    // samples; none for anything else.
    static std::optional<Wave> Parse(const QByteArray& image);

private:
    // The output, loaded on first use; null when the module could not be loaded (tried once).
    IWaveOutput* Output();

    QString m_modulePath;
    std::unique_ptr<IWaveOutput> m_output;
    bool m_loadTried = false;
    bool m_started = false;
};

} // namespace qv
