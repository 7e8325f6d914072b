#pragma once

#include <QByteArray>

namespace qv {

// Plays the guide's narration recordings. One sound plays per process at a time: starting one cuts
// short whatever plays, the notification chime included. Called on the UI thread; never throws.
class INarrationPlayer {
public:
    virtual ~INarrationPlayer() = default;

    // Starts the complete wave-file image and returns at once.
    virtual void Play(const QByteArray& waveImage) = 0;
    // Stops whatever plays; nothing playing is no error.
    virtual void Silence() = 0;

protected:
    INarrationPlayer() = default;
    INarrationPlayer(const INarrationPlayer&) = default;
    INarrationPlayer& operator=(const INarrationPlayer&) = default;
};

} // namespace qv
