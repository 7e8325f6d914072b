#pragma once

#include <QByteArray>

namespace qv {

// The length of a RIFF/WAVE recording from the bytes of the whole file.
class WavDuration {
public:
    WavDuration() = delete;

    // The data chunk's length (only the bytes present count) divided by the format chunk's average
    // bytes per second; 0 when the bytes are no WAVE image, the rate is not positive or comes after
    // the data, or there is no data chunk.
    static double Seconds(const QByteArray& bytes);
};

} // namespace qv
