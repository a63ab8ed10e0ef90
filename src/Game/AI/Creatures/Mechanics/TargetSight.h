#pragma once
// Whether a creature sees its target, and whether the target is near enough to shoot at.
// The target point is the target's aim point (or the centre of its box, for the AIs that
// look at the whole body). Beyond the range nothing is seen; within it, a ray from the
// creature to the point (solid and see-through solid cells) must meet nothing, or the
// target itself first. The creature's own body and sensors are looked through, and so are
// the fixtures of the ignored categories (ships, for the beasts that see through them).
//
//   TargetSight sight;
//   sight.ignoredCategoryBits = filters.FindCategoryBits("ship");
//   if (sight.CanSee(creature, target, maxSightRange)) ...

#include "Core/Math/Vector3.h"

#include <cstdint>

class Creature;
class GameObject;

class TargetSight
{
public:
    // The point of the target the creature looks at.
    Vector3 TargetPoint(const Creature* target) const;
    bool CanSee(const Creature* creature, const Creature* target, float range) const;
    // Seen, and nearer to the creature than maxFireDist.
    static bool IsInFireRange(const Creature* creature, const Creature* target, bool visible, float maxFireDist);

    // A pure distance test, without the ray.
    bool seeThroughWalls = false;
    // Look at the centre of the target's box instead of its aim point.
    bool lookAtBoxCentre = false;
    uint16_t ignoredCategoryBits = 0;
};
