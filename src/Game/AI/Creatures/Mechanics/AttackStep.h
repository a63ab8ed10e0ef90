#pragma once
// One update of a shooting creature's attack, in two halves around its pursuit move: the
// firing pattern follows the target (allowed to fire while the target is seen), then, while
// the pattern fires, the creature aims from the weapon's fire position at the pattern's aim
// point (or at a point of its own, when the pattern only times its shots) and fires that
// weapon.
//
//   const bool visible = AttackStep::Begin(*creature, *pattern, sight, target, range, dt);
//   PursuitMove(dt);
//   if (AttackStep::Finish(*creature, *pattern, weaponIndex, visible))
//       SetState(Chase);   // lost sight between bursts

#include <cstdint>

class Creature;
class FiringPattern;
class OnGroundCreature;
class TargetSight;
class Vector3;

class AttackStep
{
public:
    // Clears the jump request and updates the pattern; whether the target is seen.
    static bool Begin(OnGroundCreature& creature, FiringPattern& pattern, const TargetSight& sight,
                      const Creature* target, float sightRange, float dt);
    // Fires while the pattern fires, aimed at aimPoint when given, else at the pattern's aim
    // point; true when it does not fire and the target is not seen (the creature should give
    // chase).
    static bool Finish(OnGroundCreature& creature, const FiringPattern& pattern, int32_t weaponIndex, bool visible,
                       const Vector3* aimPoint = nullptr);
};
