#include "Game/GameObject/Character/CharacterModelAimHelper.h"

#include "Core/Assert.h"
#include "Core/Math/MathUtils.h"
#include "Core/Math/Matrix44.h"
#include "Render/Animation/Anim2DModel.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// How far RoughAtan2 may be from the library's atan2, with room to spare: its polynomial
// is within 1e-5 radians of the arc tangent.
const float RoughAtan2Margin = 1e-3f;

// atan2(y, x) to within RoughAtan2Margin, as SafeAtan2(x, y) answers it (0 at the
// origin, the sign of a zero y kept on the negative x axis); NaN, which no comparison
// settles, for NaN input and for both infinite.
inline float RoughAtan2(float y, float x)
{
    if (x != x || y != y)
        return std::numeric_limits<float>::quiet_NaN();
    if (x == 0.0f && y == 0.0f)
        return 0.0f;
    const float ax = std::fabs(x);
    const float ay = std::fabs(y);
    const float z = std::min(ax, ay) / std::max(ax, ay);
    const float z2 = z * z;
    float angle = z * (0.9998660f + z2 * (-0.3302995f + z2 * (0.1801410f + z2 * (-0.0851330f + z2 * 0.0208351f))));
    if (ay > ax)
        angle = Pi / 2.0f - angle;
    if (std::signbit(x))
        angle = Pi - angle;
    return std::signbit(y) ? -angle : angle;
}
} // namespace

CharacterModelAimHelper::CharacterModelAimHelper(const Anim2DModel* torso, const std::wstring& animationName,
                                                 const std::wstring& aimSegment, bool mirrored)
{
    if (!CHECK(torso != nullptr, L"Anim2DModel is NULL in CharacterModelAimHelper"))
        return;
    const int32_t count = torso->GetAnimationFrameCount(animationName);
    if (count <= 0)
        return;
    m_frames.resize(static_cast<size_t>(count));
    if (torso->HasSegment(aimSegment))
    {
        for (int32_t i = 0; i < count; ++i)
        {
            const Matrix44 local =
                torso->GetLocalSegmentTransform(animationName, aimSegment, static_cast<float>(i));
            const Vector3 translation = Matrix44::GetTranslation(local);
            const Vector3 direction = Matrix44::TransformVector(local, Vector3(1.0f, 0.0f, 0.0f));
            AimFrame& frame = m_frames[static_cast<size_t>(i)];
            frame.pivot = Vector3(translation.x, translation.y, 0.0f);
            frame.reach = frame.pivot.Length();
            frame.angle = SafeAtan2(direction.x, direction.y);
            if (mirrored)
                frame.angle = -frame.angle;
        }
    }
    else
    {
        for (int32_t i = 0; i < count; ++i)
            m_frames[static_cast<size_t>(i)].angle = Pi / 2.0f - static_cast<float>(i) * Pi / static_cast<float>(count);
    }
}

float CharacterModelAimHelper::GetAngleDelta(int32_t frameIndex, const Vector3& target) const
{
    if (!CHECK(frameIndex >= 0 && static_cast<size_t>(frameIndex) < m_frames.size(),
               L"Accessing frame index out of bounds when looking up aiming info."))
        return 0.0f;
    return AngleDelta(m_frames[static_cast<size_t>(frameIndex)], target);
}

float CharacterModelAimHelper::AngleDelta(const AimFrame& frame, const Vector3& target) const
{
    Vector3 v(target.x, target.y - frame.pivot.y, 0.0f);
    // A target within the arm's reach counts as lying on it.
    const float reach = frame.reach;
    const float length = v.Length();
    if (length <= reach && length > 0.0f)
        v = v * (reach / length);
    return frame.angle - SafeAtan2(v.x, v.y);
}

float CharacterModelAimHelper::GetProgress(const Vector3& target) const
{
    const int32_t count = static_cast<int32_t>(m_frames.size());
    if (count < 2)
    {
        static bool reported = false;
        if (!reported)
        {
            reported = true;
            ASSERT(false, L"CharacterModelAimHelper has %d frames.  Cannot determine the animation progress required.",
                   count);
        }
        return 0.0f;
    }
    // The answer lies between the first frame whose delta is not positive and the one
    // before it. A frame whose angle clears the target's rough direction by more than the
    // rough value's error has a positive delta for certain, and is passed over without
    // the exact delta; the two frames around the crossing always take the exact one.
    // Stretching a target within reach keeps its direction, so the rough direction is
    // taken from the target as it is.
    auto surelyPositive = [&target](const AimFrame& frame) {
        return frame.angle - RoughAtan2(target.y - frame.pivot.y, target.x) > RoughAtan2Margin;
    };
    float previous = 0.0f;
    bool previousKnown = false;
    if (!surelyPositive(m_frames[0]))
    {
        previous = AngleDelta(m_frames[0], target);
        if (previous <= 0.0f)
            return 0.0f;
        previousKnown = true;
    }
    for (int32_t i = 1; i < count; ++i)
    {
        const AimFrame& frame = m_frames[static_cast<size_t>(i)];
        if (surelyPositive(frame))
        {
            previousKnown = false;
            continue;
        }
        const float delta = AngleDelta(frame, target);
        if (delta <= 0.0f)
        {
            if (!previousKnown)
                previous = AngleDelta(m_frames[static_cast<size_t>(i - 1)], target);
            const float t = previous != delta ? (0.0f - delta) / (previous - delta) : 0.0f;
            return (static_cast<float>(i) - t) / static_cast<float>(count - 1);
        }
        previous = delta;
        previousKnown = true;
    }
    return 1.0f;
}
