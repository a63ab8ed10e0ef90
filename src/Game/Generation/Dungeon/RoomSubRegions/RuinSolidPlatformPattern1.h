#pragma once
// A floor of wall two rows thick under an ordinary ruin room.

#include "Game/Generation/Dungeon/RoomSubRegions/RoomSubRegion.h"

class RuinSolidPlatformPattern1 : public RoomSubRegion
{
public:
    using RoomSubRegion::RoomSubRegion;
    void Generate(const DungeonGenerationSettings& settings, BlockGridObject* grid, GameWorld* world) override;
};
