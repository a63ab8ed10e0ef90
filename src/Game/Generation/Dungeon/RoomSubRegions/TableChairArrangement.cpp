/*
 * Furnishes a room's floor from its size alone, with fixed offsets from the middle column and no
 * random draw; a room under 10 cells wide or 6 high stays empty.
 */
#include "Game/Generation/Dungeon/RoomSubRegions/TableChairArrangement.h"

#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/Generation/Descriptors/DungeonGenerationSettings.h"
#include "Game/Generation/Dungeon/DungeonDraws.h"
#include "Game/Generation/Dungeon/GenerationRegion.h"
#include "Game/Generation/Dungeon/RegionConnection.h"
#include "Game/Generation/Dungeon/RoomSubRegions/RoomSubRegionFactory.h"
#include "Game/Generation/GenerationUtilities.h"

void TableChairArrangement::Generate(const DungeonGenerationSettings& settings, BlockGridObject* grid, GameWorld* world)
{
    const int32_t x0 = m_min.x, y0 = m_min.y, x1 = m_max.x, y1 = m_max.y;
    (void)settings;
    const int32_t w = x1 - x0, h = y1 - y0;
    const int32_t cx = (x0 + x1) / 2;
    const Vector2 up(0.0f, 1.0f);
    if (w >= 10 && h >= 6)
        PlaceObjectAtCell(world, grid, TableItem, IntVector2(cx - 4, y0 - 1), up);
    // Chairs come only where the table was placed too, as 18 cells exceed its 10. For x from 0 to
    // 18, cx is 9: table at 5, chairs at 14 and 1.
    if (w >= 18 && h >= 6)
    {
        PlaceObjectAtCell(world, grid, RightChairItem, IntVector2(cx + 5, y0 - 1), up);
        PlaceObjectAtCell(world, grid, LeftChairItem, IntVector2(cx - 8, y0 - 1), up);
    }
}
