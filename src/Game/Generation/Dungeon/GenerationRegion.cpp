/*
 * Cuts a box into rooms by repeated halving and keeps the walls as connection records shared by
 * the rooms on both sides. CollectLeafRegions drives the recursion, TrySplit picks an axis and a
 * cut, and Split builds two children and hands them the parent's sides. AddPerimeterWalls has to
 * run on the root before that, because children take over the sides their parent holds at the
 * time. New connections go both into side sets and into the caller's list. Region A of a
 * connection lies left of it or below it, region B right or above, and the splitting code relies
 * on this.
 */
#include "Game/Generation/Dungeon/GenerationRegion.h"

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/Generation/Descriptors/DungeonGenerationSettings.h"
#include "Game/Generation/Dungeon/DungeonDraws.h"
#include "Game/Generation/Dungeon/RegionConnection.h"

GenerationRegion::GenerationRegion(const DungeonGenerationSettings* settings, const IntVector2& minimum,
                                   const IntVector2& maximum)
    : m_minX(minimum.x), m_minY(minimum.y), m_maxX(maximum.x), m_maxY(maximum.y), m_settings(settings)
{
}

GenerationRegion::GenerationRegion(const DungeonGenerationSettings* settings, const IntVector2& minimum,
                                   const IntVector2& maximum, const RegionConnectionSet& left,
                                   const RegionConnectionSet& right, const RegionConnectionSet& top,
                                   const RegionConnectionSet& bottom)
    : m_minX(minimum.x), m_minY(minimum.y), m_maxX(maximum.x), m_maxY(maximum.y), m_settings(settings)
{
    m_sides[LeftSide] = left;
    m_sides[RightSide] = right;
    m_sides[TopSide] = top;
    m_sides[BottomSide] = bottom;
}

// Accepts null, so the missing neighbour of an exterior connection can be passed in directly; a
// removed region reads the same as a missing one although its object still exists.
int32_t GenerationRegion::TypeOf(const GenerationRegion* region)
{
    return region && !region->m_removed ? region->m_type : NullRegionType;
}

// Lays the walls inside the box, so it must run once on the unsplit root. With a box of 0..40 by
// 0..30 and a thickness of 2, the left wall covers x 0..2 and y 2..28, the top wall y 28..30 and x
// 2..38, and the box becomes 2..38 by 2..28. The walls stop short of the corners, which are
// separate horizontal connections held by the top and bottom sets.
void GenerationRegion::AddPerimeterWalls(RegionConnectionList& connections)
{
    const int32_t w = m_settings->m_wallThickness;
    const int32_t x0 = m_minX, y0 = m_minY, x1 = m_maxX, y1 = m_maxY;
    const IntRange leftT{x0, x0 + w}, rightT{x1 - w, x1}, topT{y1 - w, y1}, bottomT{y0, y0 + w};
    const IntRange sideLength{y0 + w, y1 - w}, floorLength{x0 + w, x1 - w};

    m_sides[LeftSide].SetSide(false, leftT);
    m_sides[RightSide].SetSide(false, rightT);
    m_sides[TopSide].SetSide(true, topT);
    m_sides[BottomSide].SetSide(true, bottomT);

    auto add = [&](RegionConnection* connection, Side side) {
        connections.push_back(connection);
        m_sides[side].Add(connection);
    };
    add(ENGINE_NEW RegionConnection(leftT, sideLength, WallConnectionType, false, nullptr, this), LeftSide);
    add(ENGINE_NEW RegionConnection(rightT, sideLength, WallConnectionType, false, this, nullptr), RightSide);
    add(ENGINE_NEW RegionConnection(topT, floorLength, WallConnectionType, true, this, nullptr), TopSide);
    add(ENGINE_NEW RegionConnection(bottomT, floorLength, WallConnectionType, true, nullptr, this), BottomSide);
    add(ENGINE_NEW RegionConnection(topT, IntRange{x0, x0 + w}, CornerConnectionType, true, this, nullptr), TopSide);
    add(ENGINE_NEW RegionConnection(topT, IntRange{x1 - w, x1}, CornerConnectionType, true, this, nullptr), TopSide);
    add(ENGINE_NEW RegionConnection(bottomT, IntRange{x0, x0 + w}, CornerConnectionType, true, nullptr, this),
        BottomSide);
    add(ENGINE_NEW RegionConnection(bottomT, IntRange{x1 - w, x1}, CornerConnectionType, true, nullptr, this),
        BottomSide);

    m_minX = x0 + w;
    m_minY = y0 + w;
    m_maxX = x1 - w;
    m_maxY = y1 - w;
}

bool GenerationRegion::TrySplit(RegionConnectionList& connections, GenerationRegion*& first,
                                GenerationRegion*& second)
{
    first = second = nullptr;
    const DungeonGenerationSettings& settings = *m_settings;
    // The smallest size that does not split: two minimum rooms and the wall. With a wall of 2 and
    // rooms of 5 this is 12, and since the tests below are strict, a side needs 13 cells.
    const int32_t minSplit = settings.m_wallThickness + 2 * settings.m_minRoomThickness;
    const int32_t width = GetWidth();
    const int32_t height = GetHeight();

    // 1. The axis.
    int32_t axis = -1; // 0 across x, 1 across y
    const int32_t rule = settings.m_splitProbabilities.GetNumSelections() > 0
                             ? settings.m_splitProbabilities.Select()
                             : static_cast<int32_t>(SplitLongestSide);
    switch (rule)
    {
    case SplitLongestSide:
        // When the preferred x axis is not taken, the height is tried under the same size limit. A
        // square box is therefore cut across y by both the longest and the shortest rule.
        if (width > height && width > minSplit)
            axis = 0;
        else if (height > minSplit)
            axis = 1;
        break;
    case SplitShortestSide:
        if (width < height && width > minSplit)
            axis = 0;
        else if (height > minSplit)
            axis = 1;
        break;
    case SplitRandomSide:
        if (RandomNext() % 2 == 0 && width > minSplit)
            axis = 0;
        else if (height > minSplit)
            axis = 1;
        break;
    default:
        LogError(L"Invalid split dir decision: %d", rule);
        return false;
    }
    if (axis < 0)
        return false;

    // 2. The chance of staying whole.
    const int32_t size = axis == 0 ? width : height;
    if (size <= settings.m_maxRoomThickness && settings.m_maxRoomThickness > 0)
    {
        // The chance falls linearly to zero at the maximum room size. With a maximum of 20, a size
        // of 15 and a top chance of 0.8 it is 0.25 * 0.8 = 0.2. Larger regions skip the draw and
        // go on to the cut.
        const float chance = (1.0f - static_cast<float>(size) / static_cast<float>(settings.m_maxRoomThickness)) *
                             settings.m_maxNoSplitChance;
        const float draw = DungeonUnitDraw();
        if (chance > draw)
            return false;
    }

    // 3. The cut.
    const int32_t axisMin = axis == 0 ? m_minX : m_minY;
    const int32_t axisMax = axis == 0 ? m_maxX : m_maxY;
    // The cut is the first cell of the wall, so the upper bound leaves room for the wall and a
    // minimum room behind it. For 0..13 with a wall of 2 and rooms of 5, both bounds are 5, giving
    // rooms of 5 and 6 cells. The size test above keeps the bounds from crossing.
    const int32_t lo = axisMin + settings.m_minRoomThickness;
    const int32_t hiLast = axisMax - settings.m_minRoomThickness - settings.m_wallThickness - 1;
    const int32_t cut = DungeonPickInt(lo, hiLast);
    Split(axis == 0, cut, connections, first, second);
    return true;
}

// Does not test the cut; TrySplit has to supply one that leaves room for both children. The
// region's own box and sets stay as they were, but the connections on its low and high sides now
// point to the children, so it no longer describes their neighbour.
void GenerationRegion::Split(bool acrossX, int32_t cut, RegionConnectionList& connections, GenerationRegion*& first,
                             GenerationRegion*& second)
{
    const int32_t w = m_settings->m_wallThickness;
    const IntRange wallRange{cut, cut + w};
    // The sides before the wall (low) and after it (high), and the two sides the wall
    // divides.
    const Side low = acrossX ? LeftSide : BottomSide;
    const Side high = acrossX ? RightSide : TopSide;
    const Side dividedA = acrossX ? TopSide : LeftSide;
    const Side dividedB = acrossX ? BottomSide : RightSide;

    // 1. The new wall.
    const IntRange length = acrossX ? IntRange{m_minY, m_maxY} : IntRange{m_minX, m_maxX};
    // A cut across x makes an upright wall, hence the negated flag. The wall spans the full height
    // or width of the box, from one bounding wall to the other.
    RegionConnection* wall = ENGINE_NEW RegionConnection(wallRange, length, !acrossX);
    connections.push_back(wall);

    // 2. The children.
    const RegionConnectionSet wallSet(wall);
    RegionConnectionSet firstSides[SideCount];
    RegionConnectionSet secondSides[SideCount];
    firstSides[low] = m_sides[low];
    firstSides[high] = wallSet;
    secondSides[low] = wallSet;
    secondSides[high] = m_sides[high];
    if (acrossX)
    {
        first = ENGINE_NEW GenerationRegion(m_settings, IntVector2(m_minX, m_minY), IntVector2(cut, m_maxY));
        second = ENGINE_NEW GenerationRegion(m_settings, IntVector2(cut + w, m_minY), IntVector2(m_maxX, m_maxY));
    }
    else
    {
        first = ENGINE_NEW GenerationRegion(m_settings, IntVector2(m_minX, m_minY), IntVector2(m_maxX, cut));
        second = ENGINE_NEW GenerationRegion(m_settings, IntVector2(m_minX, cut + w), IntVector2(m_maxX, m_maxY));
    }
    // The children start with the parent's type and settings record, so a secondary record chosen
    // higher up also governs the rooms below it.
    first->m_type = m_type;
    second->m_type = m_type;

    // 3. Region pointers.
    for (RegionConnection* connection : firstSides[low].GetConnections())
        connection->m_regionB = first;
    for (RegionConnection* connection : secondSides[high].GetConnections())
        connection->m_regionA = second;
    wall->m_regionA = first;
    wall->m_regionB = second;

    // 4. The divided sides.
    RegionConnectionSet::Divide(m_sides[dividedA], wallRange, this, first, second, firstSides[dividedA],
                                secondSides[dividedA], connections);
    RegionConnectionSet::Divide(m_sides[dividedB], wallRange, this, first, second, firstSides[dividedB],
                                secondSides[dividedB], connections);

    // The sets are stored only now because Divide fills the entries of the two divided sides just
    // above.
    for (int32_t side = 0; side < SideCount; ++side)
    {
        first->m_sides[side] = firstSides[side];
        second->m_sides[side] = secondSides[side];
    }

    // 5. The check.
    bool sound = true;
    for (GenerationRegion* child : {first, second})
    {
        // The flag tells Check which end of the connections the child should be: region B on its
        // left and bottom sides, region A on its right and top. A failure is only logged; the
        // children are still returned to the caller.
        sound = sound && child->m_sides[LeftSide].Check(child, true, w) &&
                child->m_sides[BottomSide].Check(child, true, w) && child->m_sides[RightSide].Check(child, false, w) &&
                child->m_sides[TopSide].Check(child, false, w);
    }
    if (!sound)
        LogError(L"Connections not set up properly");
}

void GenerationRegion::ReplaceConnection(RegionConnection* old, RegionConnection* first, RegionConnection* second)
{
    for (RegionConnectionSet& side : m_sides)
        if (side.Replace(old, first, second))
            return;
    LogError(L"Connection not found to replace.");
}

float GenerationRegion::GetIslandFraction(const BlockGridObject* area) const
{
    // Counted in 64 bits so that width times height cannot overflow. Cells outside the grid stay
    // in the divisor without ever counting as marked: 10 marked cells in a 10 by 4 box give 0.25,
    // even if some of the other 30 lie off the grid.
    const int64_t cells = static_cast<int64_t>(GetWidth()) * GetHeight();
    if (!area || cells <= 0)
        return 0.0f;
    int64_t marked = 0;
    for (int32_t x = m_minX; x < m_maxX; ++x)
        for (int32_t y = m_minY; y < m_maxY; ++y)
        {
            const IntVector2 cell(x, y);
            if (area->IsValidCellCoords(cell))
                marked += area->GetBlockInstance(cell).IsIsland() ? 1 : 0;
            else
                area->GetBlockInstance(cell); // reports the cell
        }
    return static_cast<float>(static_cast<double>(marked) / static_cast<double>(cells));
}

bool GenerationRegion::HasExteriorConnection() const
{
    for (const RegionConnectionSet& side : m_sides)
        if (side.HasExteriorConnection())
            return true;
    return false;
}

int32_t GenerationRegion::CountPassableInteriorConnections() const
{
    int32_t count = 0;
    for (const RegionConnectionSet& side : m_sides)
        count += side.CountPassableInteriorConnections();
    return count;
}

void GenerationRegion::DetachAll(RegionConnectionList& connections)
{
    for (RegionConnectionSet& side : m_sides)
        side.Detach(this, connections);
}

bool CollectLeafRegions(GenerationRegion* region, GenerationRegionList& leaves, RegionConnectionList& connections,
                        int32_t depth)
{
    GenerationRegion* first = nullptr;
    GenerationRegion* second = nullptr;
    // Each level of splitting uses up one depth, and at zero no split is tried. A child that
    // reports true was replaced by its own children and is deleted here; one that reports false is
    // in the leaf list and must stay alive. The region passed in is never deleted, so the
    // outermost caller has to act on the result for the root itself.
    if (depth > 0 && region->TrySplit(connections, first, second))
    {
        if (CollectLeafRegions(first, leaves, connections, depth - 1))
            delete first;
        if (CollectLeafRegions(second, leaves, connections, depth - 1))
            delete second;
        return true;
    }
    const float draw = DungeonUnitDraw();
    const DungeonGenerationSettings& settings = region->GetSettings();
    if (draw <= settings.m_useSecondarySettingsProb && settings.GetSecondaryCount() > 0)
    {
        const DungeonGenerationSettings* secondary = settings.PickSecondary();
        if (secondary)
        {
            region->SetSettings(secondary);
            // The depth is not reduced, since nothing was split yet. The result must be passed on:
            // if the region splits under the new record, the caller has to delete it. The new
            // record may lead to a further one in the same way until the draw fails or none is
            // available.
            return CollectLeafRegions(region, leaves, connections, depth);
        }
    }
    leaves.push_back(region);
    return false;
}
