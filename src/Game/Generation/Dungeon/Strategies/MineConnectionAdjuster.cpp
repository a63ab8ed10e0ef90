/*
 * Goes once over the connections and resets their types from the regions on either side, the
 * wall's direction and whether the area holds gas. Corners are left as they are. Walls with a live
 * region on just one side are settled first, then pairs with an important region, and what remains
 * is decided by the two region types. Each case ends with its own continue, so the order of the
 * tests decides which rule wins.
 */
#include "Game/Generation/Dungeon/Strategies/MineConnectionAdjuster.h"

#include "Game/GameObject/Island/SharedBlockInfo.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/Generation/Dungeon/GenerationRegion.h"
#include "Game/Generation/Dungeon/RegionConnection.h"

namespace
{
// A hub answers by gas alone, before its doors are looked at; other types count as busy by their
// range or by a door on any of the four sides. The region must not be null, as its sides are read
// directly.
bool IsBusy(const GenerationRegion* region, bool gas)
{
    const int32_t type = GenerationRegion::TypeOf(region);
    if (type == HubRegionType)
        return gas;
    if (type >= BossRegionType && type <= IntrestingRoomType)
        return true;
    for (int32_t side : {GenerationRegion::TopSide, GenerationRegion::BottomSide, GenerationRegion::LeftSide,
                         GenerationRegion::RightSide})
        if (region->m_sides[side].HasDoor())
            return true;
    return false;
}

// Unlike IsBusy this ignores doors, and its type range ends at TrapType. Both range tests rely on
// the order of the enum values, so moving a type there changes the answers.
bool IsImportant(const GenerationRegion* region, bool gas)
{
    const int32_t type = GenerationRegion::TypeOf(region);
    return (type == HubRegionType && gas) || (type >= BossRegionType && type <= TrapType);
}

// Whether a cell of the row just above the connection may crumble.
bool CrumblesAbove(const RegionConnection& c, const BlockGridObject* area)
{
    if (!area)
        return false;
    // x1 is exclusive: a box from x0 = 3 to x1 = 6 has cells 3, 4 and 5 tested. Cells off the grid
    // are skipped, so a wall at the area's edge is judged by the cells that exist.
    for (int32_t x = c.m_box.x0; x < c.m_box.x1; ++x)
    {
        const IntVector2 cell(x, c.m_box.y1);
        if (!area->IsValidCellCoords(cell))
            continue;
        const BlockInstance block = area->GetBlockInstance(cell);
        const SharedBlockInfo* info = BlockInstance::FindInfo(block.GetForegroundType(), false);
        if (info && info->GetChanceToCrumble() > 0.0f)
            return true;
    }
    return false;
}
} // namespace

void MineConnectionAdjuster::Apply(Vector<RegionConnection*>& connections, const BlockGridObject* area)
{
    // Without an area there is no gas, so a hub then counts as neither busy nor important.
    const bool gas = area && area->GetGas().GetGrid();
    for (RegionConnection* connection : connections)
    {
        RegionConnection& c = *connection;
        if (c.IsCorner())
            continue;
        GenerationRegion* regionA = c.GetLiveRegionA();
        GenerationRegion* regionB = c.GetLiveRegionB();
        // Only this horizontal case, with region A alone, asks about crumbling cells; the mirrored
        // case below opens on the busy and island tests alone. An island fraction of 0.99 already
        // closes the wall.
        if (c.m_horizontal && regionA && !regionB)
        {
            if (IsBusy(regionA, gas) || regionA->GetIslandFraction(area) < 1.0f)
                c.m_type = WallConnectionType;
            else
                c.m_type = CrumblesAbove(c, area) ? WallConnectionType : EmptyConnectionType;
            continue;
        }
        if (c.m_horizontal && !regionA && regionB)
        {
            c.m_type = IsBusy(regionB, gas) || regionB->GetIslandFraction(area) < 1.0f ? WallConnectionType
                                                                                       : EmptyConnectionType;
            continue;
        }
        // Comparing the two null tests is true when exactly one region is live, so the pick of A
        // or B below never yields null.
        if (!c.m_horizontal && (regionA == nullptr) != (regionB == nullptr))
        {
            c.m_type = IsBusy(regionA ? regionA : regionB, gas) ? WallConnectionType : ColumnsConnectionType;
            continue;
        }
        if (regionA && regionB && (IsImportant(regionA, gas) || IsImportant(regionB, gas)))
        {
            PassableBecomes(c, DoorConnectionType);
            continue;
        }
        // Only pairs with both regions live or both absent get this far, so TypeOf has to accept
        // null here.
        const int32_t a = GenerationRegion::TypeOf(regionA);
        const int32_t b = GenerationRegion::TypeOf(regionB);
        if (a == OutsideType)
        {
            if (b == NullRegionType || b == OutsideType)
                c.m_type = ClearedConnectionType;
            else
                PassableBecomes(c, DoorConnectionType);
        }
        else if (a == NullRegionType)
        {
            // A null region beside anything but the outside keeps the type the connection already
            // had.
            if (b == OutsideType)
                c.m_type = c.m_horizontal ? WallConnectionType : ClearedConnectionType;
        }
        else if (b == OutsideType)
            PassableBecomes(c, DoorConnectionType);
    }
}
