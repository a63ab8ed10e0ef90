#pragma once
// The base of every living thing of the world: creatures, characters and the player. The
// world keeps every live creature in its creature list.
//
// So far a creature is a physical object with a faction, the point it aims from, and the
// object spawner that made it (if any); health, effects and the rest come with the
// creatures. It stays abstract until then, so no object file can build one.

#include "Game/GameObject/PhysicalObject.h"
#include "Game/World/Faction.h"

class ObjectSpawner;

class Creature : public PhysicalObject
{
public:
    explicit Creature(ScriptTableAccessor& table) : PhysicalObject(table) {}
    explicit Creature(const wchar_t* name) : PhysicalObject(name) {}
    // The copy has no spawner: a clone of a prototype was made by nobody yet.
    Creature(const Creature& other) : PhysicalObject(other), m_faction(other.m_faction) {}
    // Lets the spawner go (one live object and one reference fewer).
    ~Creature() override;

    GameObject* Clone() const override = 0;

    // The point the creature aims from; the body's position here.
    virtual Vector3 GetAimPoint() const { return GetPosition(); }

    // The previous spawner, if any, loses one live object and one reference; the new one,
    // if any, gains both.
    void SetObjectSpawner(ObjectSpawner* spawner);
    ObjectSpawner* GetObjectSpawner() const { return m_objectSpawner; }

    // Set on creatures put into an area by the area's own table (its "Creatures" list),
    // which rebuilds them when the area is loaded again. Clear on construction and copy.
    void SetPlacedByArea(bool placed) { m_placedByArea = placed; }
    bool IsPlacedByArea() const { return m_placedByArea; }

    Faction& GetFaction() { return m_faction; }
    const Faction& GetFaction() const { return m_faction; }

private:
    Creature& operator=(const Creature&) = delete;

    Faction m_faction;
    ObjectSpawner* m_objectSpawner = nullptr;
    bool m_placedByArea = false;
};
