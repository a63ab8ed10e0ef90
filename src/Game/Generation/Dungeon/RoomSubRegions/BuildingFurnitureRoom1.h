#pragma once
// A furnished room: windowed walls, and the arrangement's furniture on the floor away from
// hatches (none for arrangement 0).

#include "Game/Generation/Dungeon/RoomSubRegions/RoomSubRegion.h"

class BuildingFurnitureRoom1 : public RoomSubRegion
{
public:
    BuildingFurnitureRoom1(GenerationRegion* region, const IntVector2& minimum, const IntVector2& maximum,
                           bool allowPlatforms, bool allowTurrets, int32_t arrangement)
        : RoomSubRegion(region, minimum, maximum, allowPlatforms, allowTurrets), m_arrangement(arrangement)
    {
    }
    void Generate(const DungeonGenerationSettings& settings, BlockGridObject* grid, GameWorld* world) override;

    int32_t m_arrangement;
};
