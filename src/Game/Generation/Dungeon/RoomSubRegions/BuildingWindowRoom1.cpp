/*
 * Draws a random height for the lower wall, hands the rows above it to BuildingWindowRowSplit1 and
 * fills the rows below it with a single block.
 */
#include "Game/Generation/Dungeon/RoomSubRegions/BuildingWindowRoom1.h"

#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/Generation/Descriptors/DungeonGenerationSettings.h"
#include "Game/Generation/Dungeon/DungeonDraws.h"
#include "Game/Generation/Dungeon/GenerationRegion.h"
#include "Game/Generation/Dungeon/RegionConnection.h"
#include "Game/Generation/Dungeon/RoomSubRegions/RoomSubRegionFactory.h"
#include "Game/Generation/GenerationUtilities.h"
#include "Game/Generation/Dungeon/RoomSubRegions/BuildingWindowRowSplit1.h"

#include <algorithm>

void BuildingWindowRoom1::Generate(const DungeonGenerationSettings& settings, BlockGridObject* grid, GameWorld* world)
{
    const int32_t x0 = m_min.x, y0 = m_min.y, x1 = m_max.x, y1 = m_max.y;
    // The split row keeps at least 10 rows below it and 6 above it. A room 18 rows high allows y0
    // + 10 to y0 + 12, one 30 rows high y0 + 10 to y0 + 20; at 16 rows one value is left and no
    // random number is drawn.
    const int32_t top = std::min(y0 + 20, y1 - 6);
    const int32_t bottom = y0 + 10;
    if (top < bottom)
    {
        FillBlockRect(grid, settings.m_backgroundBlockFancy1, settings.m_backgroundBlockFancy1, true, x0, y0, x1, y1);
        return;
    }
    const int32_t r = top == bottom ? bottom : bottom + static_cast<int32_t>(RandomNext() % (top - bottom + 1));
    BuildingWindowRowSplit1 bands(m_region, IntVector2(x0, r), m_max, m_allowPlatforms, m_allowTurrets, true);
    bands.Generate(settings, grid, world);
    FillBlockRect(grid, settings.m_backgroundBlockFancy1, settings.m_backgroundBlockFancy1, true, x0, y0, x1, r);
}
