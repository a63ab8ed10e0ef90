#pragma once
// The walls of a furnished building room: a panelled lower wall 10 to 20 rows high under
// bands of windows; a room lower than 16 rows is panelled all over.

#include "Game/Generation/Dungeon/RoomSubRegions/RoomSubRegion.h"

class BuildingWindowRoom1 : public RoomSubRegion
{
public:
    using RoomSubRegion::RoomSubRegion;
    void Generate(const DungeonGenerationSettings& settings, BlockGridObject* grid, GameWorld* world) override;
};
