/*
 * Rewrites each connection's type from the types of the regions on its two sides. Apply takes the
 * first rule that matches, looking at region A before region B, and passes what is left to
 * ApplyLaterRules. Some rules set the type outright, while those using PassableBecomes leave
 * closed walls closed.
 */
#include "Game/Generation/Dungeon/Strategies/DungeonConnectionAdjuster.h"

#include "Game/Generation/Dungeon/GenerationRegion.h"
#include "Game/Generation/Dungeon/RegionConnection.h"

namespace
{
// Rules 6 to 10.
void ApplyLaterRules(RegionConnection& c, int32_t a, int32_t b)
{
    // No treasure room gets this far on either side, since Apply has dealt with each such pair.
    if (b == BossRegionType)
    {
        ConnectionAdjuster::PassableBecomes(c, DoorConnectionType);
        return;
    }
    if (a == OpenType)
    {
        if (b == NullRegionType || b == OpenType)
        {
            // Columns replace even a closed wall here; only corners keep their type. An open
            // region A beside an ordinary room changes nothing.
            if (!c.IsCorner())
                c.m_type = ColumnsConnectionType;
        }
        else if (b == OutsideType)
            ConnectionAdjuster::PassableBecomes(c, DoorConnectionType);
        return;
    }
    // The order of the two regions matters: none against outside keeps a wall when m_horizontal is
    // set, while outside against none is cleared either way.
    if (a == NullRegionType)
    {
        if (b == OpenType)
        {
            if (!c.IsCorner())
                c.m_type = ColumnsConnectionType;
        }
        else if (b == OutsideType)
            c.m_type = c.m_horizontal ? WallConnectionType : ClearedConnectionType;
        return;
    }
    if (a == OutsideType)
    {
        if (b == NullRegionType || b == OutsideType)
            c.m_type = ClearedConnectionType;
        else
            ConnectionAdjuster::PassableBecomes(c, DoorConnectionType);
        return;
    }
    if (b == OutsideType)
        ConnectionAdjuster::PassableBecomes(c, DoorConnectionType);
}
} // namespace

void DungeonConnectionAdjuster::Apply(Vector<RegionConnection*>& connections, const BlockGridObject*)
{
    for (RegionConnection* connection : connections)
    {
        RegionConnection& c = *connection;
        const int32_t a = GenerationRegion::TypeOf(c.m_regionA);
        const int32_t b = GenerationRegion::TypeOf(c.m_regionB);
        // This test comes first, so a trap as region A overrides the boss and treasure rules
        // whatever region B is. Only doors and plain openings turn into trap doors.
        if (a == TrapType)
        {
            if (c.m_type == DoorConnectionType || c.m_type == OpeningConnectionType)
                c.m_type = TrapDoorConnectionType;
        }
        else if (a == BossRegionType)
        {
            // Two boss regions merge into one space: the type is set even where the wall was
            // closed.
            if (b == BossRegionType)
                c.m_type = EmptyConnectionType;
            else if (b == BossTreasureRoomType || b == TreasureRoomType)
                PassableBecomes(c, TreasureDoorConnectionType);
            else
                PassableBecomes(c, DoorConnectionType);
        }
        else if (a == HallToBossTreasureRoomType)
        {
            // Pairs not named here fall through to the later rules. A hall with outside as region
            // B, for example, reaches the last of them and gets a door if it is passable.
            if (b == HallToBossTreasureRoomType)
                c.m_type = ColumnsConnectionType;
            else if (b == BossRegionType)
                PassableBecomes(c, DoorConnectionType);
            else if (b == BossTreasureRoomType || b == TreasureRoomType)
                PassableBecomes(c, TreasureDoorConnectionType);
            else
                ApplyLaterRules(c, a, b);
        }
        else if (a == BossTreasureRoomType)
        {
            if (b == BossRegionType || b == HallToBossTreasureRoomType || b == TreasureRoomType)
                PassableBecomes(c, TreasureDoorConnectionType);
            else
                ApplyLaterRules(c, a, b);
        }
        else if (a == TreasureRoomType || b == TreasureRoomType)
            PassableBecomes(c, TreasureDoorConnectionType);
        else
            ApplyLaterRules(c, a, b);
    }
}
