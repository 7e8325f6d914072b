#pragma once

#include <cstdint>
#include <functional>

namespace qv {

// The one sound output of the process: PlaySoundW from a wave image in memory. Starting a sound stops
// the one that plays, so the chime and a narration cut each other short.
class SoundOutput {
public:
    // Starts the image (flags PlayFlags) or, for no image and flags 0, stops whatever plays. The
    // answer of Windows is not used.
    using PlayCall = std::function<void(const void* image, std::uint32_t flags)>;

    // SND_ASYNC | SND_NODEFAULT | SND_MEMORY: play from memory, return at once, never fall back to
    // the system's default sound.
    static constexpr std::uint32_t PlayFlags = 0x1 | 0x2 | 0x4;

    SoundOutput() = delete;

    // The real call: PlaySoundW.
    static PlayCall System();
};

} // namespace qv
