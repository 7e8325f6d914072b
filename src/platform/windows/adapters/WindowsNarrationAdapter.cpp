#include "WindowsNarrationAdapter.h"

namespace qv {

void WindowsNarrationAdapter::Play(const QByteArray& waveImage)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(waveImage.constData());
    m_player.Play(std::vector<std::uint8_t>(bytes, bytes + waveImage.size()));
}

void WindowsNarrationAdapter::Silence()
{
    m_player.Silence();
}

} // namespace qv
