#pragma once

#include "interaction/INarrationPlayer.h"

namespace qv {

class WavePlayer;

// The guide's narration through the process's one wave player.
class LinuxNarrationPlayer final : public INarrationPlayer {
public:
    explicit LinuxNarrationPlayer(WavePlayer& player);

    void Play(const QByteArray& waveImage) override;
    void Silence() override;

private:
    WavePlayer& m_player;
};

} // namespace qv
