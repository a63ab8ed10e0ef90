#pragma once
// A ship's crew: the crew characters assigned to the ship, kept by id, their side, and
// what they make of the ship's danger. The ship owns one; callers reach it through
// Airship::GetCrew.
//
//   ship->GetCrew().AddMember(member);        // the member takes the ship's side
//   float danger = ship->GetCrew().GetDangerLevel();

#include "Core/STL/STLTypes.h"
#include "Game/World/GameObjectId.h"

#include <cstdint>

class Airship;
class CrewCharacter;
class PlaceableObject;

class AirshipCrew
{
public:
    explicit AirshipCrew(Airship& ship) : m_ship(ship) {}
    AirshipCrew(const AirshipCrew&) = delete;
    AirshipCrew& operator=(const AirshipCrew&) = delete;

    // The members assigned to the ship, by id. The id form only appends to the list.
    const Vector<GameObjectId>& GetIds() const { return m_ids; }
    bool IsEmpty() const { return m_ids.empty(); }
    void AddMember(GameObjectId id) { m_ids.push_back(id); }
    // Reports "Crew Member is already assigned to a ship" when the member holds a ship
    // pointer (a loaded member holds only the stored id, which is not tested), then appends
    // it and gives it the ship's side: its id and all eight relations. The caller sets the
    // member's ship reference.
    void AddMember(CrewCharacter* member);
    // Reports "Crew Member is not assigned to this ship" when the member's id or pointer
    // names another ship, takes it out of the list (the last entry moves into its place)
    // and clears the member's ship reference.
    void RemoveMember(CrewCharacter* member);
    // Every member is unassigned, destroyed through the world and taken off the riders;
    // then the ship itself is destroyed. For the director's despawning.
    void DestroyWithShip();
    // The crew members still in the world, in list order.
    Vector<CrewCharacter*> GetMembers() const;

    // 0 without a crew complement; otherwise, when the ship's side and the player's are
    // hostile either way, the share of the complement still aboard times the danger of the
    // fully crewed ship.
    float GetDangerLevel() const;
    // A captain in combat, some crew, and hostility either way between ship and player.
    bool IsThreatToPlayer() const;
    // The danger of the fully crewed ship.
    float GetMaxDangerLevel() const { return m_maxDangerLevel; }
    void SetMaxDangerLevel(float level) { m_maxDangerLevel = level; }
    // How many crew members the ship's text made. A ship whose complement is 0 has no
    // danger, however many members it carries.
    int32_t GetComplement() const { return m_complement; }
    void SetComplement(int32_t complement) { m_complement = complement; }

    // The ship's side for every member (the ship's SetFaction).
    void ApplyShipFaction();
    // Members whose station is the placeable lose their assignment (the ship's
    // RemovePlaceable).
    void ReleaseAt(const PlaceableObject* placeable);
    // Every member is unassigned and the list emptied (the ship's Uninitialize).
    void UnassignAll();

private:
    Airship& m_ship;
    Vector<GameObjectId> m_ids;
    float m_maxDangerLevel = 0.0f;
    int32_t m_complement = 0;
};
