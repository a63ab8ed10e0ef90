#pragma once
// The recursive splitter of ordinary ruin rooms: cuts its rectangle across the longer side
// by a divider line of fancy background, at least patternSubRegionMinSize cells from either
// end, until the parts are too small to cut; each part is then a section of the room.

#include "Game/Generation/Dungeon/RoomSubRegions/RoomSubRegion.h"

class RuinSplitPattern1 : public RoomSubRegion
{
public:
    using RoomSubRegion::RoomSubRegion;
    void Generate(const DungeonGenerationSettings& settings, BlockGridObject* grid, GameWorld* world) override;
};
