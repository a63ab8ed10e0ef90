#pragma once
// A dining room: windowed walls, and a table with chairs on the floor away from hatches.

#include "Game/Generation/Dungeon/RoomSubRegions/RoomSubRegion.h"

class BuildingDiningRoom1 : public RoomSubRegion
{
public:
    using RoomSubRegion::RoomSubRegion;
    void Generate(const DungeonGenerationSettings& settings, BlockGridObject* grid, GameWorld* world) override;
};
