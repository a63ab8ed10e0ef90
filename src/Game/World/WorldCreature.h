#pragma once
// What the world needs of a living thing: the physical object the world keeps in its
// creature list, with the marks and links the world's own code sets on it (the area table
// that placed it, the spawner that made it, the side it fights for). The creatures
// implement it; the world registers every live one when it is added.
//
//   WorldCreature* creature = world->CreateObjectOfType<WorldCreature>(file, &position, 0.0f);
//   if (creature)
//       creature->SetPlacedByArea(true);

#include "Game/GameObject/PhysicalObject.h"

class Faction;
class ObjectSpawner;

class WorldCreature : public PhysicalObject
{
public:
    explicit WorldCreature(ScriptTableAccessor& table) : PhysicalObject(table) {}
    explicit WorldCreature(const wchar_t* name) : PhysicalObject(name) {}
    WorldCreature(const WorldCreature& other) : PhysicalObject(other) {}

    // Set on creatures put into an area by the area's own table (its "Creatures" list),
    // which rebuilds them when the area is loaded again.
    virtual void SetPlacedByArea(bool placed) = 0;
    virtual bool IsPlacedByArea() const = 0;
    // The previous spawner, if any, loses one live object and one reference; the new one,
    // if any, gains both.
    virtual void SetObjectSpawner(ObjectSpawner* spawner) = 0;
    virtual ObjectSpawner* GetObjectSpawner() const = 0;
    // The side the creature fights for.
    virtual Faction& GetFaction() = 0;
    virtual const Faction& GetFaction() const = 0;

private:
    WorldCreature& operator=(const WorldCreature&) = delete;
};
