#pragma once
// A quest to hold an area against two enemy airships: while it is in progress and the
// player is in the quest's area (its "inProgressMapLandmark"), the game director runs the
// quest's direction file, and the quest spawns the ships of its "spawnInfo" there, one a
// frame until two are out. A ship counts as defeated once it is gone or
// its whole crew is; with both defeated the goal is met and the area's own direction comes
// back.
//
//   HoldTheHarbour = { objectType = "DefendAreaQuest", ...,
//       gameDirectionOverride = "../Data/GameDirection/HarbourDefence.lua",
//       spawnInfo = { spawnType = SpawnType.Ship, spawnFile = "...", ... } }
//
// A "spawnInfo" that makes anything but a ship is refused when the quest is read. The
// spawn entry is not saved: a quest loaded before both ships were out reads it again from
// its quest file.

#include "Game/Quest/Quest.h"
#include "Game/World/GameObjectId.h"

#include <cstdint>
#include <string>

struct SpawnListEntry;

class DefendAreaQuest : public Quest
{
public:
    static constexpr int32_t ShipCount = 2;
    // The quest whose defence unlocks its achievement.
    static constexpr const wchar_t* HarbourQuestName = L"Chapter5Quest1";

    DefendAreaQuest();
    explicit DefendAreaQuest(ScriptTableAccessor& table);
    ~DefendAreaQuest() override;

    // RefreshState; then in progress DefendTick, ready or completed RestoreDirection.
    void Update(float dt) override;
    void RefreshState() override;
    // One row, "ZeppelinHydrogenBalloon" (when the catalogue has it): half the ships
    // defeated, in whole numbers, of 2.
    void GetProgressItems() override;
    float GetPercentProgress() override { return GetState() == QuestState_Completed ? 1.0f : 0.0f; }
    // The base record, then the override (wide text), the two slots' object ids, the ships
    // spawned and the ships defeated (int32 each).
    void Serialize(OutputArchive& archive) override;
    // Reads the same (counts outside 0..2 are refused) and finds the ships again on the
    // next tick; while fewer than two were spawned the spawn entry is read again from the
    // quest file.
    bool Unserialize(InputArchive& archive) override;

    // In the quest's area: the quest's direction file runs; the ships are found again after
    // a load or a return, or one is spawned while fewer than two are out; the defeated ones
    // are counted. Away from it: the area's own direction, and the ships are left as they
    // were until the player is back.
    void DefendTick();
    // Whether the player is outside the quest's area, that of its in-progress landmark (a
    // quest without one, or with one the map does not know, is held wherever the player is).
    bool IsPlayerAway() const;
    // The area's own direction comes back while the quest's file runs.
    void RestoreDirection();

    const std::wstring& GetDirectionOverride() const { return m_directionOverride; }
    const SpawnListEntry* GetSpawnEntry() const { return m_spawnEntry; }
    GameObjectId GetShipId(int32_t slot) const { return m_slots[slot].id; }
    int32_t GetShipsSpawned() const { return m_shipsSpawned; }
    int32_t GetShipsDefeated() const { return m_shipsDefeated; }

private:
    struct ShipSlot
    {
        GameObjectId id = InvalidGameObjectId;
        // Whether the id is known to lead to the quest's ship.
        bool linked = false;
    };

    // The entry of the table's "spawnInfo": none, reported, without one or when it makes
    // anything but a ship.
    void ReadSpawnEntry(ScriptTableAccessor& table);
    // The "spawnInfo" of this quest's table in its quest file.
    void ReadSpawnEntryFromFile();

    std::wstring m_directionOverride;
    SpawnListEntry* m_spawnEntry = nullptr;
    ShipSlot m_slots[ShipCount];
    int32_t m_shipsSpawned = 0;
    int32_t m_shipsDefeated = 0;
    bool m_relinkPending = false;
    bool m_defenceTold = false;
};
