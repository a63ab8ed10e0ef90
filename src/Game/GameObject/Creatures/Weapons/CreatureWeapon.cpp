#include "Game/GameObject/Creatures/Weapons/CreatureWeapon.h"

#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Creatures/Creature.h"
#include "Game/GameObject/Projectile/Projectile.h"
#include "Game/GameObject/Projectile/ProjectileBehaviourModifier.h"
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
    Projectile* projectile = dynamic_cast<Projectile*>(prototype->Clone());
    if (!projectile)
        return nullptr;
    const GameObjectId id = world->GetNextId();
    world->SetNextId(id + 1);
    projectile->Initialize(id, world, &position, 0.0f);
    projectile->SetVelocity(velocity);
    projectile->SetDamage(damage);
    projectile->SetOwnerBody(ignoredBody);
    projectile->SetOwnerId(sourceId);
    if (ProjectileBehaviourModifier* modifier = projectile->GetBehaviourModifier())
        modifier->SetProjectile(projectile);
    if (!world->AddObject(projectile))
    {
        GameWorld::DiscardObject(projectile);
        return nullptr;
    }
    return projectile;
}
