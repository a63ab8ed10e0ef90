#pragma once
// Decides, frame by frame, where a shooter aims and whether it fires now. The owner starts
// the pattern on a target, updates it every frame with the target and its own position, and
// then reads the aim point and the firing flag:
//
//   pattern->Update(canSee, target, shooter, dt);
//   if (pattern->IsFiring())
//       creature->FireWeapon(pattern->GetAimPoint() - firePosition);
//
// Patterns are built by class name ("objectType") from Lua tables through the game's
// firing-pattern registry, and copied with Clone for every shooter.

#include "Core/Math/Vector3.h"

class FiringPattern
{
public:
    FiringPattern() {}
    virtual ~FiringPattern() {}

    // A copy of the same kind with its current state; null when memory ran out.
    virtual FiringPattern* Clone() const = 0;
    virtual void Start(const Vector3& target) = 0;
    // allowed: whether the owner lets the pattern fire (patterns that ignore it say so).
    virtual void Update(bool allowed, const Vector3& target, const Vector3& shooter, float dt) = 0;

    const Vector3& GetAimPoint() const { return m_aimPoint; }
    void SetAimPoint(const Vector3& aimPoint) { m_aimPoint = aimPoint; }
    bool IsFiring() const { return m_firing; }

protected:
    FiringPattern(const FiringPattern&) = default;

    Vector3 m_aimPoint;
    bool m_firing = false;

private:
    FiringPattern& operator=(const FiringPattern&) = delete;
};
