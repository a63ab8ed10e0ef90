#pragma once
// A leaf of a split ruin room. Deep inside a large region (more than 9 cells from every
// side) it may become another pattern from largeRegionSectionSelections; anywhere else, and
// for a pick that would split again or that the factory does not build, the ordinary room.

#include "Game/Generation/Dungeon/RoomSubRegions/RoomSubRegion.h"

class RuinSectionOfLargeRegionPattern1 : public RoomSubRegion
{
public:
    using RoomSubRegion::RoomSubRegion;
    void Generate(const DungeonGenerationSettings& settings, BlockGridObject* grid, GameWorld* world) override;
};
