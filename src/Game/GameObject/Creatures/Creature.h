#pragma once
// The base of every living thing of the world: creatures, characters and the player. The
// world keeps every live creature in its creature list.
//
// So far a creature is a physical object with a faction, the point it aims from, and the
// object spawner that made it (if any); health, effects and the rest come with the
// creatures. It stays abstract until then, so no object file can build one.

#include "Game/World/Faction.h"
#include "Game/World/WorldCreature.h"

class ObjectSpawner;

class Creature : public WorldCreature
{
public:
    explicit Creature(ScriptTableAccessor& table) : WorldCreature(table) {}
    explicit Creature(const wchar_t* name) : WorldCreature(name) {}
    // The copy has no spawner: a clone of a prototype was made by nobody yet.
    Creature(const Creature& other) : WorldCreature(other), m_faction(other.m_faction) {}
    // Lets the spawner go (one live object and one reference fewer).
    ~Creature() override;

    GameObject* Clone() const override = 0;

    // The point the creature aims from; the body's position here.
    virtual Vector3 GetAimPoint() const { return GetPosition(); }

    // The previous spawner, if any, loses one live object and one reference; the new one,
    // if any, gains both.
    void SetObjectSpawner(ObjectSpawner* spawner) override;
    ObjectSpawner* GetObjectSpawner() const override { return m_objectSpawner; }

    // Set on creatures put into an area by the area's own table (its "Creatures" list),
    // which rebuilds them when the area is loaded again. Clear on construction and copy.
    void SetPlacedByArea(bool placed) override { m_placedByArea = placed; }
    bool IsPlacedByArea() const override { return m_placedByArea; }
    // False for a creature placed by the area's table on a save that is not a full save
    // while the current area is protected (a town): the area's table brings it back.
    bool ShouldSerialize(bool fullSave) override;

    Faction& GetFaction() override { return m_faction; }
    const Faction& GetFaction() const override { return m_faction; }

private:
    Creature& operator=(const Creature&) = delete;

    Faction m_faction;
    ObjectSpawner* m_objectSpawner = nullptr;
    bool m_placedByArea = false;
};
