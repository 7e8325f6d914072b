#include "WindowsChimeAdapter.h"

#include "interaction/SoftChime.h"

namespace qv {

WindowsChimeAdapter::WindowsChimeAdapter()
    : m_sound(CreatePinnedWave())
{
}

void WindowsChimeAdapter::Play()
{
    m_sound.Play();
}

std::vector<std::uint8_t> WindowsChimeAdapter::CreatePinnedWave()
{
    const QByteArray wave = SoftChime::CreateWave();
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(wave.constData());
    return std::vector<std::uint8_t>(bytes, bytes + wave.size());
}

} // namespace qv
