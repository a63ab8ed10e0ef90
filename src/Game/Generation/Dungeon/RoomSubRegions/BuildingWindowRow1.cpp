/*
 * Fills the band with plain wall, then draws window blocks over it at a regular step, with window
 * width, gap and end margin drawn at random.
 */
#include "Game/Generation/Dungeon/RoomSubRegions/BuildingWindowRow1.h"

#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/Generation/Descriptors/DungeonGenerationSettings.h"
#include "Game/Generation/Dungeon/DungeonDraws.h"
#include "Game/Generation/Dungeon/GenerationRegion.h"
#include "Game/Generation/Dungeon/RegionConnection.h"
#include "Game/Generation/Dungeon/RoomSubRegions/RoomSubRegionFactory.h"
#include "Game/Generation/GenerationUtilities.h"

void BuildingWindowRow1::Generate(const DungeonGenerationSettings& settings, BlockGridObject* grid, GameWorld* world)
{
    const int32_t x0 = m_min.x, y0 = m_min.y, x1 = m_max.x, y1 = m_max.y;
    (void)world;
    const int32_t m = static_cast<int32_t>(RandomNext() % 7);
    const int32_t s = static_cast<int32_t>(RandomNext() % 10) + 1;
    const int32_t e = static_cast<int32_t>(RandomNext() % 10) + 1;
    FillBlockRect(grid, settings.m_backgroundBlockPlain, settings.m_backgroundBlockPlain, true, x0, y0, x1, y1);
    const int32_t t = m + s + 2;
    const int32_t free = x1 - x0 - 2 * e;
    // A band narrower than its margins gets no window (the remainder would be negative).
    if (free < 0)
        return;
    // A window is m + 2 wide and s apart from the next. The last step needs no gap after it, so s
    // joins the remainder before halving. With width 40, e = 3, m = 2, s = 4: free = 34, t = 8, v
    // = (2 + 4) / 2 = 3, and windows at 6, 14, 22 and 30 leave 6 cells at both ends.
    const int32_t v = (free % t + s) / 2;
    const BlockInstance window = MakeRoomCell(ForegroundEmptyType, BackgroundWoodWindowBlockType);
    int32_t a = x0 + e + v;
    int32_t b = a + m + 2;
    while (b <= x1 - e)
    {
        FillBlockRect(grid, window, window, true, a, y0, b, y1);
        a = b + s;
        b = a + m + 2;
    }
}
