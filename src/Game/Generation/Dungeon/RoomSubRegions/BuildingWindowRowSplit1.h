#pragma once
// Bands of a building's wall, split by divider rows: below every divider a band of windows
// (when windows is set), above the highest plain wall.

#include "Game/Generation/Dungeon/RoomSubRegions/RoomSubRegion.h"

class BuildingWindowRowSplit1 : public RoomSubRegion
{
public:
    BuildingWindowRowSplit1(GenerationRegion* region, const IntVector2& minimum, const IntVector2& maximum,
                            bool allowPlatforms, bool allowTurrets, bool windows)
        : RoomSubRegion(region, minimum, maximum, allowPlatforms, allowTurrets), m_windows(windows)
    {
    }
    void Generate(const DungeonGenerationSettings& settings, BlockGridObject* grid, GameWorld* world) override;

    bool m_windows;
};
