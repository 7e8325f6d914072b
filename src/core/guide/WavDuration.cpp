#include "guide/WavDuration.h"

#include <QtEndian>
#include <algorithm>
#include <cstdint>
#include <limits>

namespace qv {

namespace {

std::int32_t Int32At(const QByteArray& bytes, qint64 position)
{
    return qFromLittleEndian<std::int32_t>(bytes.constData() + position);
}

bool IdAt(const QByteArray& bytes, qint64 position, const char (&id)[5])
{
    return std::equal(id, id + 4, bytes.constData() + position);
}

} // namespace

double WavDuration::Seconds(const QByteArray& bytes)
{
    const qint64 length = bytes.size();
    if (length < 12 || !IdAt(bytes, 0, "RIFF") || !IdAt(bytes, 8, "WAVE")) {
        return 0;
    }
    std::int32_t byteRate = 0;
    qint64 position = 12;
    // Positions are 64-bit: a chunk size near 2^31 carries the walk past the end instead of wrapping.
    while (position + 8 <= length) {
        std::int32_t size = Int32At(bytes, position + 4);
        if (size < 0) {
            size = std::numeric_limits<std::int32_t>::max();
        }
        if (IdAt(bytes, position, "fmt ") && position + 20 <= length) {
            byteRate = Int32At(bytes, position + 16);
        } else if (IdAt(bytes, position, "data")) {
            if (byteRate <= 0) {
                return 0;
            }
            const qint64 present = std::min<qint64>(size, length - position - 8);
            return static_cast<double>(present) / byteRate;
        }
        position += 8 + static_cast<qint64>(size) + (size & 1);
    }
    return 0;
}

} // namespace qv
