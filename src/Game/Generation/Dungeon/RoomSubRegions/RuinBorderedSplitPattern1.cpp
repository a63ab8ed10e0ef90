/*
 * Draws a one-cell frame of fancy background and hands the rest of the rectangle to a split
 * pattern.
 */
#include "Game/Generation/Dungeon/RoomSubRegions/RuinBorderedSplitPattern1.h"

#include "Core/Assert.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/Generation/Descriptors/DungeonGenerationSettings.h"
#include "Game/Generation/Dungeon/DungeonDraws.h"
#include "Game/Generation/Dungeon/GenerationRegion.h"
#include "Game/Generation/Dungeon/RegionConnection.h"
#include "Game/Generation/GenerationUtilities.h"
#include "Game/Generation/Dungeon/RoomSubRegions/RuinSplitPattern1.h"

void RuinBorderedSplitPattern1::Generate(const DungeonGenerationSettings& settings, BlockGridObject* grid,
                                         GameWorld* world)
{
    const int32_t x0 = m_min.x, y0 = m_min.y, x1 = m_max.x, y1 = m_max.y;
    DrawBlockRectFrame(1, grid, settings.m_backgroundBlockFancy2, settings.m_backgroundBlockFancy2, x0, y0, x1, y1);
    // The split starts one cell inside on every side, clear of the frame: x from 10 to 30 becomes
    // 11 to 29, 18 cells of the 20. The platform and turret flags pass on unchanged.
    RuinSplitPattern1 split(m_region, IntVector2(x0 + 1, y0 + 1), IntVector2(x1 - 1, y1 - 1), m_allowPlatforms,
                            m_allowTurrets);
    split.Generate(settings, grid, world);
}
