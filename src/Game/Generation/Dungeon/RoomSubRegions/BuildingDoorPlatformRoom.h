#pragma once
// A building room whose side doors get ledges: strips along the left and right walls with
// the ledge pattern in front of doors and the rest pattern elsewhere, the inner pattern
// between them.

#include "Game/Generation/Dungeon/RoomSubRegions/RoomSubRegion.h"

class BuildingDoorPlatformRoom : public RoomSubRegion
{
public:
    BuildingDoorPlatformRoom(GenerationRegion* region, const IntVector2& minimum, const IntVector2& maximum,
                             bool allowPlatforms, bool allowTurrets, int32_t innerPattern, int32_t ledgePattern,
                             int32_t restPattern)
        : RoomSubRegion(region, minimum, maximum, allowPlatforms, allowTurrets), m_innerPattern(innerPattern),
          m_ledgePattern(ledgePattern), m_restPattern(restPattern)
    {
    }
    void Generate(const DungeonGenerationSettings& settings, BlockGridObject* grid, GameWorld* world) override;

    int32_t m_innerPattern;
    int32_t m_ledgePattern;
    int32_t m_restPattern;
};
