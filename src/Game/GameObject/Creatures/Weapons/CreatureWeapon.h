#pragma once
// What a creature attacks or defends itself with: a small object its creature (or the
// creature's AI) owns, asks to work with Fire while it wants the weapon used, and updates
// every frame. A request holds for the next Update only; the owner repeats it every frame:
//
//   if (wantsToShoot)
//       weapon->Fire(creature, firePosition, aimDirection);
//   weapon->Update(dt);
//
// Weapons are built by class name ("objectType") from Lua tables through the game's
// creature-weapon registry (CreatureBehaviourClasses) and copied with Clone for every
// creature. What the two vectors of Fire mean is each weapon's own.

#include "Core/Math/Vector3.h"
#include "Game/World/GameObjectId.h"

#include <string>

class Creature;
class DamageDesc;
class Frustum;
class PhysicsController;
class GameWorld;
class Projectile;
class RenderQueue;

class CreatureWeapon
{
public:
    CreatureWeapon() {}
    virtual ~CreatureWeapon() {}

    // A copy with the same settings and fresh run-time state; null when memory ran out.
    virtual CreatureWeapon* Clone() const = 0;
    virtual void Render(const Frustum& frustum, RenderQueue* queue) = 0;
    virtual void Update(float dt) = 0;
    virtual void Fire(Creature* owner, const Vector3& position, const Vector3& target) = 0;
    virtual bool IsActive() const = 0;

    // The projectile of a data file, run in a script space of its own; null for an empty
    // name or a file that does not run.
    static Projectile* LoadProjectilePrototype(const std::wstring& fileName);
    // A clone of the prototype launched in world at position with velocity and damage; it
    // looks through ignoredBody (null for none) and names sourceId as its source. Nothing
    // without a prototype or a world.
    static Projectile* LaunchProjectile(const Projectile* prototype, GameWorld* world, const Vector3& position,
                                        const Vector3& velocity, PhysicsController* ignoredBody,
                                        GameObjectId sourceId, const DamageDesc& damage);
    // The world a weapon of this creature acts in: the creature's, else the played one.
    static GameWorld* WorldOf(const Creature* creature);

protected:
    CreatureWeapon(const CreatureWeapon&) {}

private:
    CreatureWeapon& operator=(const CreatureWeapon&) = delete;
};
