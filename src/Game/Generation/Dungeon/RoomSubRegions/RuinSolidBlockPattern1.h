#pragma once
// Solid ruin wall over the whole rectangle.

#include "Game/Generation/Dungeon/RoomSubRegions/RoomSubRegion.h"

class RuinSolidBlockPattern1 : public RoomSubRegion
{
public:
    using RoomSubRegion::RoomSubRegion;
    void Generate(const DungeonGenerationSettings& settings, BlockGridObject* grid, GameWorld* world) override;
};
