#pragma once
// A storage room: a bordered split room in the fancier backgrounds whose sections get
// platforms wherever they can and storage objects in place of travel objects.

#include "Game/Generation/Dungeon/RoomSubRegions/RoomSubRegion.h"

class RuinStoragePattern1 : public RoomSubRegion
{
public:
    using RoomSubRegion::RoomSubRegion;
    void Generate(const DungeonGenerationSettings& settings, BlockGridObject* grid, GameWorld* world) override;
};
