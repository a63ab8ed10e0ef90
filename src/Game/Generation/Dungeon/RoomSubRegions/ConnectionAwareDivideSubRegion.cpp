/*
 * Walks the connections of one region side and runs one pattern on the stretch of the strip before
 * each passable one, then another pattern on what remains. The list of free ranges links the two
 * passes: it starts as the whole strip and loses each stretch as it is handled. Both passes go
 * through RunPattern, which builds the pattern by its type number.
 */
#include "Game/Generation/Dungeon/RoomSubRegions/ConnectionAwareDivideSubRegion.h"

#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/Generation/Descriptors/DungeonGenerationSettings.h"
#include "Game/Generation/Dungeon/DungeonDraws.h"
#include "Game/Generation/Dungeon/GenerationRegion.h"
#include "Game/Generation/Dungeon/RegionConnection.h"
#include "Game/Generation/Dungeon/RoomSubRegions/RoomSubRegionFactory.h"
#include "Game/Generation/GenerationUtilities.h"

#include "Core/Assert.h"

#include <algorithm>

namespace
{
// Owns the pattern just for this call; when the factory returns null the rectangle stays as it is.
void RunPattern(GenerationRegion* region, int32_t type, const IntVector2& lo, const IntVector2& hi,
                const DungeonGenerationSettings& settings, bool platforms, bool turrets, BlockGridObject* grid,
                GameWorld* world)
{
    if (RoomSubRegion* pattern = RoomSubRegionFactory::CreateRoomSubRegion(region, lo, hi, type, settings, platforms,
                                                                          turrets))
    {
        pattern->Generate(settings, grid, world);
        delete pattern;
    }
}
} // namespace

void ConnectionAwareDivideSubRegion::Generate(const DungeonGenerationSettings& settings, BlockGridObject* grid,
                                              GameWorld* world)
{
    const int32_t x0 = m_min.x, y0 = m_min.y, x1 = m_max.x, y1 = m_max.y;
    if (!m_region)
        return;
    int32_t side = m_side;
    if (side < TopSide || side > RightSide)
    {
        LogError(L"Invalid surface location: %d", side);
        side = TopSide;
    }
    // Translates this class's own side numbers into the region's indices, so the two enums need
    // not agree.
    static const int32_t sets[4] = {GenerationRegion::TopSide, GenerationRegion::BottomSide, GenerationRegion::LeftSide,
                                    GenerationRegion::RightSide};
    const RegionConnectionSet& set = m_region->m_sides[sets[side]];
    const bool alongX = side == TopSide || side == BottomSide;
    IntRangeList free{IntRange{alongX ? x0 : y0, alongX ? x1 : y1}};
    for (const RegionConnection* c : set.GetConnections())
    {
        const CellRect& b = c->m_box;
        // The connection box may lie up to 2 cells outside the strip and still count.
        if (!(b.x1 >= x0 - 2 && b.y1 >= y0 - 2 && x1 + 2 >= b.x0 && y1 + 2 >= b.y0))
            continue;
        const int32_t from = (alongX ? b.x0 : b.y0) - m_margin;
        const int32_t to = (alongX ? b.x1 : b.y1) + m_margin;
        // Clipped to the strip. With a strip from 0 to 40, a connection at 10 to 14 and margin 3,
        // the stretch is 7 to 17 and the rest 0 to 7 and 17 to 40. A connection just past the end
        // can leave no cells and is skipped.
        const int32_t a0 = std::max(from, alongX ? x0 : y0), a1 = std::min(to, alongX ? x1 : y1);
        const bool hasCells = a1 > a0 && (alongX ? y1 > y0 : x1 > x0);
        if (!hasCells || c->m_type == WallConnectionType || c->m_type == CornerConnectionType)
            continue;
        SubtractRangeFromList(free, IntRange{a0, a1});
        // The stretch takes the strip's full depth. Widened stretches of close connections may
        // overlap, and the later one is then drawn over the earlier.
        const IntVector2 lo = alongX ? IntVector2(a0, y0) : IntVector2(x0, a0);
        const IntVector2 hi = alongX ? IntVector2(a1, y1) : IntVector2(x1, a1);
        RunPattern(m_region, m_connectionPattern, lo, hi, settings, m_allowPlatforms, m_allowTurrets, grid, world);
    }
    for (const IntRange& range : free)
    {
        if (range.second <= range.first)
            continue;
        const IntVector2 lo = alongX ? IntVector2(range.first, y0) : IntVector2(x0, range.first);
        const IntVector2 hi = alongX ? IntVector2(range.second, y1) : IntVector2(x1, range.second);
        RunPattern(m_region, m_restPattern, lo, hi, settings, m_allowPlatforms, m_allowTurrets, grid, world);
    }
}
