#pragma once
// The hall before the boss's treasure: plain background in a double fancy frame, with a
// corridor of fancy background wound through it.

#include "Game/Generation/Dungeon/RoomSubRegions/RoomSubRegion.h"

class RuinHallToBossTreasureRoomPattern1 : public RoomSubRegion
{
public:
    using RoomSubRegion::RoomSubRegion;
    void Generate(const DungeonGenerationSettings& settings, BlockGridObject* grid, GameWorld* world) override;
};
