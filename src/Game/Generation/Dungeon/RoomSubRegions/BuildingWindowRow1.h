#pragma once
// One band of windows: plain wall with windows of one width at one spacing, kept the same
// distance from both ends.

#include "Game/Generation/Dungeon/RoomSubRegions/RoomSubRegion.h"

class BuildingWindowRow1 : public RoomSubRegion
{
public:
    using RoomSubRegion::RoomSubRegion;
    void Generate(const DungeonGenerationSettings& settings, BlockGridObject* grid, GameWorld* world) override;
};
