/*
 * Cuts a strip off each side of the room that has a door, lets the connection-aware divider draw
 * it, and gives the remaining middle to the inner pattern. Each strip moves the matching edge of
 * the inner rectangle, so the inner pattern has to come last.
 */
#include "Game/Generation/Dungeon/RoomSubRegions/BuildingDoorPlatformRoom.h"

#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/Generation/Descriptors/DungeonGenerationSettings.h"
#include "Game/Generation/Dungeon/DungeonDraws.h"
#include "Game/Generation/Dungeon/GenerationRegion.h"
#include "Game/Generation/Dungeon/RegionConnection.h"
#include "Game/Generation/Dungeon/RoomSubRegions/RoomSubRegionFactory.h"
#include "Game/Generation/GenerationUtilities.h"
#include "Game/Generation/Dungeon/RoomSubRegions/ConnectionAwareDivideSubRegion.h"

void BuildingDoorPlatformRoom::Generate(const DungeonGenerationSettings& settings, BlockGridObject* grid,
                                        GameWorld* world)
{
    const int32_t x0 = m_min.x, y0 = m_min.y, x1 = m_max.x, y1 = m_max.y;
    const int32_t width = settings.m_doorPlatformWidth;
    IntVector2 innerMin = m_min, innerMax = m_max;
    // Strips are cut only if both would fit with at least one column between them: with a width of
    // 4, a room 9 wide qualifies and one 8 wide does not. Otherwise, or without a region, the
    // inner pattern gets the whole rectangle.
    if (m_region && width * 2 < x1 - x0)
    {
        if (m_region->m_sides[GenerationRegion::LeftSide].HasDoor())
        {
            ConnectionAwareDivideSubRegion strip(m_region, m_min, IntVector2(x0 + width, y1), m_allowPlatforms,
                                                 m_allowTurrets, m_ledgePattern, m_restPattern,
                                                 ConnectionAwareDivideSubRegion::LeftSide, 1);
            strip.Generate(settings, grid, world);
            // With a door on the left only, a room from 0 to 20 and a width of 4 leave 4 to 20
            // inside.
            innerMin.x = x0 + width;
        }
        if (m_region->m_sides[GenerationRegion::RightSide].HasDoor())
        {
            ConnectionAwareDivideSubRegion strip(m_region, IntVector2(x1 - width, y0), m_max, m_allowPlatforms,
                                                 m_allowTurrets, m_ledgePattern, m_restPattern,
                                                 ConnectionAwareDivideSubRegion::RightSide, 1);
            strip.Generate(settings, grid, world);
            innerMax.x = x1 - width;
        }
    }
    // A null result leaves the middle undrawn, while the strips stay.
    if (RoomSubRegion* inner = RoomSubRegionFactory::CreateRoomSubRegion(m_region, innerMin, innerMax, m_innerPattern,
                                                                        settings, m_allowPlatforms, m_allowTurrets))
    {
        inner->Generate(settings, grid, world);
        delete inner;
    }
}
