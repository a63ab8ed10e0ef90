#pragma once
// A trap room, entered from above: plain background with fancy frames, and iron spikes on
// every floor cell that stands on a solid block.

#include "Game/Generation/Dungeon/RoomSubRegions/RoomSubRegion.h"

class RuinTrapPattern1 : public RoomSubRegion
{
public:
    using RoomSubRegion::RoomSubRegion;
    void Generate(const DungeonGenerationSettings& settings, BlockGridObject* grid, GameWorld* world) override;

    // A block spikes can stand on: not empty, placeable, reserved, platform, support, column
    // or spikes, and not destroyed.
    static bool IsTrapSupport(BlockInstance cell);
};
