#include "guide/NormalizedRect.h"

namespace qv {

NormalizedRect NormalizedRect::Lerp(const NormalizedRect& a, const NormalizedRect& b, double t)
{
    return { a.X + (b.X - a.X) * t, a.Y + (b.Y - a.Y) * t, a.Width + (b.Width - a.Width) * t,
        a.Height + (b.Height - a.Height) * t };
}

} // namespace qv
