#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>

namespace qv {

// An app and title known by their text buffers (address and length). The rows of one read of the event
// store share one buffer per distinct text, so a key made of buffers tells the pairs of a read apart
// without hashing their texts. Two keys made of texts that are alive at the same time are equal only
// when the texts are; a key must not outlive the texts it was made of.
struct TextPairKey {
    const QChar* App = nullptr;
    qsizetype AppSize = 0;
    const QChar* Title = nullptr;
    qsizetype TitleSize = 0;

    bool operator==(const TextPairKey&) const = default;

    static TextPairKey Of(const QString& app, const QString& title)
    {
        return TextPairKey {
            .App = app.constData(), .AppSize = app.size(), .Title = title.constData(), .TitleSize = title.size()
        };
    }

    struct Hash {
        std::size_t operator()(const TextPairKey& key) const noexcept
        {
            const auto mix = [](std::size_t seed, std::size_t value) {
                return (seed ^ value) * 0x9E3779B97F4A7C15ULL + (seed >> 29);
            };
            std::size_t seed = mix(0, reinterpret_cast<std::uintptr_t>(key.App));
            seed = mix(seed, static_cast<std::size_t>(key.AppSize));
            seed = mix(seed, reinterpret_cast<std::uintptr_t>(key.Title));
            return mix(seed, static_cast<std::size_t>(key.TitleSize));
        }
    };
};

} // namespace qv
