/*
 * Chooses what one section of a room becomes and has that pattern draw it. The choice starts as
 * RuinPattern1Type and changes only when the section lies deep enough in a large region and the
 * settings offer a selection. Each way out draws the section exactly once, either through a
 * factory-made pattern or through RuinPattern1.
 */
#include "Game/Generation/Dungeon/RoomSubRegions/RuinSectionOfLargeRegionPattern1.h"

#include "Core/Assert.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/Generation/Descriptors/DungeonGenerationSettings.h"
#include "Game/Generation/Dungeon/DungeonDraws.h"
#include "Game/Generation/Dungeon/GenerationRegion.h"
#include "Game/Generation/Dungeon/RegionConnection.h"
#include "Game/Generation/GenerationUtilities.h"
#include "Game/Generation/Dungeon/RoomSubRegions/RoomSubRegionFactory.h"
#include "Game/Generation/Dungeon/RoomSubRegions/RuinPattern1.h"

#include <algorithm>

void RuinSectionOfLargeRegionPattern1::Generate(const DungeonGenerationSettings& settings, BlockGridObject* grid,
                                                GameWorld* world)
{
    const int32_t x0 = m_min.x, y0 = m_min.y, x1 = m_max.x, y1 = m_max.y;
    const GenerationRegion* region = m_region;
    int32_t picked = RuinPattern1Type;
    if (region && region->GetWidth() >= settings.m_minLargeRegionDim && region->GetHeight() >= settings.m_minLargeRegionDim)
    {
        // The smallest of the four gaps between section and region decides. Gaps of 12, 20, 10 and
        // 15 give 10, which passes; a single gap of 9 fails.
        const int32_t nearest = std::min(std::min(x0 - region->m_minX, region->m_maxX - x1),
                                         std::min(y0 - region->m_minY, region->m_maxY - y1));
        if (nearest > 9 && !settings.m_largeRegionSectionSelections.GetSelections().empty())
            picked = settings.m_largeRegionSectionSelections.Select();
    }
    // A pattern that splits would come back here and split its rectangle again without end.
    if (picked != RuinPattern1Type && !RoomSubRegionFactory::SplitsAgain(picked))
    {
        // A null result falls through to the ordinary room below. A pattern that was built belongs
        // to this method, which deletes it after drawing.
        if (RoomSubRegion* pattern = RoomSubRegionFactory::CreateRoomSubRegion(m_region, m_min, m_max, picked, settings,
                                                                              m_allowPlatforms, m_allowTurrets))
        {
            pattern->Generate(settings, grid, world);
            delete pattern;
            return;
        }
    }
    RuinPattern1 room(m_region, m_min, m_max, m_allowPlatforms, m_allowTurrets);
    room.Generate(settings, grid, world);
}
