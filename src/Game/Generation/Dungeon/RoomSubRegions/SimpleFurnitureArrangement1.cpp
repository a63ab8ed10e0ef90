/*
 * Sets one or two objects on the floor about a room's middle column. The names and sizes given to
 * the constructor decide in Generate whether the pair fits, the first stands alone or nothing is
 * placed.
 */
#include "Game/Generation/Dungeon/RoomSubRegions/SimpleFurnitureArrangement1.h"

#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/Generation/Descriptors/DungeonGenerationSettings.h"
#include "Game/Generation/Dungeon/DungeonDraws.h"
#include "Game/Generation/Dungeon/GenerationRegion.h"
#include "Game/Generation/Dungeon/RegionConnection.h"
#include "Game/Generation/Dungeon/RoomSubRegions/RoomSubRegionFactory.h"
#include "Game/Generation/GenerationUtilities.h"

void SimpleFurnitureArrangement1::Generate(const DungeonGenerationSettings& settings, BlockGridObject* grid,
                                           GameWorld* world)
{
    const int32_t x0 = m_min.x, y0 = m_min.y, x1 = m_max.x, y1 = m_max.y;
    (void)settings;
    const int32_t w = x1 - x0, h = y1 - y0;
    const int32_t cx = (x0 + x1) / 2;
    const int32_t aw = m_firstSize.x, bw = m_secondSize.x, bh = m_secondSize.y;
    // The second object's width, the gap and the margin count twice, once for each side of the
    // first: widths 8 and 3, gap 2 and margin 1 need 8 + 2 * (2 + 1 + 3) = 20 cells.
    const int32_t need = aw + 2 * (m_gap + m_margin + bw);
    const Vector2 up(0.0f, 1.0f);
    if (!m_second.empty() && w >= need && h >= bh)
    {
        int32_t ax, bx;
        if (RandomNext() % 2 == 1)
        {
            // With those sizes and cx 10 this gives ax 11 and bx 4; the other branch gives 9 and
            // 16.
            ax = cx + need / 2 - aw - m_margin;
            bx = cx - need / 2 + m_margin + bw;
        }
        else
        {
            ax = cx - need / 2 + aw + m_margin;
            bx = cx + need / 2 - m_margin - bw;
        }
        PlaceObjectAtCell(world, grid, m_first, IntVector2(ax, y0 - 1), up);
        PlaceObjectAtCell(world, grid, m_second, IntVector2(bx, y0 - 1), up);
    }
    else if (w >= aw + 2 * m_margin && h >= bh)
        PlaceObjectAtCell(world, grid, m_first, IntVector2(cx - aw / 2, y0 - 1), up);
}
