#pragma once
// A rose window of four overlapping lobes in coloured glass, in a fancy rim with iron
// outside it. DrawRoseWindow also draws the circular boss room's floor of glass.

#include "Game/Generation/Dungeon/RoomSubRegions/RoomSubRegion.h"

class RuinStainGlassPattern2 : public RoomSubRegion
{
public:
    using RoomSubRegion::RoomSubRegion;
    void Generate(const DungeonGenerationSettings& settings, BlockGridObject* grid, GameWorld* world) override;

    // The window over the rectangle; circularBossRoom: no frame, every cell visited, empty
    // cells outside the circle, plain rims and a central disc.
    static void DrawRoseWindow(const DungeonGenerationSettings& settings, BlockGridObject* grid,
                               const IntVector2& minimum, const IntVector2& maximum, bool circularBossRoom);
};
