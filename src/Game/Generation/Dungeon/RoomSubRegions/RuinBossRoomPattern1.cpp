/*
 * Paints a hall in layers, plain fill, frame and columns, and then tries for a floor platform.
 */
#include "Game/Generation/Dungeon/RoomSubRegions/RuinBossRoomPattern1.h"

#include "Core/Assert.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/Generation/Descriptors/DungeonGenerationSettings.h"
#include "Game/Generation/Dungeon/DungeonDraws.h"
#include "Game/Generation/Dungeon/GenerationRegion.h"
#include "Game/Generation/Dungeon/RegionConnection.h"
#include "Game/Generation/GenerationUtilities.h"

void RuinBossRoomPattern1::Generate(const DungeonGenerationSettings& settings, BlockGridObject* grid, GameWorld* world)
{
    const int32_t x0 = m_min.x, y0 = m_min.y, x1 = m_max.x, y1 = m_max.y;
    (void)world;
    FillBlockRect(grid, settings.m_backgroundBlockPlain, settings.m_backgroundBlockPlain, true, x0, y0, x1, y1);
    DrawBlockRectFrame(1, grid, settings.m_backgroundBlockFancy2, settings.m_backgroundBlockFancy2, x0, y0, x1, y1);
    // The test leaves out a column on the last cell, which the frame has already painted: from 0
    // to 10 the columns stand at 0, 3 and 6, and 9 is skipped.
    for (int32_t x = x0; x + 1 < x1; x += 3)
        FillBlockRect(grid, settings.m_backgroundBlockFancy2, settings.m_backgroundBlockFancy2, true, x, y0, x + 1, y1);
    if (m_allowPlatforms)
        TryPlaceFloorPlatform(grid, settings, *this);
}
