#include "Render/Animation/Anim2DModelSegmentFrame.h"

#include "Core/Assert.h"
#include "Core/Math/MathUtils.h"

#include <algorithm>
#include <cstdint>

namespace
{
// to, moved by a whole turn when that brings it closer to from than half a turn.
float ShorterAngle(float from, float to)
{
    float difference = to - from;
    if (difference > Pi || difference < -Pi)
        return from < to ? to - TwoPi : to + TwoPi;
    return to;
}
} // namespace

Anim2DModelSegmentFrame Anim2DModelSegmentFrame::Interpolate(const Anim2DModelSegmentFrame& from,
                                                             const Anim2DModelSegmentFrame& to, float u)
{
    if (from.blank || to.blank)
        return from;

    if (!(u >= 0.0f && u <= 1.0f))
    {
        ASSERT(false, L"Invalid t");
        u = (u > 1.0f) ? 1.0f : 0.0f;
    }

    float toSkewX = ShorterAngle(from.skewX, to.skewX);
    float toSkewY = ShorterAngle(from.skewY, to.skewY);

    Anim2DModelSegmentFrame result;
    // In double and from the wider difference: keyframe indices from a file may lie at both
    // ends of the integer range.
    double index = static_cast<double>(from.index) +
                   static_cast<double>(static_cast<float>(static_cast<int64_t>(to.index) - from.index) * u);
    result.index = static_cast<int32_t>(std::min(std::max(index, static_cast<double>(INT32_MIN)), static_cast<double>(INT32_MAX)));
    result.frame = (u < 0.5f) ? from.frame : to.frame;
    result.x = Ease(from.x, to.x, u, from.ease);
    result.y = Ease(from.y, to.y, u, from.ease);
    result.scaleX = Ease(from.scaleX, to.scaleX, u, from.ease);
    result.scaleY = Ease(from.scaleY, to.scaleY, u, from.ease);
    result.skewX = Ease(from.skewX, toSkewX, u, from.ease);
    result.skewY = Ease(from.skewY, toSkewY, u, from.ease);
    result.blank = false;
    result.ease = 0.0f;
    return result;
}
