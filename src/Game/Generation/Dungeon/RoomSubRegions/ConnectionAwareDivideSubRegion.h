#pragma once
// A strip along one side of a region, cut into the parts in front of that side's passable
// connections (widened by margin at both ends), which get connectionPattern, and the rest,
// which gets restPattern.

#include "Game/Generation/Dungeon/RoomSubRegions/RoomSubRegion.h"

class ConnectionAwareDivideSubRegion : public RoomSubRegion
{
public:
    enum Side
    {
        TopSide = 0,
        BottomSide = 1,
        LeftSide = 2,
        RightSide = 3
    };
    ConnectionAwareDivideSubRegion(GenerationRegion* region, const IntVector2& minimum, const IntVector2& maximum,
                                   bool allowPlatforms, bool allowTurrets, int32_t connectionPattern,
                                   int32_t restPattern, int32_t side, int32_t margin)
        : RoomSubRegion(region, minimum, maximum, allowPlatforms, allowTurrets), m_connectionPattern(connectionPattern),
          m_restPattern(restPattern), m_side(side), m_margin(margin)
    {
    }
    void Generate(const DungeonGenerationSettings& settings, BlockGridObject* grid, GameWorld* world) override;

    int32_t m_connectionPattern;
    int32_t m_restPattern;
    int32_t m_side;
    int32_t m_margin;
};
