#pragma once
// A split ruin room inside a frame of fancy background.

#include "Game/Generation/Dungeon/RoomSubRegions/RoomSubRegion.h"

class RuinBorderedSplitPattern1 : public RoomSubRegion
{
public:
    using RoomSubRegion::RoomSubRegion;
    void Generate(const DungeonGenerationSettings& settings, BlockGridObject* grid, GameWorld* world) override;
};
