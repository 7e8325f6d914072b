#include "guide/GuideCamera.h"

#include "guide/GuideCatalog.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

void ExpectRect(const NormalizedRect& expected, const NormalizedRect& actual)
{
    EXPECT_NEAR(expected.X, actual.X, 1e-9);
    EXPECT_NEAR(expected.Y, actual.Y, 1e-9);
    EXPECT_NEAR(expected.Width, actual.Width, 1e-9);
    EXPECT_NEAR(expected.Height, actual.Height, 1e-9);
}

void ExpectRect(const QRectF& expected, const QRectF& actual)
{
    EXPECT_NEAR(expected.x(), actual.x(), 1e-6);
    EXPECT_NEAR(expected.y(), actual.y(), 1e-6);
    EXPECT_NEAR(expected.width(), actual.width(), 1e-6);
    EXPECT_NEAR(expected.height(), actual.height(), 1e-6);
}

TEST(GuideCatalogTest, ThirteenSlidesNameTheirRecordingsAndPictures)
{
    const std::vector<GuideSlide>& slides = GuideCatalog::Slides();
    ASSERT_EQ(13U, slides.size());
    EXPECT_EQ(&slides, &GuideCatalog::Slides());
    const char* const narration[] = { "g0.wav", "g1.wav", "g6.wav", "g2.wav", "g3.wav", "g4.wav", "g5.wav", "g7.wav",
        "g8.wav", "g9.wav", "g10.wav", "g11.wav", "g12.wav" };
    for (std::size_t i = 0; i < slides.size(); ++i) {
        EXPECT_EQ(QLatin1String(narration[i]), slides[i].Narration) << i;
        const bool shots = i != 0 && i != 12;
        EXPECT_EQ(shots, !slides[i].Shots.empty()) << i;
        for (const GuideShot& shot : slides[i].Shots) {
            EXPECT_FALSE(shot.Camera.empty()) << i;
        }
    }
    EXPECT_EQ(GuideSlideKind::Intro, slides[0].Kind);
    EXPECT_EQ(GuideSlideKind::Promise, slides[12].Kind);
    EXPECT_EQ(QStringLiteral("Full screen until time's up. Snoozes are limited."), slides[6].Subtitle);
    EXPECT_EQ(QStringLiteral("100% free \u00B7 Offline \u00B7 0 tracking \u00B7 No ads"), slides[12].Subtitle);

    // Slide 5: a rectangle given as fractions, then a held picture.
    ASSERT_EQ(2U, slides[5].Shots.size());
    EXPECT_EQ((NormalizedRect { 0.03, 0.5, 0.94, 0.34 }), slides[5].Shots[0].Camera.back().Focus);
    EXPECT_EQ((GuideShot { QStringLiteral("nudge.png"), 1.9, { CameraKey { 1.9, NormalizedRect::Whole() } } }),
        slides[5].Shots[1]);
}

TEST(GuideCatalogTest, WindowRectanglesAreFractionsOfTheReferenceCapture)
{
    ExpectRect({ 426.0 / 1956, 76.0 / 1401, 1500.0 / 1956, 1090.0 / 1401 }, GuideCatalog::PageArea());
    EXPECT_NEAR(0.2178, GuideCatalog::PageArea().X, 1e-4);
    EXPECT_NEAR(0.7780, GuideCatalog::PageArea().Height, 1e-4);
    // Slide 4's rectangle reaches past the picture's bottom.
    const NormalizedRect rules = GuideCatalog::Slides()[4].Shots[0].Camera.back().Focus;
    EXPECT_NEAR(1.0107, rules.Y + rules.Height, 1e-4);

    const GuideShot settled = GuideCatalog::Settled(QStringLiteral("a.jpg"), 2.4, GuideCatalog::PageArea());
    ASSERT_EQ(2U, settled.Camera.size());
    EXPECT_EQ((CameraKey { 2.4, NormalizedRect::Whole() }), settled.Camera[0]);
    EXPECT_DOUBLE_EQ(3.3, settled.Camera[1].Seconds);
    EXPECT_EQ(2.4, settled.StartSeconds);
}

TEST(GuideCameraTest, EaseIsAHeldSmoothstep)
{
    const struct {
        double x, expected;
    } cases[] = { { -0.5, 0 }, { 0, 0 }, { 0.25, 0.15625 }, { 0.5, 0.5 }, { 1, 1 }, { 2, 1 } };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(c.expected, GuideCamera::Ease(c.x)) << c.x;
    }
}

TEST(GuideCameraTest, FocusFollowsTheKeys)
{
    EXPECT_EQ(NormalizedRect::Whole(), GuideCamera::FocusAt({}, 3));

    const NormalizedRect r { 0.2, 0.1, 0.5, 0.4 };
    for (double t : { -1.0, 0.0, 5.0 }) {
        EXPECT_EQ(r, GuideCamera::FocusAt({ CameraKey { 1, r } }, t)) << t;
    }

    const std::vector<CameraKey> keys = GuideCatalog::Settled(QStringLiteral("x"), 0, r).Camera;
    EXPECT_EQ(NormalizedRect::Whole(), GuideCamera::FocusAt(keys, 0));
    ExpectRect(NormalizedRect::Lerp(NormalizedRect::Whole(), r, 0.5), GuideCamera::FocusAt(keys, 0.45));
    EXPECT_EQ(r, GuideCamera::FocusAt(keys, 0.9));
    EXPECT_EQ(r, GuideCamera::FocusAt(keys, 7));

    // Two keys at one time divide by nothing: the later key holds from that time on.
    const NormalizedRect q { 0.5, 0.5, 0.1, 0.1 };
    const std::vector<CameraKey> same { { 1, r }, { 1, q }, { 2, r } };
    EXPECT_EQ(r, GuideCamera::FocusAt(same, 1));
    ExpectRect(NormalizedRect::Lerp(q, r, 0.5), GuideCamera::FocusAt(same, 1.5));
}

TEST(GuideCameraTest, ShotIndexIsTheLastStartedShot)
{
    const std::vector<GuideShot>& shots = GuideCatalog::Slides()[1].Shots;
    const struct {
        double t;
        int expected;
    } cases[] = { { -0.1, -1 }, { 0, 0 }, { 1.8999, 0 }, { 1.9, 1 }, { 30, 1 } };
    for (const auto& c : cases) {
        EXPECT_EQ(c.expected, GuideCamera::ShotIndexAt(shots, c.t)) << c.t;
    }
    EXPECT_EQ(-1, GuideCamera::ShotIndexAt({}, 0));
}

TEST(GuideCameraTest, FrameFitsTheFocusIntoTheBox)
{
    // The whole frame of a wider picture: cut to the picture, letterboxed.
    GuideFrame frame = GuideCamera::Frame(NormalizedRect::Whole(), 2000, 1000, 1600, 900);
    ExpectRect(QRectF(0, 0, 2000, 1000), frame.Source);
    ExpectRect(QRectF(0, 50, 1600, 800), frame.Destination);

    // A small focus wider than the box is heightened to the box's aspect around its centre.
    frame = GuideCamera::Frame({ 0.4, 0.4, 0.1, 0.1 }, 2000, 1000, 1600, 900);
    ExpectRect(QRectF(800, 393.75, 200, 112.5), frame.Source);
    ExpectRect(QRectF(0, 0, 1600, 900), frame.Destination);

    // A focus reaching past the bottom (slide 4's): the source ends at the picture's bottom edge.
    const NormalizedRect rules = GuideCatalog::Slides()[4].Shots[0].Camera.back().Focus;
    frame = GuideCamera::Frame(rules, 1956, 1401, 1000, 562.5);
    EXPECT_NEAR(1401, frame.Source.bottom(), 1e-6);
    EXPECT_GE(frame.Source.top(), 0);
    EXPECT_LE(frame.Source.right(), 1956 + 1e-6);

    // A focus left of the picture is moved inside it.
    frame = GuideCamera::Frame({ -0.2, 0, 0.3, 0.3 }, 1000, 1000, 100, 100);
    ExpectRect(QRectF(0, 0, 300, 300), frame.Source);
}

} // namespace
} // namespace qv
