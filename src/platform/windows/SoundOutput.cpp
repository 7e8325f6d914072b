#include "SoundOutput.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <mmsystem.h>

namespace qv {

static_assert(SoundOutput::PlayFlags == (SND_ASYNC | SND_NODEFAULT | SND_MEMORY));

SoundOutput::PlayCall SoundOutput::System()
{
    return [](const void* image, std::uint32_t flags) {
        PlaySoundW(static_cast<LPCWSTR>(image), nullptr, static_cast<DWORD>(flags));
    };
}

} // namespace qv
