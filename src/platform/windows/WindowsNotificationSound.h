#pragma once

#include "SoundOutput.h"

#include <cstdint>
#include <vector>

namespace qv {

// Plays the toast chime. The chime's image is copied once into memory that stays at a fixed address
// for the object's whole life. Called on the UI thread; never throws on its own.
class WindowsNotificationSound {
public:
    explicit WindowsNotificationSound(std::vector<std::uint8_t> chimeImage);
    WindowsNotificationSound(std::vector<std::uint8_t> chimeImage, SoundOutput::PlayCall play);
    // Stops the process's sound once the chime has been played, so that the image is never freed
    // under it.
    ~WindowsNotificationSound();

    WindowsNotificationSound(const WindowsNotificationSound&) = delete;
    WindowsNotificationSound& operator=(const WindowsNotificationSound&) = delete;

    void Play();

    const void* Image() const;

private:
    SoundOutput::PlayCall m_play;
    const std::vector<std::uint8_t> m_image; // never resized, so its address never changes
    bool m_played = false;
};

} // namespace qv
