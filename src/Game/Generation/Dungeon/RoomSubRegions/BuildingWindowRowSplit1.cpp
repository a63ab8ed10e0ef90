/*
 * Cuts a wall recursively into a lower and an upper part with a one-row divider between them,
 * until a part is under 14 rows high and is drawn as windows or plain pattern.
 */
#include "Game/Generation/Dungeon/RoomSubRegions/BuildingWindowRowSplit1.h"

#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/Generation/Descriptors/DungeonGenerationSettings.h"
#include "Game/Generation/Dungeon/DungeonDraws.h"
#include "Game/Generation/Dungeon/GenerationRegion.h"
#include "Game/Generation/Dungeon/RegionConnection.h"
#include "Game/Generation/Dungeon/RoomSubRegions/RoomSubRegionFactory.h"
#include "Game/Generation/GenerationUtilities.h"
#include "Game/Generation/Dungeon/RoomSubRegions/BuildingBackgroundPattern1.h"
#include "Game/Generation/Dungeon/RoomSubRegions/BuildingWindowRow1.h"

void BuildingWindowRowSplit1::Generate(const DungeonGenerationSettings& settings, BlockGridObject* grid,
                                       GameWorld* world)
{
    const int32_t x0 = m_min.x, y0 = m_min.y, x1 = m_max.x, y1 = m_max.y;
    const int32_t h = y1 - y0;
    // m_windows counts just for a part too low to split; a higher one ignores it and passes true
    // to its lower and false to its upper part.
    if (h < 14)
    {
        if (m_windows)
        {
            BuildingWindowRow1 row(m_region, m_min, m_max, m_allowPlatforms, m_allowTurrets);
            row.Generate(settings, grid, world);
        }
        else
        {
            BuildingBackgroundPattern1 plain(m_region, m_min, m_max, m_allowPlatforms, m_allowTurrets);
            plain.Generate(settings, grid, world);
        }
        return;
    }
    // The lower part gets at least 6 rows and the upper at least 7. With h = 20 the offset is 6 to
    // 12, leaving 13 to 7 rows above the divider. Both parts are lower than h, so the recursion
    // ends.
    int32_t d = y0 + 6;
    if (y1 != y0 + 14)
        d += static_cast<int32_t>(RandomNext() % (h - 13));
    BuildingWindowRowSplit1 lower(m_region, m_min, IntVector2(x1, d), m_allowPlatforms, m_allowTurrets, true);
    lower.Generate(settings, grid, world);
    BuildingWindowRowSplit1 upper(m_region, IntVector2(x0, d + 1), m_max, m_allowPlatforms, m_allowTurrets, false);
    upper.Generate(settings, grid, world);
    FillBlockRect(grid, settings.m_backgroundBlockFancy1, settings.m_backgroundBlockFancy1, true, x0, d, x1, d + 1);
}
