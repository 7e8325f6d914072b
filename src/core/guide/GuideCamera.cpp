#include "guide/GuideCamera.h"

#include <algorithm>

namespace qv {

namespace {

// std::clamp asserts lo <= hi; here a source as large as the picture leaves the range 0..0.
double Hold(double value, double low, double high)
{
    return std::max(low, std::min(value, high));
}

} // namespace

double GuideCamera::Ease(double x)
{
    x = Hold(x, 0, 1);
    return x * x * (3 - 2 * x);
}

NormalizedRect GuideCamera::FocusAt(const std::vector<CameraKey>& keys, double t)
{
    if (keys.empty()) {
        return NormalizedRect::Whole();
    }
    if (t <= keys.front().Seconds) {
        return keys.front().Focus;
    }
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t < keys[i].Seconds) {
            const CameraKey& p = keys[i - 1];
            // t > p.Seconds here, so the keys' times differ and the division is safe.
            const double u = (t - p.Seconds) / (keys[i].Seconds - p.Seconds);
            return NormalizedRect::Lerp(p.Focus, keys[i].Focus, Ease(u));
        }
    }
    return keys.back().Focus;
}

int GuideCamera::ShotIndexAt(const std::vector<GuideShot>& shots, double t)
{
    int found = -1;
    for (std::size_t i = 0; i < shots.size(); ++i) {
        if (t >= shots[i].StartSeconds) {
            found = static_cast<int>(i);
        }
    }
    return found;
}

GuideFrame GuideCamera::Frame(
    const NormalizedRect& focus, double imageWidth, double imageHeight, double boxWidth, double boxHeight)
{
    const double aspect = boxWidth / boxHeight;
    const double fw = focus.Width * imageWidth;
    const double fh = focus.Height * imageHeight;
    double sw = fw;
    double sh = fw / aspect;
    if (aspect > fw / fh) {
        sw = fh * aspect;
        sh = fh;
    }
    sw = std::min(imageWidth, sw);
    sh = std::min(imageHeight, sh);
    const double cx = (focus.X + focus.Width / 2) * imageWidth;
    const double cy = (focus.Y + focus.Height / 2) * imageHeight;
    const double left = Hold(cx - sw / 2, 0, imageWidth - sw);
    const double top = Hold(cy - sh / 2, 0, imageHeight - sh);
    const double scale = std::min(boxWidth / sw, boxHeight / sh);
    const double dw = sw * scale;
    const double dh = sh * scale;
    return GuideFrame { QRectF(left, top, sw, sh), QRectF((boxWidth - dw) / 2, (boxHeight - dh) / 2, dw, dh) };
}

} // namespace qv
