/*
 * Splits one attack update around the caller's movement. Begin passes sight and aim point to the
 * firing pattern, and Finish reads that pattern and shoots from wherever the creature stands by
 * then. The flag Begin returns must reach Finish in the same update.
 */
#include "Game/AI/Creatures/Mechanics/AttackStep.h"

#include "Game/AI/Creatures/Mechanics/TargetSight.h"
#include "Game/AI/Firing/FiringPattern.h"
#include "Game/GameObject/Creatures/OnGroundCreature.h"

bool AttackStep::Begin(OnGroundCreature& creature, FiringPattern& pattern, const TargetSight& sight,
                       const Creature* target, float sightRange, float dt)
{
    creature.SetJumpRequested(false);
    const bool visible = sight.CanSee(&creature, target, sightRange);
    // Without a target CanSee returns false, so the pattern gets a zero aim point together with
    // visible false.
    pattern.Update(visible, target ? target->GetAimPoint() : Vector3(), creature.GetPosition(), dt);
    return visible;
}

bool AttackStep::Finish(OnGroundCreature& creature, const FiringPattern& pattern, int32_t weaponIndex, bool visible,
                        const Vector3* aimPoint)
{
    if (pattern.IsFiring())
    {
        Vector3 firePosition;
        creature.GetWeaponFirePosition(firePosition, weaponIndex);
        creature.SetAimDirection((aimPoint ? *aimPoint : pattern.GetAimPoint()) - firePosition);
        creature.FireWeapon(weaponIndex);
        return false;
    }
    // Reached only while the pattern is not firing, so a burst under way is not cut short by lost
    // sight.
    return !visible;
}
