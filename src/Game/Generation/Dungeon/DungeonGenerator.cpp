/*
 * Carves a dungeon into an area's grid by running a fixed chain of steps over one shared
 * DungeonLayout. Generate settles the box, takes away the objects standing in it, plans with
 * regions and connections, and only then cuts the walls, makes the rooms and ages the result.
 * Later steps read what earlier ones left behind: region types, side sets, the entrance pointers
 * and the box itself, which the tunnel may widen. Random draws happen along the way, so moving a
 * step changes which draws the others get. Strategies come from the settings, and without one its
 * step is left undone.
 */
#include "Game/Generation/Dungeon/DungeonGenerator.h"

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/World/GameWorld.h"
#include "Game/Generation/Descriptors/DungeonGenerationSettings.h"
#include "Game/Generation/Dungeon/DungeonDraws.h"
#include "Game/Generation/Dungeon/DungeonFinishingPasses.h"
#include "Game/Generation/Dungeon/DungeonRegionRoles.h"
#include "Game/Generation/Dungeon/RegionConnection.h"
#include "Game/Generation/Dungeon/RoomGenerator.h"
#include "Game/Generation/Dungeon/Strategies/ConnectionAdjuster.h"
#include "Game/Generation/Dungeon/Strategies/ConnectionPlacer.h"
#include "Game/Generation/Dungeon/Strategies/EntranceSelector.h"
#include "Game/Generation/Dungeon/Strategies/PerimeterRegionRemover.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>

namespace
{
// Inverted limits are reported, but a value still comes back and the run goes on: with minimum 10
// and maximum 3, a value of 5 gives 10 and 12 gives 3. The lower limit is tested first, which
// decides such cases. NaN fails both comparisons and is returned as it came.
template <typename T>
T ClampReported(T value, T minimum, T maximum)
{
    if (minimum > maximum)
        LogError(L"Cannot clamp if the minimum value is greater than the maximum value");
    if (value < minimum)
        return minimum;
    if (value > maximum)
        return maximum;
    return value;
}

// Each edge is held on its own, so a box over the margin is cut short and not shifted. With margin
// 4 and a grid 200 wide, x 190 to 210 becomes 190 to 196, and 210 to 230 shrinks to the empty 196
// to 196.
void ClampToGrid(CellRect& box, int32_t margin, int32_t width, int32_t height)
{
    box.x0 = ClampReported(box.x0, margin, width - margin);
    box.x1 = ClampReported(box.x1, margin, width - margin);
    box.y0 = ClampReported(box.y0, margin, height - margin);
    box.y1 = ClampReported(box.y1, margin, height - margin);
}

// A whole float as an int, 1 or more; NaN and values past the int range are held.
int32_t AtLeastOne(double value)
{
    // The test is negated so that NaN, which fails every ordered comparison, also ends up as 1.
    // PlaceDungeonBox divides by this result, so it must never be 0.
    if (!(value >= 1.0))
        return 1;
    // Converting a double past the int range is undefined behaviour, so the limit is tested before
    // the cast.
    if (value >= static_cast<double>(INT32_MAX))
        return INT32_MAX;
    return static_cast<int32_t>(value);
}

// Adds the lifetime of its scope to a slot of the report. Adding, not assigning, matters because
// several blocks of Generate share StepRoles and their times must sum up. The double is held by
// reference and has to outlive the timer.
class StepTimer
{
public:
    explicit StepTimer(double& out) : m_out(out), m_start(std::chrono::steady_clock::now()) {}
    ~StepTimer()
    {
        m_out += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_start).count();
    }

private:
    double& m_out;
    std::chrono::steady_clock::time_point m_start;
};

// dynamic_cast gives null both for a null pointer and for a strategy of another family, so every
// caller tests the result before calling Apply.
template <typename Family>
Family* Strategy(const DungeonGenerationSettings& settings, int32_t slot)
{
    return dynamic_cast<Family*>(settings.GetStrategy(slot));
}
} // namespace

CellRect DungeonGenerator::PlaceDungeonBox(const DungeonGenerationSettings& settings, const BlockGridObject* area,
                                           const AABB& islandBox)
{
    // The starting box is inside out, with its minimum above its maximum. If no placement fills it
    // in, its width and height stay negative and it can't be mistaken for a usable box.
    CellRect box{INT32_MAX, INT32_MAX, -INT32_MAX, -INT32_MAX};
    if (!area)
        return box;
    // 1. The island box in cells.
    IntVector2 islandMin, islandMax;
    area->GetCellCoords(islandBox.min, islandMin);
    area->GetCellCoords(islandBox.max, islandMax);
    // The factors are converted to float before multiplying, so a large island can't overflow an
    // int product.
    const float islandArea =
        static_cast<float>(islandMax.y - islandMin.y) * static_cast<float>(islandMax.x - islandMin.x);

    // 2 to 4. The size.
    const float boxArea = ClampReported(settings.m_islandAreaRatio * islandArea, settings.m_minArea, settings.m_maxArea);
    // The ratio is width over height and runs from a to 1/a: with a at 0.5 it lies between 0.5 and
    // 2. An island of 100 by 40 cells with an area ratio of 0.5 wants 2000 cells, if the area
    // limits allow it. A draw of 0.5 gives the ratio 1.25, a height of sqrt(2000 / 1.25) = 40 and
    // a width of 2000 / 40 = 50.
    const float a = settings.m_minAspectRatio;
    const float u = DungeonUnitDraw();
    const float ratio = a + (1.0f / a - a) * u;
    const int32_t h0 = AtLeastOne(std::sqrt(static_cast<double>(boxArea) / ratio));
    const int32_t w0 = AtLeastOne(static_cast<double>(boxArea) / h0);
    // The two sides are held separately, after the area was settled, so the final box may have
    // neither the drawn ratio nor an area within m_minArea and m_maxArea.
    const int32_t width = ClampReported(w0, settings.m_minDungeonDimension, settings.m_maxDungeonDimensions.x);
    const int32_t height = ClampReported(h0, settings.m_minDungeonDimension, settings.m_maxDungeonDimensions.y);

    // 5. The placement.
    const int32_t s = settings.m_maxDungeonStickOutAmount;
    const int32_t cx = (islandMin.x + islandMax.x) / 2;
    switch (settings.m_dungeonPlacementType)
    {
    // The box may stick out of the island by up to s cells on either side. For an island from x 10
    // to 60, s of 5 and a width of 20, x0 is picked between 5 and 45, and 45 + 20 ends at 65. The
    // row is drawn before the column, and swapping the two would give other dungeons from the same
    // draws.
    case RandomPlacementType:
        box.y0 = DungeonPickInt(islandMin.y - s, islandMax.y + s - height);
        box.x0 = DungeonPickInt(islandMin.x - s, islandMax.x + s - width);
        box.x1 = box.x0 + width;
        box.y1 = box.y0 + height;
        break;
    // The box stands clear of the island here: its lowest row lies s cells above the island's top
    // coordinate. PlaceOnBottomType mirrors this below the island.
    case PlaceOnTopType:
        box.x0 = cx - width / 2;
        box.x1 = box.x0 + width;
        box.y0 = islandMax.y + s;
        box.y1 = box.y0 + height;
        break;
    case PlaceOnBottomType:
        box.x0 = cx - width / 2;
        box.x1 = box.x0 + width;
        box.y1 = islandMin.y - s;
        box.y0 = box.y1 - height;
        break;
    case PlaceInMiddleType:
    {
        const int32_t cy = (islandMin.y + islandMax.y) / 2;
        box.x0 = cx - width / 2;
        box.x1 = box.x0 + width;
        box.y0 = cy - height / 2;
        box.y1 = box.y0 + height;
        break;
    }
    // The box keeps its inside-out start value. Holding it to the grid then leaves x0 at the high
    // margin and x1 at the low one, so on a grid wider than both margins the width is negative.
    default:
        LogError(L"Invalid dungeon placement type: %d", static_cast<int32_t>(settings.m_dungeonPlacementType));
        break;
    }

    // 6. The grid margin.
    const int32_t margin = settings.m_distFromGridEdge;
    ClampToGrid(box, margin, area->GetWidth(), area->GetHeight());

    // 7. Down onto solid island.
    if (settings.m_clampWidthToSolidIsland)
    {
        // The search tries the box where it stands and then ever lower, and keeps the trial whose
        // fullest single row has the most island cells. Only a strictly better row replaces the
        // best, so equal trials leave the highest one in place.
        int32_t bestRowMax = 0;
        CellRect best = box;
        int32_t bestMinX = 0, bestMaxX = 0;
        CellRect previous{0, 0, 0, 0};
        for (int32_t pass = 0; pass < settings.m_moveDungeonForSolidMaxPasses; ++pass)
        {
            // Each offset is measured from the original box, not from the last trial, and is
            // computed in 64 bits because passes times distance may exceed an int.
            const int64_t offset = static_cast<int64_t>(pass) * settings.m_moveDungeonForSolidMoveDist;
            if (box.y1 - offset < 0 && pass > 0)
                break; // the trial has left the grid
            CellRect trial{box.x0, static_cast<int32_t>(std::max<int64_t>(box.y0 - offset, INT32_MIN)), box.x1,
                           static_cast<int32_t>(std::max<int64_t>(box.y1 - offset, INT32_MIN))};
            ClampToGrid(trial, margin, area->GetWidth(), area->GetHeight());
            // Once both rows are pressed against the lower margin, further passes would scan the
            // same cells again. This also ends the search after one pass when the move distance is
            // 0.
            if (pass > 0 && trial.y0 == previous.y0 && trial.y1 == previous.y1)
                break; // the trial cannot move any more
            previous = trial;
            int32_t rowMax = 0;
            // These two span the island cells of all rows of the trial, while rowMax belongs to
            // one row. They hold usable values only if at least one island cell was found, which
            // rowMax > bestRowMax ensures below.
            int32_t sMinX = INT32_MAX, sMaxX = INT32_MIN;
            for (int32_t y = trial.y0; y < trial.y1; ++y)
            {
                int32_t row = 0;
                for (int32_t x = trial.x0; x < trial.x1; ++x)
                {
                    const IntVector2 cell(x, y);
                    if (area->IsValidCellCoords(cell) && area->GetBlockInstance(cell).IsIsland())
                    {
                        ++row;
                        sMinX = std::min(sMinX, x);
                        sMaxX = std::max(sMaxX, x);
                    }
                }
                rowMax = std::max(rowMax, row);
            }
            if (rowMax > bestRowMax)
            {
                bestRowMax = rowMax;
                best = trial;
                bestMinX = sMinX;
                bestMaxX = sMaxX;
                // A dense enough trial ends the search early. With island cells from x 20 to 59
                // and a fullest row of 31, the value is 31 / 39, about 0.79, which passes a
                // setting of 0.75. The setting is therefore a fraction, and the first test avoids
                // dividing by a span of 0.
                if (sMaxX - sMinX > 0 && static_cast<float>(rowMax) / static_cast<float>(sMaxX - sMinX) >=
                                             settings.m_moveDungeonForSolidTerminatePercent)
                    break;
            }
        }
        // Without any island cell in any trial the box stays where the placement put it.
        if (bestRowMax > 0)
        {
            box.y0 = best.y0;
            box.y1 = best.y1;
            // The sides only move inward. With best.x0 at 10, island cells from 20 to 59 and an
            // edge distance of 3, the box runs from 23 to 56, so its last column is 55. A large
            // distance can leave too little width, which Generate turns down.
            box.x0 = std::max(best.x0, bestMinX + settings.m_clampDistFromSolidEdge);
            box.x1 = std::min(best.x1, bestMaxX - settings.m_clampDistFromSolidEdge);
        }
    }
    return box;
}

// An explicit stack replaces recursion, and each frame remembers the side and index where its walk
// resumes after a neighbour has been explored. A leaf is taken out of unvisited the moment it is
// pushed, so it lands in one group only. The groups depend on wall width alone, since no
// connection types have been chosen for them yet.
Vector<GenerationRegionList> DungeonGenerator::GroupLeaves(const DungeonGenerationSettings& settings,
                                                           const GenerationRegionList& leaves)
{
    Vector<GenerationRegionList> groups;
    GenerationRegionList unvisited = leaves;
    // A frame of the flood: a region and where its walk over its sides stands.
    struct Frame
    {
        GenerationRegion* region;
        int32_t side;
        size_t index;
    };
    Vector<Frame> stack;
    while (!unvisited.empty())
    {
        groups.emplace_back();
        GenerationRegionList& group = groups.back();
        // The region is passed as a pointer by value: the caller hands in unvisited.front(), and
        // the removal changes that very element.
        auto visit = [&](GenerationRegion* region) {
            RemoveSwapLast(unvisited, region);
            group.push_back(region);
            stack.push_back(Frame{region, 0, 0});
        };
        visit(unvisited.front());
        while (!stack.empty())
        {
            Frame& frame = stack.back();
            if (frame.side >= GenerationRegion::SideCount)
            {
                stack.pop_back();
                continue;
            }
            const RegionConnectionList& side = frame.region->m_sides[frame.side].GetConnections();
            if (frame.index >= side.size())
            {
                ++frame.side;
                frame.index = 0;
                continue;
            }
            // The index moves on before the neighbour is visited, so the frame resumes with the
            // next connection and doesn't repeat this one.
            RegionConnection* connection = side[frame.index++];
            if (connection->IsCorner() || !connection->IsWideEnoughToPass(settings))
                continue;
            bool attached = false;
            GenerationRegion* neighbour = connection->GetOtherRegion(frame.region, attached);
            // Looking in unvisited does two jobs: it skips regions already reached, and it keeps
            // the flood within the leaves that were passed in.
            if (neighbour && std::find(unvisited.begin(), unvisited.end(), neighbour) != unvisited.end())
                visit(neighbour); // frame is not used past this point: the stack may move
        }
    }
    return groups;
}

void DungeonGenerator::ConnectLargestGroup(const DungeonGenerationSettings& settings, DungeonLayout& layout,
                                           GenerationRegion*& entrance, RegionConnection*& entranceWall)
{
    entrance = nullptr;
    entranceWall = nullptr;
    Vector<GenerationRegionList> groups = GroupLeaves(settings, layout.leaves);
    if (groups.empty())
        return;
    // The size of a group is its number of leaves, not its area, and the first group wins a tie.
    size_t largest = 0;
    for (size_t i = 1; i < groups.size(); ++i)
        if (groups[i].size() > groups[largest].size())
            largest = i;

    // Without a selector, or if it finds no entrance, the placer doesn't run either, because it
    // starts from the entrance region.
    if (EntranceSelector* selector = Strategy<EntranceSelector>(settings, DungeonGenerationSettings::EntranceSelectorSlot))
        entrance = selector->Apply(settings, groups[largest], entranceWall);
    ConnectionPlacer* placer = Strategy<ConnectionPlacer>(settings, DungeonGenerationSettings::ConnectionPlacerSlot);
    if (placer && entrance)
    {
        Vector<GenerationRegion*> visited;
        placer->Apply(settings, entrance, visited);
    }
    // The groups hold their own copies of the pointers, so the layout's leaf list can shrink
    // during this loop. RemoveLeaf keeps the regions allocated, and the pointers in groups stay
    // valid.
    for (size_t i = 0; i < groups.size(); ++i)
    {
        if (i == largest)
            continue;
        for (GenerationRegion* region : groups[i])
            layout.RemoveLeaf(region);
    }
}

void DungeonGenerator::RemoveOrphanedCorners(const DungeonGenerationSettings& settings, DungeonLayout& layout)
{
    const int32_t w = settings.m_wallThickness;
    // The index stays put after a deletion, because the last connection has moved into the freed
    // slot and still needs its own check.
    size_t i = 0;
    while (i < layout.connections.size())
    {
        RegionConnection* corner = layout.connections[i];
        if (!corner->IsCorner())
        {
            ++i;
            continue;
        }
        // The corner's box is brought up to date before it is compared with the leaves.
        corner->ComputeBox();
        bool inside = false;
        for (const GenerationRegion* leaf : layout.leaves)
        {
            if (leaf->m_type == OutsideType)
                continue;
            // The leaf is widened by one wall thickness on each side, and the whole corner must
            // fit. For a leaf from 10 to 30 and w of 2, corners at 8 to 10 and 30 to 32 pass,
            // while one at 32 to 34 does not. Outside leaves don't count, so the region types must
            // be settled before this runs.
            if (corner->m_box.x0 >= leaf->m_minX - w && corner->m_box.y0 >= leaf->m_minY - w &&
                corner->m_box.x1 <= leaf->m_maxX + w && corner->m_box.y1 <= leaf->m_maxY + w)
            {
                inside = true;
                break;
            }
        }
        if (inside)
        {
            ++i;
            continue;
        }
        // Out of every side set, then out of the list (the last takes its place).
        layout.DeleteConnection(corner);
    }
}

int32_t DungeonGenerator::RemovePlaceablesInBox(GameWorld* world, BlockGridObject* area, const CellRect& box)
{
    int32_t removed = 0;
    const size_t count = area->GetPlaceableSlots().GetSlots().size();
    for (size_t i = 0; i < count; ++i)
    {
        PlaceableObject* placeable = area->GetPlaceableSlots().GetSlots()[i];
        if (!placeable || placeable->GetGrid() != area)
            continue;
        const IntVector2 first = placeable->GetBottomLeftCoords();
        const IntVector2 extent = placeable->GetCoordExtent();
        // Both rectangles are half-open, so touching edges are no overlap: an object at x 5 with
        // extent 3 covers 5 to 7 and is left alone by a box that starts at 8.
        if (first.x >= box.x1 || first.y >= box.y1 || first.x + extent.x <= box.x0 || first.y + extent.y <= box.y0)
            continue;
        // The object leaves the grid and the world before it is discarded, as both calls still
        // need it alive.
        placeable->RemoveFromGrid();
        if (world)
            world->UnregisterObject(placeable);
        GameWorld::DiscardObject(placeable);
        ++removed;
    }
    return removed;
}

void DungeonGenerator::Generate(const DungeonGenerationSettings& sourceSettings, GameWorld* world, BlockGridObject* area,
                                const AABB& islandBox)
{
    // A fresh report also clears the step times, which the timers only add to. If the run stops
    // early, carved stays false.
    m_report = Report();
    if (!area)
        return;
    // The run's own copy: strategies with state start afresh in every dungeon.
    const DungeonGenerationSettings settings(sourceSettings);

    // 1. The box.
    CellRect box;
    {
        StepTimer timer(m_report.stepMilliseconds[StepBox]);
        box = PlaceDungeonBox(settings, area, islandBox);
    }
    // Subtracting in 64 bits keeps an inside-out box from overflowing, so it shows up as a
    // negative size and fails the test below.
    const int64_t width = static_cast<int64_t>(box.x1) - box.x0;
    const int64_t height = static_cast<int64_t>(box.y1) - box.y0;
    // The size is tested before any object is removed, so a box that is turned down leaves the
    // area as it was.
    if (width < settings.m_minRoomThickness || height < settings.m_minRoomThickness)
    {
        LogError(L"Dungeon bounding box is too small to make a dungeon: (%d, %d)", static_cast<int32_t>(width),
                 static_cast<int32_t>(height));
        return;
    }

    // What stands in the box already (objects the placers put on the island) would be
    // carved over: its cells lost, but the object kept and written back when the area is
    // stored and entered again. It goes before anything is carved.
    m_report.removedPlaceables = RemovePlaceablesInBox(world, area, box);

    // The regions point at the local settings copy. The layout is declared after it and so is
    // destroyed first, which keeps that pointer valid for as long as the regions exist.
    DungeonLayout layout;
    // 2, 3. The root, its perimeter, the leaves.
    {
        StepTimer timer(m_report.stepMilliseconds[StepSplit]);
        GenerationRegion* root =
            ENGINE_NEW GenerationRegion(&settings, IntVector2(box.x0, box.y0), IntVector2(box.x1, box.y1));
        root->AddPerimeterWalls(layout.connections);
        // The return value decides whether the root is deleted here. A region that has gone into
        // layout.leaves must not be, because the layout's destructor deletes it.
        if (CollectLeafRegions(root, layout.leaves, layout.connections, GenerationRegion::MaxSplitDepth))
            delete root;
    }

    // 4. The remover before connecting.
    {
        StepTimer timer(m_report.stepMilliseconds[StepRemoveBefore]);
        if (PerimeterRegionRemover* remover =
                Strategy<PerimeterRegionRemover>(settings, DungeonGenerationSettings::BeforeConnectionRemoverSlot))
            remover->Apply(settings, layout, area);
    }
    if (layout.leaves.empty())
        return;

    // 5. The largest group, the entrance, the connections.
    GenerationRegion* entrance = nullptr;
    RegionConnection* entranceWall = nullptr;
    {
        StepTimer timer(m_report.stepMilliseconds[StepConnect]);
        ConnectLargestGroup(settings, layout, entrance, entranceWall);
    }

    // 6. The remover after connecting.
    {
        StepTimer timer(m_report.stepMilliseconds[StepRemoveAfter]);
        if (PerimeterRegionRemover* remover =
                Strategy<PerimeterRegionRemover>(settings, DungeonGenerationSettings::AfterConnectionRemoverSlot))
            remover->Apply(settings, layout, area);
    }
    if (layout.leaves.empty())
        return;

    // 7. The boss region; 9. the other roles.
    {
        StepTimer timer(m_report.stepMilliseconds[StepRoles]);
        // The boss region comes before the other roles because it grows through unassigned
        // neighbours, and AssignRegionTypes leaves no such region behind.
        DungeonRegionRoles::ChooseBossRegion(settings, layout.leaves);
    }
    // 8. Extra doors in the outer walls.
    {
        StepTimer timer(m_report.stepMilliseconds[StepRoles]);
        DungeonFinishingPasses::AddExtraEntranceDoors(settings, area, layout.connections, &m_report.passes);
    }
    {
        StepTimer timer(m_report.stepMilliseconds[StepRoles]);
        DungeonRegionRoles::AssignRegionTypes(settings, box, layout.leaves);
    }

    // 10. The adjuster.
    {
        StepTimer timer(m_report.stepMilliseconds[StepAdjust]);
        if (ConnectionAdjuster* adjuster =
                Strategy<ConnectionAdjuster>(settings, DungeonGenerationSettings::ConnectionAdjusterSlot))
            adjuster->Apply(layout.connections, area);
    }

    // 11. The ornate boss region.
    {
        StepTimer timer(m_report.stepMilliseconds[StepRoles]);
        // Until this point all parts of the boss area share BossRegionType, so the adjuster has
        // already run when one of them is singled out.
        DungeonRegionRoles::ChooseOrnateBossRegion(layout.leaves);
    }
    // 12. Orphaned corners.
    {
        StepTimer timer(m_report.stepMilliseconds[StepCorners]);
        RemoveOrphanedCorners(settings, layout);
    }

    // The area may hold occluders from elsewhere, so the report takes the difference between this
    // count and the one at the end.
    const size_t occludersBefore = area->GetOccluders().GetAll().size();
    // 13. Cut: every other connection, then the corners. The doors, hatches and trap doors
    // go in once the corners are cut: a door stands on the floor under its hole, and where
    // two walls meet that floor is a corner piece (in open sky, still empty before its cut).
    {
        StepTimer timer(m_report.stepMilliseconds[StepCut]);
        Vector<RegionConnection::HeldObject> held;
        for (RegionConnection* connection : layout.connections)
            if (!connection->IsCorner())
            {
                RegionConnection::HeldObject object;
                connection->Cut(settings, world, area, &object);
                if (object.item)
                    held.push_back(object);
            }
        for (RegionConnection* connection : layout.connections)
            if (connection->IsCorner())
                connection->Cut(settings, world, area);
        for (const RegionConnection::HeldObject& object : held)
            RegionConnection::PlaceHeldObject(world, area, object);
    }

    // 14. The rooms, each with its own settings.
    {
        StepTimer timer(m_report.stepMilliseconds[StepRooms]);
        RoomGenerator rooms;
        for (GenerationRegion* leaf : layout.leaves)
            rooms.Generate(leaf->GetSettings(), *leaf, area, world);
    }

    // 15. The entrance tunnel (not for an entrance region removed after connecting).
    {
        StepTimer timer(m_report.stepMilliseconds[StepTunnel]);
        // The remover in step 6 may have taken the entrance region out. Such a region is flagged
        // and not freed, so m_removed can still be read through the old pointer. The tunnel also
        // widens box, which is why it comes before the damage: the noise then covers the tunnel
        // squares too.
        if (entrance && !entrance->m_removed && entranceWall)
            DungeonFinishingPasses::DigEntranceTunnel(settings, area, entranceWall, box, &m_report.passes);
    }
    // 16. Damage noise over the box, then the roofs.
    {
        StepTimer timer(m_report.stepMilliseconds[StepDamage]);
        DungeonFinishingPasses::ApplyDamageNoise(settings, area, box, &m_report.passes);
    }
    {
        StepTimer timer(m_report.stepMilliseconds[StepRoofs]);
        DungeonFinishingPasses::PlaceRoofs(settings, layout.leaves, area, world, &m_report.passes);
    }
    m_report.box = box;

    m_report.leaves = static_cast<int32_t>(layout.leaves.size());
    m_report.connections = static_cast<int32_t>(layout.connections.size());
    m_report.occluders = static_cast<int32_t>(area->GetOccluders().GetAll().size() - occludersBefore);
    m_report.carved = true;
    // The report copies plain values, because the regions and connections are gone once this
    // function returns.
    for (const GenerationRegion* leaf : layout.leaves)
    {
        Report::Part room;
        room.box = CellRect{leaf->m_minX, leaf->m_minY, leaf->m_maxX, leaf->m_maxY};
        room.type = leaf->m_type;
        room.strip = room.box;
        m_report.rooms.push_back(room);
    }
    for (const RegionConnection* connection : layout.connections)
    {
        Report::Part wall;
        wall.box = connection->m_box;
        wall.type = connection->m_type;
        wall.horizontal = connection->m_horizontal;
        // Length and thickness swap axes with the wall's direction. A length of 10 to 30 and a
        // thickness of 5 to 7 give x 10 to 30 and y 5 to 7 for a horizontal wall, and x 5 to 7 and
        // y 10 to 30 for a vertical one.
        wall.strip = connection->m_horizontal ? CellRect{connection->m_length.first, connection->m_thickness.first,
                                                         connection->m_length.second, connection->m_thickness.second}
                                              : CellRect{connection->m_thickness.first, connection->m_length.first,
                                                         connection->m_thickness.second, connection->m_length.second};
        m_report.walls.push_back(wall);
    }
    // 17. The layout deletes every region and connection.
}
