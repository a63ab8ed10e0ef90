#pragma once
// A boss hall: plain background in a fancy frame with a fancy column every third cell, and
// a floor platform where one fits.

#include "Game/Generation/Dungeon/RoomSubRegions/RoomSubRegion.h"

class RuinBossRoomPattern1 : public RoomSubRegion
{
public:
    using RoomSubRegion::RoomSubRegion;
    void Generate(const DungeonGenerationSettings& settings, BlockGridObject* grid, GameWorld* world) override;
};
