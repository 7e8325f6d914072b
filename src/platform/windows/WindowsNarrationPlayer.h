#pragma once

#include "SoundOutput.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace qv {

// Plays and silences the guide's narration recordings. The image being played is kept at a fixed
// address until a later sound has replaced it or it was silenced: Windows reads it while it plays.
// Called on the UI thread; never throws on its own.
class WindowsNarrationPlayer {
public:
    WindowsNarrationPlayer();
    explicit WindowsNarrationPlayer(SoundOutput::PlayCall play);
    // Silences a recording that may still play, so that its image is never freed under the sound.
    ~WindowsNarrationPlayer();

    WindowsNarrationPlayer(const WindowsNarrationPlayer&) = delete;
    WindowsNarrationPlayer& operator=(const WindowsNarrationPlayer&) = delete;

    // Starts the complete wave image; the image played before is released only once the new one
    // has replaced it.
    void Play(std::vector<std::uint8_t> waveImage);
    // Stops whatever plays, then releases the image.
    void Silence();

    // The address of the image held for the sound; null when none is held.
    const void* HeldImage() const;

private:
    SoundOutput::PlayCall m_play;
    std::unique_ptr<const std::vector<std::uint8_t>> m_held;
};

} // namespace qv
