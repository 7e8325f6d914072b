#pragma once

#include "interaction/INotificationSound.h"
#include "windows/WindowsNotificationSound.h"

#include <cstdint>
#include <vector>

namespace qv {

// The toast chime through the Win32 sound output, behind the core's notification-sound interface.
// Windows builds only.
class WindowsChimeAdapter final : public INotificationSound {
public:
    WindowsChimeAdapter();

    void Play() override;

    // The soft chime's wave image, copied once into memory that stays put for the whole run.
    static std::vector<std::uint8_t> CreatePinnedWave();

private:
    WindowsNotificationSound m_sound;
};

} // namespace qv
