#include "guide/GuideCatalog.h"

namespace qv {

namespace {

GuideSlide Slide(GuideSlideKind kind, const char* title, const char* subtitle, const char* narration,
    std::vector<GuideShot> shots = {})
{
    return GuideSlide { .Kind = kind,
        .Title = QString::fromUtf8(title),
        .Subtitle = QString::fromUtf8(subtitle),
        .Narration = QString::fromLatin1(narration),
        .Shots = std::move(shots) };
}

GuideSlide Shots(const char* title, const char* subtitle, const char* narration, std::vector<GuideShot> shots)
{
    return Slide(GuideSlideKind::Shots, title, subtitle, narration, std::move(shots));
}

std::vector<GuideSlide> Build()
{
    using C = GuideCatalog;
    const auto settled = [](const char* image, double t, const NormalizedRect& focus) {
        return C::Settled(QString::fromLatin1(image), t, focus);
    };
    const NormalizedRect page = C::PageArea();
    std::vector<GuideSlide> slides;
    slides.push_back(Slide(GuideSlideKind::Intro, "Getting Started", "Intro to various features", "g0.wav"));
    slides.push_back(Shots("See your usage", "Every app and site, today and in history.", "g1.wav",
        { settled("usage.jpg", 0, C::Window(450, 90, 1450, 1000)), settled("history.jpg", 1.9, page) }));
    slides.push_back(Shots(
        "Time limits", "A forced break after long, unbroken use.", "g6.wav", { settled("continuous.jpg", 0, page) }));
    slides.push_back(
        Shots("Quick setup", "Ready-made rules. One click each.", "g2.wav", { settled("recipes.jpg", 0, page) }));
    slides.push_back(Shots("Apps and websites", "Group them. Each group gets its own limits.", "g3.wav",
        { settled("rules.jpg", 0, C::Window(460, 200, 1450, 1230)) }));
    slides.push_back(Shots("Warn first", "A nudge or a full-screen warning.", "g4.wav",
        { settled("limit.jpg", 0, NormalizedRect { 0.03, 0.5, 0.94, 0.34 }),
            C::Held(QStringLiteral("nudge.png"), 1.9) }));
    slides.push_back(Shots("Then block", "Full screen until time's up. Snoozes are limited.", "g5.wav",
        { C::Held(QStringLiteral("pause.jpg"), 0) }));
    slides.push_back(Shots(
        "Alarms", "Start a block at a set time. Perfect for bedtime.", "g7.wav", { settled("alarms.jpg", 0, page) }));
    slides.push_back(Shots("Manual block", "A wall right now, for as long as you pick.", "g8.wav",
        { settled("manualblock.jpg", 0, page) }));
    slides.push_back(Shots("Your block screen", "Pictures, quotes, goals and a to-do list.", "g9.wav",
        { settled("images.jpg", 0, page), settled("goals.jpg", 2.4, page) }));
    slides.push_back(Shots("Exclusions", "Meetings stay safe. Zoom and Teams are never blocked.", "g10.wav",
        { settled("exclusions.jpg", 0, page) }));
    slides.push_back(Shots("Hard to undo", "Loosening a rule means waiting, then typing a sentence.", "g11.wav",
        { settled("settings.jpg", 0, page) }));
    slides.push_back(Slide(GuideSlideKind::Promise, "Free. Private.",
        "100% free \u00B7 Offline \u00B7 0 tracking \u00B7 No ads", "g12.wav"));
    return slides;
}

} // namespace

const std::vector<GuideSlide>& GuideCatalog::Slides()
{
    static const std::vector<GuideSlide> slides = Build();
    return slides;
}

NormalizedRect GuideCatalog::PageArea()
{
    return Window(440, 90, 1500, 1090);
}

NormalizedRect GuideCatalog::Window(double x, double y, double w, double h)
{
    return { (x - kCaptureInset) / kCaptureWidth, (y - kCaptureInset) / kCaptureHeight, w / kCaptureWidth,
        h / kCaptureHeight };
}

GuideShot GuideCatalog::Settled(const QString& image, double t, const NormalizedRect& focus)
{
    return GuideShot { .Image = image,
        .StartSeconds = t,
        .Camera = { CameraKey { t, NormalizedRect::Whole() }, CameraKey { t + kSettleSeconds, focus } } };
}

GuideShot GuideCatalog::Held(const QString& image, double t)
{
    return GuideShot { .Image = image, .StartSeconds = t, .Camera = { CameraKey { t, NormalizedRect::Whole() } } };
}

} // namespace qv
