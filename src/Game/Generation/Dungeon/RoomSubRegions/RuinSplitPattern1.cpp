/*
 * Divides a rectangle by recursion: each call either cuts it in two and runs the same pattern on
 * both parts, or passes it to RuinSectionOfLargeRegionPattern1 as a leaf. The divider belongs to
 * neither part, so every cut leaves fewer cells to share out and the recursion ends. The first
 * part is finished, random draws included, before the second begins.
 */
#include "Game/Generation/Dungeon/RoomSubRegions/RuinSplitPattern1.h"

#include "Core/Assert.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/Generation/Descriptors/DungeonGenerationSettings.h"
#include "Game/Generation/Dungeon/DungeonDraws.h"
#include "Game/Generation/Dungeon/GenerationRegion.h"
#include "Game/Generation/Dungeon/RegionConnection.h"
#include "Game/Generation/GenerationUtilities.h"
#include "Game/Generation/Dungeon/RoomSubRegions/RuinSectionOfLargeRegionPattern1.h"

#include <algorithm>

void RuinSplitPattern1::Generate(const DungeonGenerationSettings& settings, BlockGridObject* grid, GameWorld* world)
{
    const int32_t x0 = m_min.x, y0 = m_min.y, x1 = m_max.x, y1 = m_max.y;
    const int32_t m = std::max(0, settings.m_patternSubRegionMinSize);
    const int32_t w = x1 - x0, h = y1 - y0;
    // A cut needs room for m cells on both sides plus the divider, with at least one position to
    // choose from. Squares fail h < w and are cut across y instead.
    if (h < w && 2 * m + 1 < w)
    {
        // With x0 = 0, w = 20 and m = 6, count is 7 and c falls between 6 and 12, so the left part
        // has at least 6 columns and the right at least 7. When count is 1, no random number is
        // drawn.
        const int32_t count = w - 2 * m - 1;
        const int32_t c = x0 + m + (count == 1 ? 0 : static_cast<int32_t>(RandomNext() % count));
        RuinSplitPattern1 first(m_region, IntVector2(x0, y0), IntVector2(c, y1), m_allowPlatforms, m_allowTurrets);
        first.Generate(settings, grid, world);
        RuinSplitPattern1 second(m_region, IntVector2(c + 1, y0), IntVector2(x1, y1), m_allowPlatforms, m_allowTurrets);
        second.Generate(settings, grid, world);
        FillBlockRect(grid, settings.m_backgroundBlockFancy2, settings.m_backgroundBlockFancy2, true, c, y0, c + 1, y1);
    }
    else if (2 * m + 1 >= h)
    {
        RuinSectionOfLargeRegionPattern1 leaf(m_region, m_min, m_max, m_allowPlatforms, m_allowTurrets);
        leaf.Generate(settings, grid, world);
    }
    else
    {
        const int32_t count = h - 2 * m - 1;
        const int32_t c = y0 + m + (count == 1 ? 0 : static_cast<int32_t>(RandomNext() % count));
        RuinSplitPattern1 first(m_region, IntVector2(x0, y0), IntVector2(x1, c), m_allowPlatforms, m_allowTurrets);
        first.Generate(settings, grid, world);
        RuinSplitPattern1 second(m_region, IntVector2(x0, c + 1), IntVector2(x1, y1), m_allowPlatforms, m_allowTurrets);
        second.Generate(settings, grid, world);
        FillBlockRect(grid, settings.m_backgroundBlockFancy2, settings.m_backgroundBlockFancy2, true, x0, c, x1, c + 1);
    }
}
