#pragma once
// A strategy that a projectile asks before its own handling of a hit (bouncing, sticking,
// depositing a block, conducting through metal, healing its owner). A projectile owns at
// most one, built from its "collisionModifier" table by the registry of collision modifiers
// (ProjectileModifierRegistry), cloned with it and deleted with it.
//
// The projectile presets *continueDefault and *stop to true. A modifier that clears
// *continueDefault takes the hit over: the projectile skips its own damage and pass-through
// count and stops exactly when *stop is left set. OnHitObject is only asked for creatures.

#include "Core/Math/Vector3.h"

class BlockGridObject;
class Creature;
class Projectile;

class ProjectileCollisionModifier
{
public:
    ProjectileCollisionModifier() {}
    virtual ~ProjectileCollisionModifier() {}

    // A new copy of the settings (and of the run-time state the class keeps); the caller
    // owns it.
    virtual ProjectileCollisionModifier* Clone() const = 0;
    // Once per frame, before the projectile moves.
    virtual void Update(Projectile* projectile, float dt)
    {
        (void)projectile;
        (void)dt;
    }
    virtual void OnHitBlockGrid(Projectile* projectile, BlockGridObject* grid, const Vector3& point,
                                const Vector3& normal, bool* continueDefault, bool* stop)
    {
        (void)projectile;
        (void)grid;
        (void)point;
        (void)normal;
        (void)continueDefault;
        (void)stop;
    }
    virtual void OnHitObject(Projectile* projectile, Creature* creature, const Vector3& point, const Vector3& normal,
                             bool* continueDefault, bool* stop)
    {
        (void)projectile;
        (void)creature;
        (void)point;
        (void)normal;
        (void)continueDefault;
        (void)stop;
    }

protected:
    ProjectileCollisionModifier(const ProjectileCollisionModifier&) {}

private:
    ProjectileCollisionModifier& operator=(const ProjectileCollisionModifier&) = delete;
};
