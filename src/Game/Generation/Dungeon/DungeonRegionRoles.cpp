/*
 * Gives each leaf its role by writing m_type, which is the only state the methods share.
 * ChooseBossRegion must run first: it claims a large leaf and spreads to free neighbours.
 * AssignRegionTypes then sorts the leaves still unassigned by how many passable connections each
 * side has, and shares out the dead ends as traps, treasure rooms and ordinary rooms.
 * ChooseOrnateBossRegion finally promotes the largest boss leaf, so it needs the types of the
 * first step.
 */
#include "Game/Generation/Dungeon/DungeonRegionRoles.h"

#include "Core/Assert.h"
#include "Game/Generation/Descriptors/DungeonGenerationSettings.h"
#include "Game/Generation/Dungeon/DungeonDraws.h"
#include "Game/Generation/Dungeon/RegionConnection.h"

#include <algorithm>
#include <cmath>
#include <climits>

namespace
{
// The product is formed in 64 bits, since 50000 by 50000 cells already exceeds an int.
int64_t AreaOf(const GenerationRegion* region)
{
    return static_cast<int64_t>(region->GetWidth()) * region->GetHeight();
}

// The free neighbours of a region, shuffled: across every connection of its sides (top,
// bottom, left, right) that is no corner and wide enough to pass, the unassigned regions.
void AppendFreeNeighbours(const DungeonGenerationSettings& settings, const GenerationRegion* region,
                          GenerationRegionList& frontier)
{
    static const int32_t order[] = {GenerationRegion::TopSide, GenerationRegion::BottomSide,
                                    GenerationRegion::LeftSide, GenerationRegion::RightSide};
    // A neighbour reached through several walls is listed once per call. Only this batch is
    // shuffled before it goes to the end of the frontier, so nearer regions are still taken before
    // farther ones.
    GenerationRegionList found;
    for (int32_t side : order)
    {
        for (const RegionConnection* connection : region->m_sides[side].GetConnections())
        {
            if (connection->IsCorner() || !connection->IsWideEnoughToPass(settings))
                continue;
            bool attached = false;
            GenerationRegion* other = connection->GetOtherRegion(region, attached);
            if (other && !other->m_removed && other->m_type == UnassignedType &&
                std::find(found.begin(), found.end(), other) == found.end())
                found.push_back(other);
        }
    }
    ShuffleVector(found);
    frontier.insert(frontier.end(), found.begin(), found.end());
}

int32_t PassableOn(const GenerationRegion* region, int32_t side)
{
    return region->m_sides[side].CountPassableInteriorConnections();
}
} // namespace

GenerationRegion* DungeonRegionRoles::ChooseBossRegion(const DungeonGenerationSettings& settings,
                                                       const GenerationRegionList& leaves)
{
    GenerationRegion* boss = nullptr;
    for (GenerationRegion* leaf : leaves)
        if (leaf->m_type == UnassignedType && (!boss || AreaOf(leaf) > AreaOf(boss)))
            boss = leaf;
    // With no unassigned leaf left, the largest leaf of any type is taken and its old type
    // overwritten. The setting only decides whether this is reported.
    if (!boss)
    {
        if (!settings.m_allowAnyBossRegion && !leaves.empty())
            LogError(L"Couldn't find unassigned region for boss region.");
        for (GenerationRegion* leaf : leaves)
            if (!boss || AreaOf(leaf) > AreaOf(boss))
                boss = leaf;
    }
    if (!boss)
        return nullptr;

    boss->m_type = BossRegionType;
    GenerationRegionList frontier;
    AppendFreeNeighbours(settings, boss, frontier);
    CellRect box{boss->m_minX, boss->m_minY, boss->m_maxX, boss->m_maxY};
    int32_t steps = 0;
    // The growth stops when the box around all boss leaves is large enough in both directions. For
    // a minimum of 40 by 20, a box of 30 by 25 goes on growing and one of 45 by 25 stops. It also
    // ends when the neighbours or the allowed steps run out.
    while (!frontier.empty() && steps < settings.m_bossRoomMaxEnlargeIterations &&
           !(box.x1 - box.x0 >= settings.m_bossRoomMinDimensions.x && box.y1 - box.y0 >= settings.m_bossRoomMinDimensions.y))
    {
        GenerationRegion* next = frontier.front();
        frontier.erase(frontier.begin());
        // The type is set before the neighbours are gathered, so this leaf no longer counts as
        // free.
        next->m_type = BossRegionType;
        box.x0 = std::min(box.x0, next->m_minX);
        box.y0 = std::min(box.y0, next->m_minY);
        box.x1 = std::max(box.x1, next->m_maxX);
        box.y1 = std::max(box.y1, next->m_maxY);
        AppendFreeNeighbours(settings, next, frontier);
        ++steps;
    }
    return boss;
}

int32_t DungeonRegionRoles::TreasureRoomCount(const DungeonGenerationSettings& settings, const CellRect& dungeonBox)
{
    const double area = static_cast<double>(dungeonBox.x1 - dungeonBox.x0) * (dungeonBox.y1 - dungeonBox.y0);
    // The settings hold the divisor above 0 (reported at load).
    const double wanted = settings.m_minAreaForTreasureRegion > 0.0f ? area / settings.m_minAreaForTreasureRegion : 0.0;
    // The fraction is dropped: a box of 60 by 50 with a minimum area of 800 gives 3.75 and so 3
    // rooms. The limits come afterwards, and a maximum of 2 would lower that to 2.
    int32_t count = wanted >= static_cast<double>(INT32_MAX) ? INT32_MAX : static_cast<int32_t>(wanted);
    if (settings.m_minTreasureRegions > settings.m_maxTreasureRegions)
        LogError(L"Cannot clamp if the minimum value is greater than the maximum value");
    if (count < settings.m_minTreasureRegions)
        count = settings.m_minTreasureRegions;
    if (count > settings.m_maxTreasureRegions)
        count = settings.m_maxTreasureRegions;
    return count;
}

void DungeonRegionRoles::AssignRegionTypes(const DungeonGenerationSettings& settings, const CellRect& dungeonBox,
                                           const GenerationRegionList& leaves)
{
    GenerationRegionList deadEnds;
    GenerationRegionList halls;
    for (GenerationRegion* leaf : leaves)
    {
        if (leaf->m_type != UnassignedType)
            continue;
        const int32_t t = PassableOn(leaf, GenerationRegion::TopSide);
        const int32_t b = PassableOn(leaf, GenerationRegion::BottomSide);
        const int32_t l = PassableOn(leaf, GenerationRegion::LeftSide);
        const int32_t r = PassableOn(leaf, GenerationRegion::RightSide);
        const int32_t all = t + b + l + r;
        // The order of the tests matters, as a single connection makes a dead end whatever its
        // side. One above and one below make a shaft, and two left with one right make a hall. Two
        // on the left alone make a hub, since a hall needs both ends.
        if (all == 0)
            leaf->m_type = InaccessibleRegionType;
        else if (all == 1)
            deadEnds.push_back(leaf);
        else if (t > 0 && b > 0 && l == 0 && r == 0)
            leaf->m_type = ShaftRegionType;
        else if (t == 0 && b == 0 && l > 0 && r > 0)
        {
            leaf->m_type = HallRegionType;
            halls.push_back(leaf);
        }
        else
            leaf->m_type = HubRegionType;
    }

    // The dead ends: traps while there are more than treasure rooms, then the treasure.
    ShuffleVector(deadEnds);
    const size_t count = static_cast<size_t>(
        std::min<int64_t>(std::max(0, TreasureRoomCount(settings, dungeonBox)), static_cast<int64_t>(deadEnds.size())));
    size_t index = 0;
    // Only dead ends entered from the top become traps. With 5 dead ends and a count of 2, up to 3
    // turn into traps; if just one has a top entry, 4 remain, giving 2 treasure rooms and 2 drawn
    // from the rest. The index stays after a swap, because the moved leaf is still unchecked.
    while (index < deadEnds.size() && deadEnds.size() > count)
    {
        if (PassableOn(deadEnds[index], GenerationRegion::TopSide) > 0)
        {
            deadEnds[index]->m_type = TrapType;
            deadEnds[index] = deadEnds.back();
            deadEnds.pop_back();
        }
        else
            ++index;
    }
    for (size_t i = 0; i < count && !deadEnds.empty(); ++i)
    {
        deadEnds.back()->m_type = TreasureRoomType;
        deadEnds.pop_back();
    }
    RandomSelector<int32_t> rest;
    rest.AddSelection(StorageRoomType, 1.0f);
    rest.AddSelection(IntrestingRoomType, 1.0f);
    rest.UpdateProbabilities();
    for (GenerationRegion* leaf : deadEnds)
        leaf->m_type = rest.Select();

    // Halls open to the sky.
    for (GenerationRegion* hall : halls)
    {
        // Every hall takes one draw, even if it turns out not to qualify, so the number of draws
        // depends only on the number of halls.
        const float u = DungeonUnitDraw();
        if (u > settings.m_horizOutsideRegionProb)
            continue;
        bool closed = true;
        // A wall with a region on both sides keeps the hall indoors even where nobody can pass
        // through it.
        for (int32_t side : {static_cast<int32_t>(GenerationRegion::TopSide), static_cast<int32_t>(GenerationRegion::BottomSide)})
            for (const RegionConnection* connection : hall->m_sides[side].GetConnections())
                if (!connection->IsCorner() && connection->m_regionA && connection->m_regionB)
                    closed = false;
        if (closed)
            hall->m_type = OutsideType;
    }
}

void DungeonRegionRoles::ChooseOrnateBossRegion(const GenerationRegionList& leaves)
{
    GenerationRegion* best = nullptr;
    for (GenerationRegion* leaf : leaves)
        if (leaf->m_type == BossRegionType && (!best || AreaOf(leaf) > AreaOf(best)))
            best = leaf;
    if (best)
        best->m_type = OrnateBossRegionType;
}
