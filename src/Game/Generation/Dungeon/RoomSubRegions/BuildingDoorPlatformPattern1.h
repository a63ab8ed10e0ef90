#pragma once
// The strip in front of a side door of a building room: panelling and a floor of wall under
// the door (island cells and the others take the walls the other way round from the ruins).

#include "Game/Generation/Dungeon/RoomSubRegions/RoomSubRegion.h"

class BuildingDoorPlatformPattern1 : public RoomSubRegion
{
public:
    using RoomSubRegion::RoomSubRegion;
    void Generate(const DungeonGenerationSettings& settings, BlockGridObject* grid, GameWorld* world) override;
};
