#include "linux/WavePlayer.h"

#include "interaction/SoftChime.h"
#include "linux/LinuxNarrationPlayer.h"
#include "linux/LinuxNotificationSound.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QMediaDevices>
#include <gtest/gtest.h>

using namespace qv;

namespace {

class WavePlayerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "platform_desktop_tests";
        static char* argv[] = { name, nullptr };
        if (QCoreApplication::instance() == nullptr) {
            s_app = new QCoreApplication(argc, argv);
        }
    }
    static void TearDownTestSuite()
    {
        delete s_app;
        s_app = nullptr;
    }

    static QCoreApplication* s_app;
};

QCoreApplication* WavePlayerTest::s_app = nullptr;

TEST_F(WavePlayerTest, ReadsTheChimeImage)
{
    const std::optional<WavePlayer::Wave> wave = WavePlayer::Parse(SoftChime::CreateWave());
    ASSERT_TRUE(wave.has_value());
    EXPECT_EQ(
        wave->Format, (WaveFormat { .Channels = 1, .SampleRate = 44100, .SampleFormat = WaveFormat::Sample::Int16 }));
    EXPECT_EQ(wave->Samples.size(), qsizetype { SoftChime::SampleCount } * 2);
}

TEST_F(WavePlayerTest, RejectsWhatIsNoPlayableWaveImage)
{
    QByteArray adpcm = SoftChime::CreateWave();
    adpcm[20] = 2; // encoding 2: not PCM
    QByteArray noData = SoftChime::CreateWave().left(36);
    for (const QByteArray& image :
        { QByteArray(), QByteArray("RIFF\0\0\0\0WAVE", 12), QByteArray("not a wave file"), adpcm, noData }) {
        EXPECT_EQ(WavePlayer::Parse(image), std::nullopt);
    }
}

TEST_F(WavePlayerTest, FailsSoftWithoutAnAudioOutput)
{
    WavePlayer player(QStringLiteral(QV_SOUND_MODULE));
    LinuxNotificationSound chime(player);
    LinuxNarrationPlayer narration(player);
    narration.Silence(); // nothing playing: no error
    chime.Play();
    narration.Play(SoftChime::CreateWave());
    narration.Play(QByteArray("broken"));
    EXPECT_FALSE(player.IsStarted()); // a broken image stops what played and plays nothing
    if (QMediaDevices::defaultAudioOutput().isNull()) {
        chime.Play();
        EXPECT_FALSE(player.IsStarted());
    }
    narration.Silence();
    EXPECT_FALSE(player.IsStarted());
}

TEST_F(WavePlayerTest, PlaysNothingWithoutTheSoundModule)
{
    WavePlayer player(QStringLiteral("/nonexistent/libquintavel_sound.so"));
    LinuxNotificationSound chime(player);
    for (int i = 0; i < 2; ++i) { // the module is looked for once; later sounds stay silent too
        chime.Play();
        EXPECT_FALSE(player.IsStarted());
    }
    player.Stop();
    EXPECT_FALSE(player.IsStarted());
}

} // namespace
