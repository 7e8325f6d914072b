#include "WindowsNarrationPlayer.h"
#include "WindowsNotificationSound.h"

#include <cstring>
#include <gtest/gtest.h>
#include <vector>

using namespace qv;

namespace {

struct PlayCall {
    const void* Image;
    std::uint32_t Flags;
    const void* HeldDuringCall;
};

// A mono 16-bit PCM wave image of the given number of silent samples.
std::vector<std::uint8_t> SilentWave(std::uint32_t samples)
{
    std::vector<std::uint8_t> image(44 + samples * 2, 0);
    const auto put32 = [&](std::size_t at, std::uint32_t v) { std::memcpy(&image[at], &v, 4); };
    const auto put16 = [&](std::size_t at, std::uint16_t v) { std::memcpy(&image[at], &v, 2); };
    std::memcpy(&image[0], "RIFF", 4);
    put32(4, static_cast<std::uint32_t>(image.size() - 8));
    std::memcpy(&image[8], "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1);
    put16(22, 1);
    put32(24, 44100);
    put32(28, 88200);
    put16(32, 2);
    put16(34, 16);
    std::memcpy(&image[36], "data", 4);
    put32(40, samples * 2);
    return image;
}

} // namespace

TEST(WindowsNarrationPlayer, ReleasesAnImageOnlyAfterTheNextSoundReplacedIt)
{
    std::vector<PlayCall> calls;
    WindowsNarrationPlayer* self = nullptr;
    WindowsNarrationPlayer player([&](const void* image, std::uint32_t flags) {
        calls.push_back({ image, flags, self->HeldImage() });
    });
    self = &player;

    player.Play({ 1, 2, 3 });
    const void* first = player.HeldImage();
    ASSERT_NE(first, nullptr);
    player.Play({ 4, 5, 6 });
    const void* second = player.HeldImage();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].Image, first);
    EXPECT_EQ(calls[0].Flags, 7u);
    EXPECT_EQ(calls[1].Image, second);
    EXPECT_EQ(calls[1].Flags, 7u);
    EXPECT_EQ(calls[1].HeldDuringCall, first); // the first image was still held while the second started
    EXPECT_EQ(static_cast<const std::uint8_t*>(second)[0], 4);

    player.Silence();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[2].Image, nullptr);
    EXPECT_EQ(calls[2].Flags, 0u);
    EXPECT_EQ(calls[2].HeldDuringCall, second); // stopped before it was released
    EXPECT_EQ(player.HeldImage(), nullptr);

    player.Silence(); // nothing playing: no error
    EXPECT_EQ(calls.size(), 4u);
}

TEST(WindowsNarrationPlayer, DestructionStopsAHeldRecording)
{
    std::vector<PlayCall> calls;
    const auto record = [&](const void* image, std::uint32_t flags) { calls.push_back({ image, flags, nullptr }); };
    {
        WindowsNarrationPlayer idle(record);
    }
    EXPECT_TRUE(calls.empty());
    {
        WindowsNarrationPlayer playing(record);
        playing.Play({ 1 });
    }
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].Image, nullptr);
    EXPECT_EQ(calls[1].Flags, 0u);
}

TEST(WindowsNotificationSound, PlaysTheSameFixedImageEachTime)
{
    std::vector<PlayCall> calls;
    {
        WindowsNotificationSound chime(SilentWave(10), [&](const void* image, std::uint32_t flags) {
            calls.push_back({ image, flags, nullptr });
        });
        chime.Play();
        chime.Play();
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[0].Image, chime.Image());
        EXPECT_EQ(calls[1].Image, chime.Image());
        EXPECT_EQ(calls[0].Flags, 7u);
    }
    ASSERT_EQ(calls.size(), 3u); // stopped before its image goes
    EXPECT_EQ(calls[2].Image, nullptr);
}

TEST(SoundOutput, RealPlaybackFailsSoft)
{
    // Whether Wine has an audio device or not, none of these may throw or crash.
    WindowsNarrationPlayer player;
    player.Play(SilentWave(441));
    player.Play({ 'n', 'o', 't', ' ', 'a', ' ', 'w', 'a', 'v', 'e' });
    player.Play({});
    player.Silence();
    player.Silence();
    WindowsNotificationSound chime(SilentWave(441));
    chime.Play();
    player.Play(SilentWave(441)); // cuts the chime short
    player.Silence();
    SUCCEED();
}
