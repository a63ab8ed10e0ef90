#pragma once
// The dreadnought's chamber: the pedestal room as a square between two boss halls along the
// longer side.

#include "Game/Generation/Dungeon/RoomSubRegions/RoomSubRegion.h"

class DreadnaughtMagnumOpusChamberPattern1 : public RoomSubRegion
{
public:
    using RoomSubRegion::RoomSubRegion;
    void Generate(const DungeonGenerationSettings& settings, BlockGridObject* grid, GameWorld* world) override;
};
