#pragma once
// What the content of the game registers with a world: the object classes data may name
// beyond the world's own, the quests', docks' and area cache's sections of a full save (in
// the order they are written), the generator of areas, the docks that keep the player's
// ships and the world's items. The flow calls RegisterWith right after the world's own
// RegisterObjectTypes; tests and tools that play a world of the game do the same.
//
//   world->RegisterObjectTypes();
//   ContentWorldSetup::RegisterWith(*world);

#include "Game/World/GameObjectFactory.h"

class GameObject;
class GameWorld;
class WorldItems;

class ContentWorldSetup
{
public:
    // The content's object classes, under the names object files give as "objectType".
    static void RegisterObjectTypes(BlueprintMap<GameObject>& types);
    // RegisterObjectTypes into the world's registry, then the world's content parts. The
    // world takes items as its own; without them it gets new items, which read the item
    // catalogue.
    static void RegisterWith(GameWorld& world, WorldItems* items = nullptr);
};
