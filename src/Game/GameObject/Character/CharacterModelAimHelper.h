#pragma once
// The aim angles of one aiming animation of a character's torso. Such an animation is a
// fan of poses, its frames running from the arm pointing up to the arm pointing down; to
// aim, the torso freezes at the progress whose pose points at the target.
//
//   CharacterModelAimHelper aim(torso, L"Pistol_Aiming", L"R_arm", false);
//   float progress = aim.GetProgress(targetInTorsoFrame);   // 0 first pose .. 1 last

#include "Core/Math/Vector3.h"
#include "Core/STL/STLTypes.h"

#include <cstdint>
#include <string>

class Anim2DModel;

struct AimFrame
{
    float angle = 0.0f; // radians from the torso's x axis
    Vector3 pivot;      // the aiming segment's position in that frame
    float reach = 0.0f; // the pivot's distance from the origin
};

class CharacterModelAimHelper
{
public:
    // The frames' angles come from the aim segment's direction in each frame of the
    // animation; without such a segment they are spread evenly from straight up downwards.
    // Mirrored negates the angles, so one animation serves both facings.
    CharacterModelAimHelper(const Anim2DModel* torso, const std::wstring& animationName,
                            const std::wstring& aimSegment, bool mirrored);
    virtual ~CharacterModelAimHelper() {}

    // The frame's angle minus the target's angle seen from the frame's pivot.
    float GetAngleDelta(int32_t frameIndex, const Vector3& target) const;
    // The animation progress 0..1 whose pose points at the target (in the torso's frame).
    float GetProgress(const Vector3& target) const;

    const Vector<AimFrame>& GetFrames() const { return m_frames; }

private:
    float AngleDelta(const AimFrame& frame, const Vector3& target) const;

    Vector<AimFrame> m_frames;
};
