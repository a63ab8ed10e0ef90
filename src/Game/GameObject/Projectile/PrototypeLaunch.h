#pragma once
// The launch of a copy of a prototype, shared by everything that fires copies of one (the
// projectiles of Projectile::Launch, the artillery's grenades): the copy is cloned, given
// the world's next id, initialised at the position and angle, handed to `prepare` for what
// its shooter sets before the world has it, and added to the world, or discarded when the
// world refuses it. Null when no copy of the prototype's kind could be made or the world
// refused it.

#include "Core/Math/Vector3.h"
#include "Game/World/GameWorld.h"

template <typename T, typename Prepare>
T* LaunchCopyOf(const T& prototype, GameWorld& world, const Vector3& position, float angle, Prepare&& prepare)
{
    GameObject* clone = prototype.Clone();
    T* copy = dynamic_cast<T*>(clone);
    if (!copy)
    {
        GameWorld::DiscardObject(clone);
        return nullptr;
    }
    const GameObjectId id = world.GetNextId();
    world.SetNextId(id + 1);
    copy->Initialize(id, &world, &position, angle);
    prepare(*copy);
    if (!world.AddObject(copy))
    {
        GameWorld::DiscardObject(copy);
        return nullptr;
    }
    return copy;
}
