#pragma once
// The class-by-name registries of projectile behaviour and collision modifiers. The game
// manager owns the two maps, fills them at start-up with FillClasses and registers them
// here; projectiles (and the creature shield) build their modifiers through
// CreateBehaviourModifier and CreateCollisionModifier. Without registered maps nothing is
// built (and nothing is reported: a game without registries has no modifiers).
//
//   ProjectileModifierRegistry::FillClasses(behaviours, collisions);
//   ProjectileModifierRegistry::Register(&behaviours, &collisions);
//   ...
//   ProjectileModifierRegistry::Register(nullptr, nullptr);   // before the maps go

#include "Lua/BlueprintMap.h"

class ProjectileBehaviourModifier;
class ProjectileCollisionModifier;
class ScriptTableAccessor;

class ProjectileModifierRegistry
{
public:
    // The maps to build from (not owned); null for none. Registering replaces the maps
    // before.
    static void Register(BlueprintMap<ProjectileBehaviourModifier>* behaviours,
                         BlueprintMap<ProjectileCollisionModifier>* collisions);
    static BlueprintMap<ProjectileBehaviourModifier>* GetBehaviourClasses();
    static BlueprintMap<ProjectileCollisionModifier>* GetCollisionClasses();

    // Adds every modifier class of the game under its name.
    static void FillClasses(BlueprintMap<ProjectileBehaviourModifier>& behaviours,
                            BlueprintMap<ProjectileCollisionModifier>& collisions);

    // The modifier the table's "objectType" names ("Blueprint for type: %S not found" for
    // an unknown name); null without registered maps. The caller owns the result.
    static ProjectileBehaviourModifier* CreateBehaviourModifier(ScriptTableAccessor& table);
    static ProjectileCollisionModifier* CreateCollisionModifier(ScriptTableAccessor& table);
};
