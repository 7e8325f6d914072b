#include "services/GuideNarration.h"

#include "app/viewmodels/GuiApp.h"
#include "app/viewmodels/LogCapture.h"
#include "common/ResourceBytes.h"
#include "guide/GuideCatalog.h"
#include "guide/WavDuration.h"
#include "interaction/INarrationPlayer.h"

#include <QFile>
#include <QResource>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qv {
namespace {

class RecordingPlayer final : public INarrationPlayer {
public:
    void Play(const QByteArray& waveImage) override { Played.append(waveImage); }
    void Silence() override { ++Silenced; }

    QList<QByteArray> Played;
    int Silenced = 0;
};

TEST(GuideNarrationTest, EverySlideHasABuiltInRecordingOfSomeSeconds)
{
    RecordingPlayer player;
    GuideNarration narration(player);
    test::LogCapture log;
    for (const GuideSlide& slide : GuideCatalog::Slides()) {
        const double seconds = narration.DurationSeconds(slide.Narration);
        EXPECT_GT(seconds, 1.5) << slide.Narration.toStdString();
        EXPECT_LT(seconds, 15.0) << slide.Narration.toStdString();
        // 16-bit PCM: the format chunk's tag is 1 and its sample size 16.
        const QByteArray bytes = narration.Load(slide.Narration);
        ASSERT_GE(bytes.size(), 36);
        EXPECT_EQ(1, bytes[20]);
        EXPECT_EQ(16, bytes[34]);
    }
    EXPECT_TRUE(log.errors().isEmpty()) << log.text().toStdString();
}

TEST(GuideNarrationTest, ABuiltInRecordingIsUsedWhereItLiesAndPlaysItsBytes)
{
    RecordingPlayer player;
    GuideNarration narration(player);
    const QString name = GuideCatalog::Slides().front().Narration;
    const QString path = QString::fromLatin1(GuideNarration::kFolder) + name;
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray expected = file.readAll();

    const QResource resource(path);
    ASSERT_EQ(resource.compressionAlgorithm(), QResource::NoCompression) << "recordings are stored as they are";
    const QByteArray bytes = narration.Load(name);
    EXPECT_EQ(bytes.constData(), reinterpret_cast<const char*>(resource.data())) << "no copy is made";
    EXPECT_EQ(bytes, expected);
    narration.Play(name);
    ASSERT_EQ(player.Played.size(), 1);
    EXPECT_EQ(player.Played.first(), expected);

    EXPECT_TRUE(
        ResourceBytes::InPlace(QString::fromLatin1(GuideNarration::kFolder) + QStringLiteral("none.wav")).isNull());
}

// A folder of recordings that the test can change behind the service's back.
class GuideNarrationFolderTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    void Write(const char* name, const QByteArray& bytes)
    {
        QFile file(m_dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QString Folder() const { return m_dir.path() + QLatin1Char('/'); }

    static QByteArray Recording()
    {
        QFile file(QStringLiteral(":/Quintavel/assets/guide/g3.wav"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    QTemporaryDir m_dir;
    RecordingPlayer m_player;
    test::LogCapture m_log;
};

TEST_F(GuideNarrationFolderTest, ReadsEachRecordingOnceAndPlaysItsBytes)
{
    const QByteArray recording = Recording();
    Write("g3.wav", recording);
    GuideNarration narration(m_player, Folder());

    const double seconds = narration.DurationSeconds(QStringLiteral("g3.wav"));
    EXPECT_DOUBLE_EQ(WavDuration::Seconds(recording), seconds);
    // Gone from the folder, still known: it was read once and kept.
    ASSERT_TRUE(QFile::remove(m_dir.filePath(QStringLiteral("g3.wav"))));
    EXPECT_DOUBLE_EQ(seconds, narration.DurationSeconds(QStringLiteral("g3.wav")));
    narration.Play(QStringLiteral("g3.wav"));
    ASSERT_EQ(1, m_player.Played.size());
    EXPECT_EQ(recording, m_player.Played[0]);

    narration.Silence();
    EXPECT_EQ(1, m_player.Silenced);
    EXPECT_TRUE(m_log.errors().isEmpty());
}

TEST_F(GuideNarrationFolderTest, AMissingRecordingCostsOneErrorLineAndPlaysNothing)
{
    GuideNarration narration(m_player, Folder());

    EXPECT_EQ(0.0, narration.DurationSeconds(QStringLiteral("g99.wav")));
    narration.Play(QStringLiteral("g99.wav"));
    EXPECT_EQ(0.0, narration.DurationSeconds(QStringLiteral("g99.wav")));
    // Appearing later changes nothing: the failure is remembered for the run.
    Write("g99.wav", Recording());
    narration.Play(QStringLiteral("g99.wav"));

    EXPECT_TRUE(m_player.Played.isEmpty());
    const QStringList errors = m_log.errors();
    ASSERT_EQ(1, errors.size());
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("guide narration: reading g99.wav failed: ")))
        << errors[0].toStdString();
}

TEST_F(GuideNarrationFolderTest, ABrokenRecordingMeasuresNothingButIsStillHandedOn)
{
    Write("g1.wav", QByteArray("RIFF\x04\0\0\0WAVEjunk", 16));
    GuideNarration narration(m_player, Folder());

    EXPECT_EQ(0.0, narration.DurationSeconds(QStringLiteral("g1.wav")));
    narration.Play(QStringLiteral("g1.wav"));
    EXPECT_EQ(1, m_player.Played.size());
    EXPECT_TRUE(m_log.errors().isEmpty());
}

} // namespace
} // namespace qv
