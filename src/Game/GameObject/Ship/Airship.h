#pragma once
// A block grid that flies under power with a crew and possibly a captain. Airships update
// in group 0, before every other object of the frame, so that what rides on a ship
// moves with the ship's new place.
//
// So far only the class, its update group, its captain pointer, its faction and the
// object spawner that made it exist; the rest comes with the ships.

#include "Core/Assert.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/World/Faction.h"

#include <algorithm>

class CaptainAI;
class ObjectSpawner;

class Airship : public BlockGridObject
{
public:
    explicit Airship(ScriptTableAccessor& table) : BlockGridObject(table) { SetUpdateGroup(0); }
    explicit Airship(const wchar_t* name) : BlockGridObject(name) { SetUpdateGroup(0); }
    Airship(const Airship& other)
        : BlockGridObject(other), m_captain(nullptr), m_faction(other.m_faction), m_dockId(other.m_dockId)
    {
    }
    // Lets the spawner go (one live object and one reference fewer).
    ~Airship() override;

    bool IsAirship() const override { return true; }

    // Null when the ship has no captain.
    CaptainAI* GetCaptain() const { return m_captain; }
    void ForgetObject(GameObject* object) override;

    // The objects that travel with the ship through area transitions (pickups resting on
    // its deck among them), by id. An id already riding reports and is not added again.
    void AddRider(GameObjectId id) override
    {
        if (std::find(m_riders.begin(), m_riders.end(), id) != m_riders.end())
        {
            ASSERT(false, L"Object: %d is already riding this ship.", id);
            return;
        }
        m_riders.push_back(id);
    }
    // Unordered removal; nothing for an id that does not ride.
    void RemoveRider(GameObjectId id) override
    {
        auto found = std::find(m_riders.begin(), m_riders.end(), id);
        if (found == m_riders.end())
            return;
        *found = m_riders.back();
        m_riders.pop_back();
    }
    const Vector<GameObjectId>& GetRiders() const { return m_riders; }
    Vector<GameObjectId> GetRiderIds() const override { return m_riders; }
    // The previous spawner, if any, loses one live object and one reference; the new one,
    // if any, gains both.
    void SetObjectSpawner(ObjectSpawner* spawner) override;
    ObjectSpawner* GetObjectSpawner() const { return m_objectSpawner; }
    // The id the docks gave the ship; -1 until it is registered.
    int32_t GetDockId() const override { return m_dockId; }
    void SetDockId(int32_t dockId) { m_dockId = dockId; }
    // Whether the docks hold the ship's record as the player's active ship.
    bool IsPlayerActiveShip() const;
    // The side the ship (and its crew) fights for.
    void SetFaction(FactionType faction) override { m_faction.SetFactionId(faction); }
    const Faction& GetFaction() const { return m_faction; }
    // The crew members assigned to the ship, by id. So far only the list: crew characters
    // join it when they are built.
    const Vector<GameObjectId>& GetCrew() const { return m_crew; }
    void AddCrewMember(GameObjectId id) { m_crew.push_back(id); }

private:
    Airship& operator=(const Airship&) = delete;

    CaptainAI* m_captain = nullptr;
    Vector<GameObjectId> m_riders;
    Faction m_faction;
    ObjectSpawner* m_objectSpawner = nullptr;
    int32_t m_dockId = -1;
    Vector<GameObjectId> m_crew;
};
