#pragma once
// A round boss room: a floor-to-ceiling rose window in open space, the boss at its centre.

#include "Game/Generation/Dungeon/RoomSubRegions/RoomSubRegion.h"

class RuinCircularBossRoomPattern1 : public RoomSubRegion
{
public:
    using RoomSubRegion::RoomSubRegion;
    void Generate(const DungeonGenerationSettings& settings, BlockGridObject* grid, GameWorld* world) override;
};
