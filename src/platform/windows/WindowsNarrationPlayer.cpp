#include "WindowsNarrationPlayer.h"

#include <utility>

namespace qv {

WindowsNarrationPlayer::WindowsNarrationPlayer()
    : WindowsNarrationPlayer(SoundOutput::System())
{
}

WindowsNarrationPlayer::WindowsNarrationPlayer(SoundOutput::PlayCall play)
    : m_play(std::move(play))
{
}

WindowsNarrationPlayer::~WindowsNarrationPlayer()
{
    if (m_held)
        Silence();
}

void WindowsNarrationPlayer::Play(std::vector<std::uint8_t> waveImage)
{
    auto image = std::make_unique<const std::vector<std::uint8_t>>(std::move(waveImage));
    m_play(image->data(), SoundOutput::PlayFlags);
    // Only now has the new sound replaced the old one, so the old image may go.
    m_held = std::move(image);
}

void WindowsNarrationPlayer::Silence()
{
    m_play(nullptr, 0);
    m_held.reset();
}

const void* WindowsNarrationPlayer::HeldImage() const
{
    return m_held ? m_held->data() : nullptr;
}

} // namespace qv
