/*
 * Answers a quest's questions from plain public fields, so that a test sets the fields, lets the
 * quest ask, and reads the results back. The queries are lookups in which a missing key has a
 * fixed answer, such as zero, null, Gone or (-1, -1), and not an error. Calls that change the
 * world write to the same fields, so a later query sees their effect, and counters or lists record
 * that they came. The fields are not tied together: an item put in carried is not thereby known,
 * and a spawned ship gets no entry in namedShips.
 */
#pragma once
// A small world for the quest kinds, set by the test: what the player carries and wears,
// item groups, placeables on the active ship and in the area, where the player is, the
// director's file, the ships a defence spawns and the named ships.

#include "Game/AI/GameDirector/EnemySpawner.h"
#include "Game/Quest/QuestProgressEntry.h"
#include "Game/Quest/QuestWorld.h"

#include <map>
#include <set>
#include <string>
#include <vector>

class FakeQuestWorld : public QuestWorld
{
public:
    int32_t CountCarriedItem(const std::wstring& name) const override { return Get(carried, name); }
    // The pointer leads into groups itself and holds until that entry is erased. An unknown group
    // gives null, while a known group without items gives an empty list.
    const Vector<std::wstring>* GetItemGroup(const std::wstring& name) const override
    {
        auto found = groups.find(name);
        return found == groups.end() ? nullptr : &found->second;
    }
    int32_t CountActiveShipPlaceables(const std::wstring& name) const override { return Get(shipPlaceables, name); }
    int32_t CountAreaPlaceables(const std::wstring& name) const override { return Get(areaPlaceables, name); }
    bool IsItemKnown(const std::wstring& name) const override { return knownItems.count(name) != 0; }
    // An unknown item leaves the row untouched. For a known one only the icon and primary colour
    // are written, so "Rope" gets the icon "icon:Rope" and the row's other fields keep what they
    // held.
    bool DescribeItem(const std::wstring& name, QuestProgressEntry& row) const override
    {
        if (!IsItemKnown(name))
            return false;
        row.icon = L"icon:" + name;
        row.primaryColour = Vector4(0.5f, 0.5f, 0.5f, 1.0f);
        return true;
    }
    bool IsWearingAt(int32_t location) const override { return worn.count(location) != 0; }

    IntVector2 GetCurrentArea() const override { return currentArea; }
    IntVector2 GetLandmarkArea(const std::wstring& landmark) const override
    {
        auto found = landmarks.find(landmark);
        return found == landmarks.end() ? IntVector2(-1, -1) : found->second;
    }
    // The state is written even when hasPlayer is false, so only the return value tells whether
    // there is a player.
    bool GetPlayerMovementState(int32_t& state) const override
    {
        state = movementState;
        return hasPlayer;
    }

    std::wstring GetDirectionFile() const override { return directionFile; }
    void LoadDirectionFile(const std::wstring& path) override
    {
        directionFile = path;
        ++directionLoads;
    }
    // Loading a file leaves areaDirectionFile alone, which is why the area's own choice can be put
    // back here.
    void RestoreAreaDirection() override
    {
        directionFile = areaDirectionFile;
        ++directionRestores;
    }

    GameObjectId SpawnDefenceShip(const SpawnListEntry& entry) override
    {
        // Noted before the switch below, so a refused spawn is listed too. It uses up no id: after
        // one refusal the next ship is still 100, then 101.
        spawnedFiles.push_back(entry.spawnFile);
        if (!spawnMakesShips)
            return InvalidGameObjectId;
        const GameObjectId id = nextShipId++;
        ships[id] = QuestShipStatus::Crewed;
        return id;
    }
    QuestShipStatus GetShipStatus(GameObjectId id) const override
    {
        auto found = ships.find(id);
        return found == ships.end() ? QuestShipStatus::Gone : found->second;
    }
    bool GetNamedShip(const std::wstring& name, QuestShipReport& out) const override
    {
        auto found = namedShips.find(name);
        if (found == namedShips.end())
            return false;
        out = found->second;
        return true;
    }
    void ReleaseAnchor(const std::wstring& name) override
    {
        auto found = namedShips.find(name);
        // Only a ship still at anchor counts, so releasing the same one twice adds one to
        // anchorsReleased.
        if (found != namedShips.end() && found->second.anchored)
        {
            found->second.anchored = false;
            ++anchorsReleased;
        }
    }
    bool IsPlayerSteeringActiveShip() const override { return steeringActiveShip; }

    std::map<std::wstring, int32_t> carried;
    std::map<std::wstring, Vector<std::wstring>> groups;
    std::map<std::wstring, int32_t> shipPlaceables;
    std::map<std::wstring, int32_t> areaPlaceables;
    std::set<std::wstring> knownItems = {L"Rope", L"Lantern", L"BronzeSteamEngine", L"ZeppelinHydrogenBalloon",
                                         L"BlueParatrooperPants", L"LeatherBoots"};
    std::set<int32_t> worn;
    IntVector2 currentArea = IntVector2(0, 0);
    std::map<std::wstring, IntVector2> landmarks;
    bool hasPlayer = true;
    int32_t movementState = 0;
    std::wstring directionFile = L"../Data/GameDirection/Wild.lua";
    std::wstring areaDirectionFile = L"../Data/GameDirection/Wild.lua";
    int directionLoads = 0;
    int directionRestores = 0;
    bool spawnMakesShips = true;
    GameObjectId nextShipId = 100;
    std::vector<std::wstring> spawnedFiles;
    std::map<GameObjectId, QuestShipStatus> ships;
    std::map<std::wstring, QuestShipReport> namedShips;
    int anchorsReleased = 0;
    bool steeringActiveShip = false;

private:
    static int32_t Get(const std::map<std::wstring, int32_t>& counts, const std::wstring& name)
    {
        // Looked up with find, as operator[] would insert the missing name and cannot be used on a
        // const map.
        auto found = counts.find(name);
        return found == counts.end() ? 0 : found->second;
    }
};
