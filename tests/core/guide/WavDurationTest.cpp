#include "guide/WavDuration.h"

#include "interaction/SoftChime.h"

#include <QtEndian>
#include <cstdint>
#include <gtest/gtest.h>

namespace qv {
namespace {

QByteArray Chunk(const char* id, std::int32_t declared, int present)
{
    QByteArray chunk(id, 4);
    char size[4];
    qToLittleEndian(declared, size);
    chunk.append(size, 4);
    chunk.append(QByteArray(present, '\0'));
    return chunk;
}

QByteArray Fmt(std::int32_t byteRate)
{
    QByteArray chunk = Chunk("fmt ", 16, 16);
    qToLittleEndian(byteRate, chunk.data() + 16);
    return chunk;
}

QByteArray Wave(const QByteArray& chunks)
{
    QByteArray wave("RIFF\0\0\0\0WAVE", 12);
    qToLittleEndian(static_cast<std::int32_t>(4 + chunks.size()), wave.data() + 4);
    return wave + chunks;
}

TEST(WavDurationTest, MeasuresTheDataChunk)
{
    const struct {
        const char* what;
        QByteArray bytes;
        double expected;
    } cases[] = {
        { "44.1 kHz mono 16-bit, 176,400 bytes", Wave(Fmt(88200) + Chunk("data", 176400, 176400)), 2.0 },
        { "declared longer than present", Wave(Fmt(1000) + Chunk("data", 5000, 500)), 0.5 },
        { "negative size counts as the largest", Wave(Fmt(1000) + Chunk("data", -1, 250)), 0.25 },
        { "odd chunk skipped with its pad byte", Wave(Chunk("LIST", 3, 4) + Fmt(100) + Chunk("data", 50, 50)), 0.5 },
        { "empty", QByteArray(), 0 },
        { "eleven bytes", QByteArray("RIFF\0\0\0\0WAV", 11), 0 },
        { "not RIFF", QByteArray("RIFX").append(Wave(Fmt(100) + Chunk("data", 50, 50)).mid(4)), 0 },
        { "not WAVE", QByteArray(Wave(Fmt(100) + Chunk("data", 50, 50))).replace(8, 4, "AVI "), 0 },
        { "data before fmt", Wave(Chunk("data", 50, 50) + Fmt(100)), 0 },
        { "no data chunk", Wave(Fmt(100)), 0 },
        { "zero rate", Wave(Fmt(0) + Chunk("data", 50, 50)), 0 },
        { "fmt cut short", Wave(Fmt(100).left(10)), 0 },
        { "huge chunk ends the walk", Wave(Fmt(100) + Chunk("junk", 0x7FFFFFF0, 4) + Chunk("data", 50, 50)), 0 },
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(c.expected, WavDuration::Seconds(c.bytes)) << c.what;
    }
}

TEST(WavDurationTest, MeasuresARealRecordingAndEveryCutOfIt)
{
    const QByteArray chime = SoftChime::CreateWave();
    const double seconds = WavDuration::Seconds(chime);
    EXPECT_GT(seconds, 0.05);
    EXPECT_LT(seconds, 5.0);
    // Any truncation is measured without reading past the end and never grows.
    for (qsizetype n = 0; n <= chime.size(); n += 7) {
        const double cut = WavDuration::Seconds(chime.left(n));
        EXPECT_GE(cut, 0.0) << n;
        EXPECT_LE(cut, seconds) << n;
    }
}

} // namespace
} // namespace qv
