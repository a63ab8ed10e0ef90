#pragma once
// A plain band of a building's wall, then a ledge under a side door, or a floor platform,
// a turret and a travel object.

#include "Game/Generation/Dungeon/RoomSubRegions/RoomSubRegion.h"

class BuildingBackgroundPattern1 : public RoomSubRegion
{
public:
    using RoomSubRegion::RoomSubRegion;
    void Generate(const DungeonGenerationSettings& settings, BlockGridObject* grid, GameWorld* world) override;
};
