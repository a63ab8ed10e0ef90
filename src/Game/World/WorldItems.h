#pragma once
// The items of a world: the factory that makes items by name, item pickups made from a
// name and a count (the drops of destroyed blocks, the pickups an area file lists) and
// money pickups. The
// items implement it and the flow registers it with the world; a world without one makes
// no items.

#include "Core/Math/Vector3.h"

#include <cstdint>
#include <string>

class GameWorld;
class ItemFactory;

class WorldItems
{
public:
    virtual ~WorldItems() {}

    // The factory of the world's items; never null once registered.
    virtual ItemFactory* GetItemFactory() const = 0;
    // A pickup of count items of the name, at rest at the position, added to the world;
    // nothing when no item of the name can be made (the factory reports the name).
    virtual void MakeItemPickup(GameWorld* world, const std::wstring& name, int32_t count,
                                const Vector3& position) = 0;
    // A money pickup of the amount (negative amounts hold 0), at rest at the position,
    // added to the world.
    virtual void MakeMoneyPickup(GameWorld* world, int32_t amount, const Vector3& position) = 0;
};
