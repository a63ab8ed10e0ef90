#pragma once
// A floor of wall three rows thick with a pit of iron spikes sunk into it, under a room of
// plain background with fancy frames.

#include "Game/Generation/Dungeon/RoomSubRegions/RoomSubRegion.h"

class RuinSpikePlatformPattern1 : public RoomSubRegion
{
public:
    using RoomSubRegion::RoomSubRegion;
    void Generate(const DungeonGenerationSettings& settings, BlockGridObject* grid, GameWorld* world) override;
};
