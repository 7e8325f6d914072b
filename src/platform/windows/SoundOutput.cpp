#include "SoundOutput.h"

// mmsystem.h needs the types of windows.h
// clang-format off
#include <windows.h>
#include <mmsystem.h>
// clang-format on

namespace qv {

static_assert(SoundOutput::PlayFlags == (SND_ASYNC | SND_NODEFAULT | SND_MEMORY));

SoundOutput::PlayCall SoundOutput::System()
{
    return [](const void* image, std::uint32_t flags) {
        PlaySoundW(static_cast<LPCWSTR>(image), nullptr, static_cast<DWORD>(flags));
    };
}

} // namespace qv
