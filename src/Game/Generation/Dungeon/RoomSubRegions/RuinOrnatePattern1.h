#pragma once
// The ornate boss hall: a square rose window between two boss halls along the longer side,
// with the boss at the window's centre.

#include "Game/Generation/Dungeon/RoomSubRegions/RoomSubRegion.h"

class RuinOrnatePattern1 : public RoomSubRegion
{
public:
    using RoomSubRegion::RoomSubRegion;
    void Generate(const DungeonGenerationSettings& settings, BlockGridObject* grid, GameWorld* world) override;

    // The rectangle along its longer side: a first end part of (long - short) / 2 cells, a
    // short x short square and a last end part, as three (min, max) pairs.
    static void DivideAroundSquare(const IntVector2& minimum, const IntVector2& maximum, IntVector2 parts[6]);
};
