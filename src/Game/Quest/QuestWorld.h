#pragma once
// What the quest kinds ask of the played game: the player's items and clothes, the ships and
// placeables that count for a quest, where the player is, the game director's direction
// file and the enemy ships a defence brings. The quest manager holds one (GameQuestWorld,
// over the played world, unless another is set), so that the kinds can be tried against a
// small world of a test's own.

#include "Core/Math/IntVector2.h"
#include "Core/STL/STLTypes.h"
#include "Game/World/GameObjectId.h"

#include <cstdint>
#include <string>

struct QuestProgressEntry;
struct SpawnListEntry;

// What a quest may know of a named ship, as of its network's last update.
struct QuestShipReport
{
    bool hasEngine = false;
    bool hasControlPanel = false;
    float horizontalThrust = 0.0f;
    float verticalThrust = 0.0f;
    // The weight force and the static lift.
    float weight = 0.0f;
    float lift = 0.0f;
    bool anchored = false;
    // The first "ZeppelinHydrogenBalloon" placeable's health over its full health: 0
    // without one, when it is not intact or when its full health is 0.
    float balloonFraction = 0.0f;

    // The vertical thrust that is left once the weight the lift does not carry is met.
    float SpareLift() const { return verticalThrust - (weight - lift > 0.0f ? weight - lift : 0.0f); }
};

// How a defended ship stands.
enum class QuestShipStatus
{
    // No live airship has that id any more.
    Gone,
    // The ship is there but its crew list is empty.
    Crewless,
    Crewed
};

class QuestWorld
{
public:
    virtual ~QuestWorld() {}

    // Items: the stack count of the first item of that name the player carries (0 without
    // a player); the member names of an item group (null when the name is no group);
    // placeables of that name (letter case aside) on the active ship and in the current
    // area, one each.
    virtual int32_t CountCarriedItem(const std::wstring& name) const = 0;
    virtual const Vector<std::wstring>* GetItemGroup(const std::wstring& name) const = 0;
    virtual int32_t CountActiveShipPlaceables(const std::wstring& name) const = 0;
    virtual int32_t CountAreaPlaceables(const std::wstring& name) const = 0;
    // Whether the item catalogue has the item (nothing is reported).
    virtual bool IsItemKnown(const std::wstring& name) const = 0;
    // Fills a row's icon and colours from the item's catalogue entry; false, reported by
    // the catalogue, for an item it lacks.
    virtual bool DescribeItem(const std::wstring& name, QuestProgressEntry& row) const = 0;
    // Whether the player wears clothing at the equipment location.
    virtual bool IsWearingAt(int32_t location) const = 0;

    // Places: the map coordinates of the current area and of a landmark ((-1, -1) when the
    // map does not know it or there is no map); the player's movement state (false without
    // a player).
    virtual IntVector2 GetCurrentArea() const = 0;
    virtual IntVector2 GetLandmarkArea(const std::wstring& landmark) const = 0;
    virtual bool GetPlayerMovementState(int32_t& state) const = 0;

    // The game director: its current direction file (empty without a director), running
    // another one for the current area, and going back to the area's own.
    virtual std::wstring GetDirectionFile() const = 0;
    virtual void LoadDirectionFile(const std::wstring& path) = 0;
    virtual void RestoreAreaDirection() = 0;

    // Ships: spawns the entry's object; when it is an airship the director may never
    // remove it, its crew complement becomes 0 (its crew adds no danger), and its id is
    // returned. InvalidGameObjectId when nothing was made or what
    // was made is no airship.
    virtual GameObjectId SpawnDefenceShip(const SpawnListEntry& entry) = 0;
    virtual QuestShipStatus GetShipStatus(GameObjectId id) const = 0;
    // The first object of that name in the whole world (letter case aside): false when
    // there is none or, reported, when it is no airship.
    virtual bool GetNamedShip(const std::wstring& name, QuestShipReport& out) const = 0;
    // Lets the named ship's anchor go (nothing when it is not anchored or not there).
    virtual void ReleaseAnchor(const std::wstring& name) = 0;
    // Whether the player is at the controls of the player's active ship.
    virtual bool IsPlayerSteeringActiveShip() const = 0;
};
