#pragma once
// The dreadnought's entrance hall: plain wall in concentric fancy frames with a round window
// (yellow glass above its middle, wall below), the teleporter to the outside, and the
// player's arrival point, which takes the place of any arrival point the world held.
// The windows are drawn round the room's centre whatever its size; cells outside the grid
// are skipped.

#include "Core/Math/Vector3.h"
#include "Game/Generation/Dungeon/RoomSubRegions/RoomSubRegion.h"

class GameObject;

class DreadnaughtEntrancePattern1 : public RoomSubRegion
{
public:
    using RoomSubRegion::RoomSubRegion;
    void Generate(const DungeonGenerationSettings& settings, BlockGridObject* grid, GameWorld* world) override;

    // The item of the teleporter to the outside.
    static constexpr const wchar_t* TeleporterItem = L"DreadnaughtTeleporterToExterior";
    // The name of the world's arrival point and the file it is made from.
    static constexpr const wchar_t* SpawnPointName = L"PlayerSpawnPoint";
    static constexpr const wchar_t* SpawnPointFile = L"../Data/Objects/Spawnpoint.lua";

    // Writes the circle of radius r round (cx, cy): the ring r - 2 .. r as rim, the other
    // cells by inner (upper half, y >= cy) and lower (y < cy); a lower value with an empty
    // foreground and background of 0 keeps those cells as they are.
    static void DrawRoundWindow(BlockGridObject* grid, int32_t cx, int32_t cy, int32_t r, BlockInstance rim,
                                BlockInstance upper, bool writeUpper, BlockInstance lower);
    // A new arrival point at the position, added to the world; "ERROR Creating spawnpoint"
    // and null when the file makes nothing.
    static GameObject* CreateSpawnPoint(GameWorld* world, const Vector3& position);
};
