#pragma once

#include "interaction/INotificationSound.h"

#include <QByteArray>

namespace qv {

class WavePlayer;

// The soft chime through the process's one wave player; the image is made once, when first played.
// UI thread only.
class LinuxNotificationSound final : public INotificationSound {
public:
    explicit LinuxNotificationSound(WavePlayer& player);

    void Play() override;

private:
    WavePlayer& m_player;
    QByteArray m_chime; // empty until first played
};

} // namespace qv
