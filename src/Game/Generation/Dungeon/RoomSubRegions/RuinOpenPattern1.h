#pragma once
// Open space: no blocks, only a turret where one fits.

#include "Game/Generation/Dungeon/RoomSubRegions/RoomSubRegion.h"

class RuinOpenPattern1 : public RoomSubRegion
{
public:
    using RoomSubRegion::RoomSubRegion;
    void Generate(const DungeonGenerationSettings& settings, BlockGridObject* grid, GameWorld* world) override;
};
