/*
 * Answers sight questions from cheap tests to costly ones: missing creatures, then distance, then
 * a ray through the physics world. All distances are taken in the x-y plane and compared squared,
 * which avoids a square root. IsInFireRange casts no ray and relies on the visible flag its caller
 * passes in.
 */
#include "Game/AI/Creatures/Mechanics/TargetSight.h"

#include "Box2D/Box2DManager.h"
#include "Core/Math/AABB.h"
#include "Game/GameObject/ClosestObjectRayCastCallback.h"
#include "Game/GameObject/Creatures/Creature.h"

namespace
{
// Solid and see-through solid cells.
constexpr uint8_t SightRayMask = 17;

float DistanceSquared2D(const Vector3& a, const Vector3& b)
{
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy;
}
} // namespace

Vector3 TargetSight::TargetPoint(const Creature* target) const
{
    if (!target)
        return Vector3();
    if (lookAtBoxCentre)
    {
        const AABB box = target->GetAABB();
        return (box.min + box.max) * 0.5f;
    }
    return target->GetAimPoint();
}

bool TargetSight::CanSee(const Creature* creature, const Creature* target, float range) const
{
    if (!creature || !target)
        return false;
    const Vector3 from = creature->GetPosition();
    const Vector3 to = TargetPoint(target);
    // A target exactly at the range still passes: with range 5, an offset of (3, 4) gives 25
    // against 25.
    if (DistanceSquared2D(from, to) > range * range)
        return false;
    if (seeThroughWalls)
        return true;
    Box2DManager* physics = Box2DManager::Find();
    // Without a physics world no ray can be cast, and the target counts as unseen.
    if (!physics)
        return false;
    ClosestObjectRayCastCallback callback(creature->PhysicalObject::GetController(), ignoredCategoryBits);
    physics->RayCast(Vector2(from.x, from.y), Vector2(to.x, to.y), &callback, SightRayMask, false);
    // No hit means a clear line. A hit on the target's own fixture also counts, since the ray ends
    // at a point that may lie inside its body.
    return !callback.hitFixture || PhysicalObject::GetObjectOfFixture(callback.hitFixture) == target;
}

bool TargetSight::IsInFireRange(const Creature* creature, const Creature* target, bool visible, float maxFireDist)
{
    if (!visible || !creature || !target)
        return false;
    // Measured to the aim point even when lookAtBoxCentre is set, and strict: a target exactly at
    // maxFireDist is out of range.
    return DistanceSquared2D(creature->GetPosition(), target->GetAimPoint()) < maxFireDist * maxFireDist;
}
