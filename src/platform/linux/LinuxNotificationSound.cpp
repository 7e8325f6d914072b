#include "linux/LinuxNotificationSound.h"

#include "interaction/SoftChime.h"
#include "linux/WavePlayer.h"

namespace qv {

LinuxNotificationSound::LinuxNotificationSound(WavePlayer& player)
    : m_player(player)
{
}

void LinuxNotificationSound::Play()
{
    if (m_chime.isEmpty()) {
        m_chime = SoftChime::CreateWave();
    }
    m_player.Play(m_chime);
}

} // namespace qv
