/*
 * Keeps two borrowed pointers to maps from class name to factory, one for projectile behaviours
 * and one for collision modifiers, and builds modifiers from script tables through them.
 * FillClasses enters the game's classes into whatever maps the caller passes, Register makes a
 * pair of maps current, and the two create functions look a table's class up in the matching map.
 * Filling and registering are independent steps, but the create functions find these classes only
 * after both were done for the same maps.
 */
#include "Game/GameObject/Projectile/ProjectileModifierRegistry.h"

#include "Game/GameObject/Projectile/BlockDepositCollisionModifier.h"
#include "Game/GameObject/Projectile/BounceCollisionModifier.h"
#include "Game/GameObject/Projectile/FlowAroundObstacleModifier.h"
#include "Game/GameObject/Projectile/HealOwnerCollisionModifier.h"
#include "Game/GameObject/Projectile/HomingBehaviourModifier.h"
#include "Game/GameObject/Projectile/MetalConductingCollisionModifier.h"
#include "Game/GameObject/Projectile/ObjectGravitationModifier.h"
#include "Game/GameObject/Projectile/StickAndExplodeCollisionModifier.h"
#include "Game/GameObject/Projectile/StickToGridCollisionModifier.h"

namespace
{
// Not owned: nothing here deletes the maps, so they must outlive their registration.
BlueprintMap<ProjectileBehaviourModifier>* s_behaviours = nullptr;
BlueprintMap<ProjectileCollisionModifier>* s_collisions = nullptr;
} // namespace

// Stores the addresses only, so classes added to a registered map afterwards are found too. Null
// for one map turns off that kind of modifier alone.
void ProjectileModifierRegistry::Register(BlueprintMap<ProjectileBehaviourModifier>* behaviours,
                                          BlueprintMap<ProjectileCollisionModifier>* collisions)
{
    s_behaviours = behaviours;
    s_collisions = collisions;
}

BlueprintMap<ProjectileBehaviourModifier>* ProjectileModifierRegistry::GetBehaviourClasses()
{
    return s_behaviours;
}

BlueprintMap<ProjectileCollisionModifier>* ProjectileModifierRegistry::GetCollisionClasses()
{
    return s_collisions;
}

// A new modifier class needs its header included above and one entry here, in the map of its own
// base class. Script tables must spell the quoted name exactly, so renaming an entry breaks the
// tables that use it.
void ProjectileModifierRegistry::FillClasses(BlueprintMap<ProjectileBehaviourModifier>& behaviours,
                                             BlueprintMap<ProjectileCollisionModifier>& collisions)
{
    RegisterBlueprint(behaviours, "HomingBehaviourModifier",
                      &CreateBlueprint<ProjectileBehaviourModifier, HomingBehaviourModifier>);
    RegisterBlueprint(behaviours, "ObjectGravitationModifier",
                      &CreateBlueprint<ProjectileBehaviourModifier, ObjectGravitationModifier>);
    RegisterBlueprint(behaviours, "FlowAroundObstacleModifier",
                      &CreateBlueprint<ProjectileBehaviourModifier, FlowAroundObstacleModifier>);

    // The maps are separate, so a behaviour's name in a table for a collision modifier is not
    // found.
    RegisterBlueprint(collisions, "BlockDepositCollisionModifier",
                      &CreateBlueprint<ProjectileCollisionModifier, BlockDepositCollisionModifier>);
    RegisterBlueprint(collisions, "BounceCollisionModifier",
                      &CreateBlueprint<ProjectileCollisionModifier, BounceCollisionModifier>);
    RegisterBlueprint(collisions, "MetalConductingCollisionModifier",
                      &CreateBlueprint<ProjectileCollisionModifier, MetalConductingCollisionModifier>);
    RegisterBlueprint(collisions, "StickToGridCollisionModifier",
                      &CreateBlueprint<ProjectileCollisionModifier, StickToGridCollisionModifier>);
    RegisterBlueprint(collisions, "StickAndExplodeCollisionModifier",
                      &CreateBlueprint<ProjectileCollisionModifier, StickAndExplodeCollisionModifier>);
    RegisterBlueprint(collisions, "HealOwnerCollisionModifier",
                      &CreateBlueprint<ProjectileCollisionModifier, HealOwnerCollisionModifier>);
}

ProjectileBehaviourModifier* ProjectileModifierRegistry::CreateBehaviourModifier(ScriptTableAccessor& table)
{
    return s_behaviours ? CreateFromBlueprint(*s_behaviours, table) : nullptr;
}

ProjectileCollisionModifier* ProjectileModifierRegistry::CreateCollisionModifier(ScriptTableAccessor& table)
{
    return s_collisions ? CreateFromBlueprint(*s_collisions, table) : nullptr;
}
