/*
 * Gives creature weapons their shared steps: reading a projectile prototype from a script file,
 * choosing the world to act in, and launching copies of the prototype there.
 */
#include "Game/GameObject/Creatures/Weapons/CreatureWeapon.h"

#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Creatures/Creature.h"
#include "Game/GameObject/Projectile/Projectile.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

Projectile* CreatureWeapon::LoadProjectilePrototype(const std::wstring& fileName)
{
    if (fileName.empty())
        return nullptr;
    ScriptSpace space;
    if (!space.RunFile(fileName))
        return nullptr;
    ScriptTableAccessor globals;
    // The file's global variables serve as the projectile's table; the caller owns the returned
    // object.
    globals.InitFromGlobals(space);
    return ENGINE_NEW Projectile(globals);
}

GameWorld* CreatureWeapon::WorldOf(const Creature* creature)
{
    GameWorld* world = creature ? creature->GetWorld() : nullptr;
    return world ? world : ActiveWorld::Get();
}

Projectile* CreatureWeapon::LaunchProjectile(const Projectile* prototype, GameWorld* world, const Vector3& position,
                                             const Vector3& velocity, PhysicsController* ignoredBody,
                                             GameObjectId sourceId, const DamageDesc& damage)
{
    if (!prototype || !world)
        return nullptr;
    Projectile::LaunchSettings launch;
    launch.position = position;
    launch.velocity = velocity;
    // Only the address is passed, so damage has to stay valid for the length of the Launch call.
    launch.damage = &damage;
    launch.ownerBody = ignoredBody;
    launch.ownerId = sourceId;
    return prototype->Launch(*world, launch);
}
