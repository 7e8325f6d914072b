#pragma once

namespace qv {

// A rectangle over a picture in fractions of the picture's width and height: (0, 0, 1, 1) is the whole
// picture. Values may reach past 0..1; whoever draws keeps the drawn part inside the picture.
struct NormalizedRect {
    double X = 0;
    double Y = 0;
    double Width = 1;
    double Height = 1;

    bool operator==(const NormalizedRect&) const = default;

    // The whole picture.
    static constexpr NormalizedRect Whole() { return { 0, 0, 1, 1 }; }
    // Each member a + (b − a) × t; t is not held to 0..1.
    static NormalizedRect Lerp(const NormalizedRect& a, const NormalizedRect& b, double t);
};

} // namespace qv
