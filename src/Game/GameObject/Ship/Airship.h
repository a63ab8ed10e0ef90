#pragma once
// A block grid that flies under power with a crew and possibly a captain. Airships update
// in group 0, before every other object of the frame, so that what rides on a ship
// moves with the ship's new place.
//
// So far only the class, its update group, its captain pointer, its faction and the
// object spawner that made it exist; the rest comes with the ships.

#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/World/Faction.h"

class CaptainAI;
class ObjectSpawner;

class Airship : public BlockGridObject
{
public:
    explicit Airship(ScriptTableAccessor& table) : BlockGridObject(table) { SetUpdateGroup(0); }
    explicit Airship(const wchar_t* name) : BlockGridObject(name) { SetUpdateGroup(0); }
    Airship(const Airship& other) : BlockGridObject(other), m_captain(nullptr), m_faction(other.m_faction) {}
    // Lets the spawner go (one live object and one reference fewer).
    ~Airship() override;

    // Null when the ship has no captain.
    CaptainAI* GetCaptain() const { return m_captain; }

    // The previous spawner, if any, loses one live object and one reference; the new one,
    // if any, gains both.
    void SetObjectSpawner(ObjectSpawner* spawner);
    ObjectSpawner* GetObjectSpawner() const { return m_objectSpawner; }
    // The side the ship (and its crew) fights for.
    void SetFaction(FactionType faction) { m_faction.SetFactionId(faction); }
    const Faction& GetFaction() const { return m_faction; }

private:
    Airship& operator=(const Airship&) = delete;

    CaptainAI* m_captain = nullptr;
    Faction m_faction;
    ObjectSpawner* m_objectSpawner = nullptr;
};
