/*
 * Panels the strip with a background block, then lays a floor one row high across its full width.
 */
#include "Game/Generation/Dungeon/RoomSubRegions/BuildingDoorPlatformPattern1.h"

#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/Generation/Descriptors/DungeonGenerationSettings.h"
#include "Game/Generation/Dungeon/DungeonDraws.h"
#include "Game/Generation/Dungeon/GenerationRegion.h"
#include "Game/Generation/Dungeon/RegionConnection.h"
#include "Game/Generation/Dungeon/RoomSubRegions/RoomSubRegionFactory.h"
#include "Game/Generation/GenerationUtilities.h"

void BuildingDoorPlatformPattern1::Generate(const DungeonGenerationSettings& settings, BlockGridObject* grid,
                                            GameWorld* world)
{
    const int32_t x0 = m_min.x, y0 = m_min.y, x1 = m_max.x, y1 = m_max.y;
    (void)world;
    FillBlockRect(grid, settings.m_backgroundBlockFancy1, settings.m_backgroundBlockFancy1, true, x0, y0, x1, y1);
    // A strip that starts at the region's bottom gets its floor one row lower, outside the region;
    // a higher one uses its own lowest row. With the region starting at 20, a strip at 20 gives
    // row 19 and a strip at 24 gives row 24.
    const int32_t row = m_region && m_region->m_minY >= y0 ? y0 - 1 : y0;
    FillBlockRect(grid, settings.m_nonGeneratedWallBlock, settings.m_generatedWallBlock, true, x0, row, x1, row + 1);
}
