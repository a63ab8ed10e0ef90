#include "Game/GameObject/Character/CharacterModelAimHelper.h"

#include "Core/Assert.h"
#include "Core/Math/MathUtils.h"
#include "Core/Math/Matrix44.h"
#include "Render/Animation/Anim2DModel.h"

#include <cmath>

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
    const AimFrame& frame = m_frames[static_cast<size_t>(frameIndex)];
    Vector3 v(target.x, target.y - frame.pivot.y, 0.0f);
    // A target within the arm's reach counts as lying on it.
    const float reach = frame.pivot.Length();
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
    float previous = GetAngleDelta(0, target);
    if (previous <= 0.0f)
        return 0.0f;
    for (int32_t i = 1; i < count; ++i)
    {
        const float delta = GetAngleDelta(i, target);
        if (delta <= 0.0f)
        {
            const float t = previous != delta ? (0.0f - delta) / (previous - delta) : 0.0f;
            return (static_cast<float>(i) - t) / static_cast<float>(count - 1);
        }
        previous = delta;
    }
    return 1.0f;
}
