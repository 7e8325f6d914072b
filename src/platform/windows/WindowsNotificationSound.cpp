#include "WindowsNotificationSound.h"

#include <utility>

namespace qv {

WindowsNotificationSound::WindowsNotificationSound(std::vector<std::uint8_t> chimeImage)
    : WindowsNotificationSound(std::move(chimeImage), SoundOutput::System())
{
}

WindowsNotificationSound::WindowsNotificationSound(std::vector<std::uint8_t> chimeImage, SoundOutput::PlayCall play)
    : m_play(std::move(play))
    , m_image(std::move(chimeImage))
{
}

WindowsNotificationSound::~WindowsNotificationSound()
{
    if (m_played)
        m_play(nullptr, 0);
}

void WindowsNotificationSound::Play()
{
    m_play(m_image.data(), SoundOutput::PlayFlags);
    m_played = true;
}

const void* WindowsNotificationSound::Image() const
{
    return m_image.data();
}

} // namespace qv
