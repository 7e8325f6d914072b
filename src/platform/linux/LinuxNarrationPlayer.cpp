#include "linux/LinuxNarrationPlayer.h"

#include "linux/WavePlayer.h"

namespace qv {

LinuxNarrationPlayer::LinuxNarrationPlayer(WavePlayer& player)
    : m_player(player)
{
}

void LinuxNarrationPlayer::Play(const QByteArray& waveImage)
{
    m_player.Play(waveImage);
}

void LinuxNarrationPlayer::Silence()
{
    m_player.Stop();
}

} // namespace qv
