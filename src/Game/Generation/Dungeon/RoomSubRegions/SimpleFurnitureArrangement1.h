#pragma once
// Furniture on a room's floor: a first object, and a second one beside it on a random side
// when the room is wide enough for both with their gap and margin; else the first alone,
// centred. Objects stand on the row under the rectangle.

#include "Game/Generation/Dungeon/RoomSubRegions/RoomSubRegion.h"

class SimpleFurnitureArrangement1 : public RoomSubRegion
{
public:
    SimpleFurnitureArrangement1(GenerationRegion* region, const IntVector2& minimum, const IntVector2& maximum,
                                bool allowPlatforms, bool allowTurrets, const wchar_t* first, const wchar_t* second,
                                const IntVector2& firstSize, const IntVector2& secondSize, int32_t gap, int32_t margin)
        : RoomSubRegion(region, minimum, maximum, allowPlatforms, allowTurrets), m_first(first), m_second(second),
          m_firstSize(firstSize), m_secondSize(secondSize), m_gap(gap), m_margin(margin)
    {
    }
    void Generate(const DungeonGenerationSettings& settings, BlockGridObject* grid, GameWorld* world) override;

    std::wstring m_first;
    std::wstring m_second;
    IntVector2 m_firstSize;
    IntVector2 m_secondSize;
    int32_t m_gap;
    int32_t m_margin;
};
