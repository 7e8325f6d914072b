#include "linux/LinuxNotificationSound.h"

#include "interaction/SoftChime.h"
#include "linux/WavePlayer.h"

namespace qv {

LinuxNotificationSound::LinuxNotificationSound(WavePlayer& player)
    : m_player(player)
    , m_chime(SoftChime::CreateWave())
{
}

void LinuxNotificationSound::Play()
{
    m_player.Play(m_chime);
}

} // namespace qv
