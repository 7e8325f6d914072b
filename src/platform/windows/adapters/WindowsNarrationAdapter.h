#pragma once

#include "interaction/INarrationPlayer.h"
#include "windows/WindowsNarrationPlayer.h"

namespace qv {

// The Win32 narration player behind the core's narration interface. Windows builds only.
class WindowsNarrationAdapter final : public INarrationPlayer {
public:
    void Play(const QByteArray& waveImage) override;
    void Silence() override;

private:
    WindowsNarrationPlayer m_player;
};

} // namespace qv
