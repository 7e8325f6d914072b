#include "interaction/SoftChime.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>

namespace qv {
namespace {

std::uint32_t u32At(const QByteArray& bytes, int offset)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = (value << 8) | static_cast<std::uint8_t>(bytes[offset + i]);
    }
    return value;
}

std::uint16_t u16At(const QByteArray& bytes, int offset)
{
    return static_cast<std::uint16_t>(
        static_cast<std::uint8_t>(bytes[offset]) | (static_cast<std::uint8_t>(bytes[offset + 1]) << 8));
}

std::int16_t sampleAt(const QByteArray& image, int index)
{
    return static_cast<std::int16_t>(u16At(image, SoftChime::HeaderSize + 2 * index));
}

class SoftChimeImage : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_image = new QByteArray(SoftChime::CreateWave()); }
    static void TearDownTestSuite()
    {
        delete s_image;
        s_image = nullptr;
    }
    static const QByteArray& image() { return *s_image; }

private:
    static QByteArray* s_image;
};

QByteArray* SoftChimeImage::s_image = nullptr;

TEST_F(SoftChimeImage, HasTheExactLengthAndHeader)
{
    ASSERT_EQ(image().size(), 176444);
    EXPECT_EQ(std::memcmp(image().constData(), "RIFF", 4), 0);
    EXPECT_EQ(u32At(image(), 4), 176436u);
    EXPECT_EQ(std::memcmp(image().constData() + 8, "WAVEfmt ", 8), 0);
    EXPECT_EQ(u32At(image(), 16), 16u);
    EXPECT_EQ(u16At(image(), 20), 1u);
    EXPECT_EQ(u16At(image(), 22), 1u);
    EXPECT_EQ(u32At(image(), 24), 44100u);
    EXPECT_EQ(u32At(image(), 28), 88200u);
    EXPECT_EQ(u16At(image(), 32), 2u);
    EXPECT_EQ(u16At(image(), 34), 16u);
    EXPECT_EQ(std::memcmp(image().constData() + 36, "data", 4), 0);
    EXPECT_EQ(u32At(image(), 40), 176400u);
}

TEST_F(SoftChimeImage, HeaderIsTheFirstBytesOfTheImage)
{
    QByteArray header;
    SoftChime::WriteHeader(header, SoftChime::SampleCount);
    ASSERT_EQ(header.size(), SoftChime::HeaderSize);
    EXPECT_EQ(header, image().left(SoftChime::HeaderSize));
}

TEST(SoftChime, HeaderSizesFollowTheSampleCount)
{
    QByteArray header;
    SoftChime::WriteHeader(header, 10);
    ASSERT_EQ(header.size(), SoftChime::HeaderSize);
    EXPECT_EQ(u32At(header, 4), 56u);
    EXPECT_EQ(u32At(header, 40), 20u);
}

TEST_F(SoftChimeImage, KnownSamples)
{
    struct Case {
        int index;
        std::int16_t value;
    };
    const Case cases[] = {
        { 0, 0 },
        { 6615, -6233 }, // end of the first tone's attack
        { 9702, 5759 }, // the second tone enters
        { 44100, 1564 },
        { 16171, -10956 }, // the loudest sample
        { 88199, 0 },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sampleAt(image(), c.index), c.value) << "sample " << c.index;
    }
}

TEST_F(SoftChimeImage, PeaksAtAThirdOfFullScaleWithoutClipping)
{
    int peak = 0;
    for (int i = 0; i < static_cast<int>(SoftChime::SampleCount); ++i) {
        peak = std::max(peak, std::abs(static_cast<int>(sampleAt(image(), i))));
    }
    EXPECT_EQ(peak, 10956);
}

TEST_F(SoftChimeImage, IsTheSameAtEveryCall)
{
    EXPECT_EQ(SoftChime::CreateWave(), image());
}

TEST(SoftChime, EnvelopeRisesOverTheAttackThenDecays)
{
    EXPECT_DOUBLE_EQ(SoftChime::Envelope(0.0), 0.0);
    EXPECT_DOUBLE_EQ(SoftChime::Envelope(0.075), 0.5);
    EXPECT_DOUBLE_EQ(SoftChime::Envelope(0.15), 1.0);
    EXPECT_DOUBLE_EQ(SoftChime::Envelope(0.15 + 0.55), std::exp(-1.0));
}

TEST(SoftChime, FadeOutCoversTheLastThreeTenths)
{
    struct Case {
        double t;
        double expected;
    };
    const Case cases[] = { { 0.0, 1.0 }, { 1.7, 1.0 }, { 1.85, 0.5 }, { 2.0, 0.0 }, { 2.5, 0.0 } };
    for (const auto& c : cases) {
        EXPECT_NEAR(SoftChime::FadeOut(c.t), c.expected, 1e-12) << "t = " << c.t;
    }
}

TEST(SoftChime, SecondToneIsSilentBeforeItEnters)
{
    // Before 0.22 s only the first tone sounds.
    const double t = 0.2;
    const double firstOnly = std::sin(6.283185307179586 * 392.0 * t) * 0.2 * SoftChime::Envelope(t);
    EXPECT_DOUBLE_EQ(SoftChime::SampleAt(t), firstOnly);
}

} // namespace
} // namespace qv
