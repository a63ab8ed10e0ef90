#pragma once
// The boss's treasure room: the treasure room with the boss treasure.

#include "Game/Generation/Dungeon/RoomSubRegions/RuinTreasureRoomPattern1.h"

class RuinBossTreasureRoomPattern1 : public RuinTreasureRoomPattern1
{
public:
    using RuinTreasureRoomPattern1::RuinTreasureRoomPattern1;
    void Generate(const DungeonGenerationSettings& settings, BlockGridObject* grid, GameWorld* world) override;
};
