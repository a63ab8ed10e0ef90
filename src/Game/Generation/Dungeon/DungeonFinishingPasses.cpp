/*
 * Alters a dungeon's block grid and connections: doors in outer walls, a tunnel dug from the
 * entrance, noise on hit points, and roofs. The passes are separate calls that share only what
 * they are handed: the settings, the grid and an optional Counts they add to. The door pass reads
 * the grid but changes only the connection list; the tunnel pass widens a cell box, and the damage
 * pass works on such a box. The tunnel and roof passes draw random numbers, so adding, dropping or
 * reordering a draw changes the dungeon that a seed gives.
 */
#include "Game/Generation/Dungeon/DungeonFinishingPasses.h"

#include "Core/Assert.h"
#include "Core/Containers/DynamicArray2D.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/Generation/Descriptors/DungeonGenerationSettings.h"
#include "Game/Generation/Dungeon/DungeonDraws.h"
#include "Game/Generation/Dungeon/RegionConnection.h"
#include "Game/Generation/Noise/NoiseTileGenerator.h"

#include <algorithm>
#include <map>

namespace
{
// Cells outside the grid count as not solid; the bounds test has to run before the cell is read.
bool IsSolidAt(const BlockGridObject* area, int32_t x, int32_t y)
{
    const IntVector2 cell(x, y);
    return area->IsValidCellCoords(cell) && !IsOpenCell(area->GetBlockInstance(cell));
}

// Rows [x0, x1) x [y0, y1) clamped into the grid; false when nothing is left.
bool ClampToGrid(const BlockGridObject* area, int32_t& x0, int32_t& y0, int32_t& x1, int32_t& y1)
{
    x0 = std::max(0, std::min(x0, area->GetWidth()));
    x1 = std::max(0, std::min(x1, area->GetWidth()));
    y0 = std::max(0, std::min(y0, area->GetHeight()));
    y1 = std::max(0, std::min(y1, area->GetHeight()));
    return x0 < x1 && y0 < y1;
}

// The box only grows, so whatever the caller put in it at the start stays covered.
void Widen(CellRect& box, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    box.x0 = std::min(box.x0, x0);
    box.y0 = std::min(box.y0, y0);
    box.x1 = std::max(box.x1, x1);
    box.y1 = std::max(box.y1, y1);
}

// The cell's types replaced by those of value; island mark, hit points and the rest stay.
void ReplaceTypes(BlockGridObject* area, const IntVector2& cell, BlockInstance value)
{
    BlockInstance current = area->GetBlockInstance(cell);
    current.SetForegroundType(value.GetForegroundType());
    current.SetBackgroundType(value.GetBackgroundType());
    area->SetBlockInstance(cell, current, false);
}

// Unlike ReplaceTypes this takes the hit points and all other data from value; only the island
// mark of the old cell survives.
void WriteKeepingMark(BlockGridObject* area, const IntVector2& cell, BlockInstance value)
{
    value.SetIsland(area->GetBlockInstance(cell).IsIsland());
    area->SetBlockInstance(cell, value, false);
}

// Shapes one tunnel square. The bounds are half-open and must already be clamped to the grid,
// since cells are read here without a check. Rock is emptied first, then the direction decides the
// fittings: floor, column and ledges for a sideways tunnel, beam and side columns for an upright
// one.
void DigSquare(const DungeonGenerationSettings& settings, BlockGridObject* area, int32_t x0, int32_t y0, int32_t x1,
               int32_t y1, const IntVector2& direction, bool blocked)
{
    // 1. Island rock (not the ruin's) is emptied.
    for (int32_t x = x0; x < x1; ++x)
        for (int32_t y = y0; y < y1; ++y)
        {
            const IntVector2 cell(x, y);
            const BlockInstance current = area->GetBlockInstance(cell);
            if (!current.IsIsland() || DungeonFinishingPasses::HasRuinBlock(current))
                continue;
            BlockInstance empty(static_cast<uint32_t>(ForegroundEmptyType) |
                                (static_cast<uint32_t>(BackgroundEmptyType) << BlockInstance::BackgroundShift));
            // The new value needs its island mark set again: the floor step below reads it to
            // choose between the generated and the non-generated wall block.
            empty.SetIsland(true);
            area->SetBlockInstance(cell, empty, false);
        }
    const BlockInstance top = settings.m_columnTopBlock;
    if (direction.x != 0)
    {
        // 2a. A column at the far side.
        const int32_t columnX = direction.x > 0 ? x1 - 2 : x0 + 1;
        // The column stands one cell in from the far edge: for x from 10 up to but not including
        // 18 it is at 16 when digging right and at 11 when digging left. It starts above the floor
        // row, and its length is the height less two.
        DrawBlockLine(area, y1 - y0 - 2, settings.m_columnBottomBlock, top, settings.m_columnMiddle1Block,
                      settings.m_columnMiddle2Block, settings.m_columnMiddle3Block, false, columnX, y0 + 1, 0, 1);
        // 2b. The floor.
        for (int32_t x = x0; x < x1; ++x)
        {
            const IntVector2 cell(x, y0);
            const BlockInstance current = area->GetBlockInstance(cell);
            if (DungeonFinishingPasses::HasRuinBlock(current))
                continue;
            // A blocked square gets the column top block as its floor, hit points included;
            // otherwise only the types change and the cell keeps its other data.
            if (blocked)
                WriteKeepingMark(area, cell, top);
            else
                ReplaceTypes(area, cell, current.IsIsland() ? settings.m_generatedWallBlock
                                                            : settings.m_nonGeneratedWallBlock);
        }
        // 2c. Two ledges under the top row; a square narrower than 5 cells gets none.
        const int32_t b = (x1 - x0 - 1) / 2;
        // With 8 cells b is 3, so each draw gives 2 or 3. With 5 or 6 cells b is 2, and
        // DungeonPickInt returns 2 without drawing.
        if (b >= 2)
        {
            const int32_t first = DungeonPickInt(2, b);
            for (int32_t x = x0; x < x0 + first && x < x1; ++x)
                if (!DungeonFinishingPasses::HasRuinBlock(area->GetBlockInstance(IntVector2(x, y1 - 1))))
                    WriteKeepingMark(area, IntVector2(x, y1 - 1), top);
            // This ledge is second + 1 cells long and the left one first cells. Together they are
            // at most 2b + 1, which fits the width, so they never overlap: 3 + 4 cells in a square
            // 7 wide.
            const int32_t second = DungeonPickInt(2, b);
            for (int32_t x = std::max(x0, x1 - second - 1); x < x1; ++x)
                if (!DungeonFinishingPasses::HasRuinBlock(area->GetBlockInstance(IntVector2(x, y1 - 1))))
                    WriteKeepingMark(area, IntVector2(x, y1 - 1), top);
        }
    }
    else
    {
        // 3a. A beam across; 3b. two columns at the sides.
        const int32_t beamY = direction.y > 0 ? y1 - 2 : y0 + 1;
        // The beam lies one row in from the far edge: for y from 20 up to but not including 28 it
        // is at 26 when digging up and at 21 when digging down.
        DrawBlockLine(area, y1 - y0, settings.m_generatedWallBlock, settings.m_generatedWallBlock,
                      settings.m_columnMiddle1Block, settings.m_columnMiddle2Block, settings.m_columnMiddle3Block, false,
                      x0, beamY, 1, 0);
        for (int32_t x : {x0, x1 - 1})
            DrawBlockLine(area, y1 - y0, settings.m_columnBottomBlock, top, settings.m_columnMiddle1Block,
                          settings.m_columnMiddle2Block, settings.m_columnMiddle3Block, false, x, y0 + 1, 0, 1);
    }
}
} // namespace

// One ruin block in either layer is enough. The digging code relies on this twice: such cells are
// not emptied or overwritten by its own loops, and one ahead of the tunnel makes it turn.
bool DungeonFinishingPasses::HasRuinBlock(BlockInstance cell)
{
    const uint8_t fg = cell.GetForegroundType();
    const uint8_t bg = cell.GetBackgroundType();
    return fg == RuinBlockType || fg == RuinSupportsType || fg == RuinColumnsBottomType || fg == RuinColumnsTopType ||
           fg == RuinColumnsMiddle1Type || fg == RuinColumnsMiddle2Type || fg == RuinColumnsMiddle3Type ||
           fg == RuinPlatformType || fg == IslandRuinType || fg == IslandDreadnaughtType ||
           bg == BackgroundRuinBlockAType || bg == BackgroundRuinBlockBType || bg == BackgroundRuinBlockCType;
}

// Turns outer side walls into doors where there is ground to stand on outside and enough free
// height above it. It looks for the highest solid row near the wall and makes the part above that
// row the door, splitting the wall when the ground reaches up along it.
void DungeonFinishingPasses::AddExtraEntranceDoors(const DungeonGenerationSettings& settings,
                                                   const BlockGridObject* area, RegionConnectionList& connections,
                                                   Counts* counts)
{
    if (!settings.m_addExtraEntranceConnections || !area)
        return;
    // The count is taken before the loop because split-off doors are appended to the same list;
    // they need no second look.
    const size_t count = connections.size();
    for (size_t i = 0; i < count; ++i)
    {
        RegionConnection* c = connections[i];
        // Only upright, plain walls with a region missing on at least one side qualify; a wall
        // between two regions is interior.
        if (c->m_horizontal || c->m_type != WallConnectionType || (c->m_regionA && c->m_regionB))
            continue;
        // The four columns outside.
        const int32_t sx0 = c->m_regionB ? c->m_thickness.first - 4 : c->m_thickness.second;
        const int32_t sx1 = sx0 + 4;
        int32_t f = -1;
        // Rows are scanned upwards and the break leaves only the inner loop, so f ends as the
        // highest row with a solid cell. The scan starts one row below the wall to find ground at
        // its foot. Row -1 is outside the grid and never solid, so -1 safely means no ground.
        for (int32_t y = c->m_length.first - 1; y <= c->m_length.second - 1; ++y)
            for (int32_t x = sx0; x < sx1; ++x)
                if (IsSolidAt(area, x, y))
                {
                    f = y;
                    break;
                }
        // Free rows run from f + 1 to the wall's last row: a wall from 10 to 20 with ground at 13
        // has 20 - 13 - 1 = 6.
        if (f == -1 || c->m_length.second - f - 1 < settings.m_doorSize)
            continue;
        // With ground no higher than the row under the wall, the whole wall becomes the door.
        // Otherwise the part from f + 1 up does, and the rest stays a wall.
        if (f + 1 <= c->m_length.first)
            c->m_type = DoorConnectionType;
        else if (RegionConnection* upper = c->SplitAt(f + 1))
        {
            upper->m_type = DoorConnectionType;
            connections.push_back(upper);
        }
        else
        {
            LogError(L"Error splitting connection to place door");
            continue;
        }
        if (counts)
            ++counts->extraDoors;
    }
}

// Digs a chain of overlapping or touching squares from the entrance until one is open enough, the
// grid ends or the iteration limit is reached. Each square is examined, dug and added to box
// before the next centre is chosen.
void DungeonFinishingPasses::DigEntranceTunnel(const DungeonGenerationSettings& settings, BlockGridObject* area,
                                               const RegionConnection* entrance, CellRect& box, Counts* counts)
{
    if (!settings.m_placeEntranceTunnel || !entrance || !area)
        return;
    // 1. Away from the dungeon.
    IntVector2 direction = entrance->m_horizontal ? IntVector2(0, 1) : IntVector2(1, 0);
    // With m_regionA set the tunnel goes right or up; without it the dungeon lies on the other
    // side and the direction is reversed.
    if (!entrance->m_regionA)
        direction = IntVector2(-direction.x, -direction.y);
    // 2, 3. The first square's size and centre.
    const CellRect& hole = entrance->m_box;
    const int32_t along = entrance->m_horizontal ? hole.x1 - hole.x0 : hole.y1 - hole.y0;
    // The first square is at least two cells wider than the hole. With a tunnel width of 6 and a
    // hole of 4, u is 8 and v is 4; a wall 2 thick then gives c = 0 + 4, and a hole from x 10 to
    // 12 puts the centre at 15 when going right. That square starts at 11, inside the wall, so no
    // rock is left between.
    int32_t u = std::max(settings.m_entranceTunnelWidth, along) + 2;
    int32_t v = u / 2;
    const int32_t c = (entrance->m_thickness.second - entrance->m_thickness.first - 1) / 2 + v;
    IntVector2 centre((hole.x0 + hole.x1) / 2 + direction.x * c, (hole.y0 + hole.y1) / 2 + direction.y * c);
    // 4. Square by square.
    for (int32_t step = 0; step < settings.m_entranceTunnelMaxIterations; ++step)
    {
        int32_t x0 = centre.x - v, y0 = centre.y - v, x1 = centre.x + v, y1 = centre.y + v;
        if (!ClampToGrid(area, x0, y0, x1, y1))
            break;
        // Openness is measured before DigSquare, which would otherwise add its own emptied cells
        // to the count.
        int32_t openCells = 0;
        for (int32_t x = x0; x < x1; ++x)
            for (int32_t y = y0; y < y1; ++y)
            {
                const BlockInstance cell = area->GetBlockInstance(IntVector2(x, y));
                openCells += cell.GetForegroundType() == ForegroundEmptyType &&
                             cell.GetBackgroundType() == BackgroundEmptyType;
            }
        const bool open = openCells >= settings.m_entranceTunnelMinOpeningBlocks;
        bool blocked = false;
        // Looks u cells ahead from the centre, past this square's edge and into the next. Open
        // cells and cells outside the grid do not block; anything that is not island rock, or
        // holds a ruin block, does.
        for (int32_t k = 0; k < u && !blocked; ++k)
        {
            const IntVector2 cell(centre.x + direction.x * k, centre.y + direction.y * k);
            if (!area->IsValidCellCoords(cell) || IsOpenCell(area->GetBlockInstance(cell)))
                continue;
            const BlockInstance value = area->GetBlockInstance(cell);
            blocked = !value.IsIsland() || HasRuinBlock(value);
        }
        DigSquare(settings, area, x0, y0, x1, y1, direction, blocked);
        Widen(box, x0, y0, x1, y1);
        if (counts)
            ++counts->tunnelSquares;
        // The opening square is still dug and counted before the tunnel ends, and no turn is drawn
        // for it.
        if (open)
            break;
        if (blocked)
        {
            // A quarter turn by one draw: from going right, an odd number leads up and an even one
            // down. Later squares use the plain tunnel width, without the margin for the hole.
            direction = RandomNext() % 2 == 1 ? IntVector2(-direction.y, direction.x) : IntVector2(direction.y, -direction.x);
            u = settings.m_entranceTunnelWidth;
            v = u / 2;
        }
        // A step of u - 1 leaves no gap on a straight run: at u = 8 the squares are 8 wide and
        // share one line of cells, at u = 7 they are 6 wide and just touch.
        centre = IntVector2(centre.x + direction.x * (u - 1), centre.y + direction.y * (u - 1));
    }
}

// Scales the hit points of each non-empty cell in the box by noise, and marks layers destroyed
// where nothing remains.
void DungeonFinishingPasses::ApplyDamageNoise(const DungeonGenerationSettings& settings, BlockGridObject* area,
                                              const CellRect& box, Counts* counts)
{
    const int32_t w = box.x1 - box.x0, h = box.y1 - box.y0;
    if (!area || w <= 0 || h <= 0)
        return;
    DynamicArray2D<NoiseTile> tiles;
    tiles.Resize(w, h);
    // The indexing below relies on exactly w by h tiles, so a failed or different resize ends the
    // pass.
    if (!tiles.IsInitialized() || tiles.GetWidth() != w || tiles.GetHeight() != h)
        return;
    NoiseTileGenerator().Generate(Vector3(0.0f, 0.0f, 0.0f), 1.0f, settings.m_damageNoisePower, 1.0f, 0.0f,
                                  settings.m_damageNoiseBlurAmountX, 1.0f, 0.0f, settings.m_damageNoiseBlurAmountY, false,
                                  tiles);
    const NoiseTile* noise = tiles.GetArray()->GetData();
    for (int32_t x = box.x0; x < box.x1; ++x)
        for (int32_t y = box.y0; y < box.y1; ++y)
        {
            const IntVector2 coords(x, y);
            if (!area->IsValidCellCoords(coords))
                continue;
            BlockInstance cell = area->GetBlockInstance(coords);
            if (cell.GetForegroundType() == ForegroundEmptyType && cell.GetBackgroundType() == BackgroundEmptyType)
                continue;
            // The tiles are stored row by row relative to the box: in a box 20 wide from (10, 5),
            // cell (12, 7) reads index 2 * 20 + 2 = 42.
            const float value = noise[static_cast<size_t>(y - box.y0) * w + (x - box.x0)].value;
            // Noise of 0.2 or more counts as full. A value of 0.05 gives n = 0.25, and with limits
            // 0.2 and 1.0 the factor is 0.4, so 100 points become 40.
            const float n = std::max(0.0f, std::min(value / 0.2f, 1.0f));
            const float factor = settings.m_damageNoiseMin + (settings.m_damageNoiseMax - settings.m_damageNoiseMin) * n;
            const float hp = factor * static_cast<float>(cell.GetHitPoints());
            if (hp > 0.0f)
            {
                // Capped before the cast, because converting a float beyond the int32_t range is
                // undefined.
                int32_t points = hp >= 1.0e9f ? 1000000000 : static_cast<int32_t>(hp);
                if (points >= 1024)
                {
                    // Past 10 bits the value would wrap: a stronger wall would turn weak.
                    LogError(L"Hit points value is too large for a block: %d", points);
                    points = BlockInstance::MaxHitPoints;
                }
                cell.SetHitPoints(static_cast<int16_t>(points));
            }
            else
            {
                cell.SetHitPoints(0);
                const uint8_t fg = cell.GetForegroundType();
                // Foreground types 5 to 11 lose their points but get no destroyed mark.
                if (fg != ForegroundEmptyType && !(fg >= 5 && fg <= 11))
                    cell.SetForegroundDestroyed(true);
                if (cell.GetBackgroundType() != BackgroundEmptyType)
                    cell.SetBackgroundDestroyed(true);
            }
            area->WriteCellDirectly(coords, cell);
            if (counts)
                ++counts->damagedCells;
        }
}

// Collects the open stretches above the leaves by row first and places roofs afterwards, so
// neighbouring leaves of equal height share one continuous run. The map is ordered by row, which
// keeps the order of the draws fixed.
void DungeonFinishingPasses::PlaceRoofs(const DungeonGenerationSettings& settings, const GenerationRegionList& leaves,
                                        BlockGridObject* area, GameWorld* world, Counts* counts)
{
    if (settings.m_roofObjectName.empty() || !area)
        return;
    const int32_t wall = settings.m_wallThickness;
    const IntVector2 roof = settings.m_roofSize;
    std::map<int32_t, IntRangeList> rows;
    for (const GenerationRegion* leaf : leaves)
    {
        const RegionConnectionSet& top = leaf->m_sides[GenerationRegion::TopSide];
        if (leaf->m_type == OutsideType || !top.HasExteriorConnection())
            continue;
        const int32_t y = leaf->m_maxY;
        const int32_t x0 = leaf->m_minX - wall, x1 = leaf->m_maxX + wall;
        bool taken = false;
        for (int32_t cy = y + wall; cy < std::min(y + wall + roof.y, area->GetHeight()) && !taken; ++cy)
            for (int32_t cx = x0; cx < x1 && !taken; ++cx)
            {
                const IntVector2 cell(cx, cy);
                if (!area->IsValidCellCoords(cell))
                    continue;
                const PlaceableObject* placeable = area->GetPlaceableSlots().GetAt(cell);
                // Roofs and chimneys already standing do not count as obstacles; any other object
                // in the band skips the whole leaf.
                taken = placeable && placeable->GetItemName() != settings.m_roofObjectName &&
                        placeable->GetItemName() != settings.m_chimneyRoofObjectName;
            }
        if (taken)
            continue;
        IntRangeList& list = rows[y];
        AddRangeMerged(IntRange{x0, x1}, list);
        // Stretches with a region on both sides have a room above and get no roof. A leaf from 10
        // to 20 with wall 2 adds 8 to 22; a room over 14 to 20 leaves 8 to 14 and 20 to 22.
        for (const RegionConnection* c : top.GetConnections())
            if (!c->IsCorner() && c->m_regionA && c->m_regionB)
                SubtractRangeFromList(list, c->m_length);
    }
    for (const auto& row : rows)
    {
        const int32_t r = row.first + wall - 1;
        // Each run starts one cell early: a range from 8 to 22 with roofs 4 wide gives u = 7, 11,
        // 15 and 19. The step needs a roof width above zero.
        for (const IntRange& range : row.second)
            for (int32_t u = range.first - 1; u < range.second - 1; u += roof.x)
            {
                if (!RectHasEmptyCell(area, u, r, u + roof.x, r + roof.y))
                    continue;
                // Fully filled spots were skipped above, so they use no draw, and neither does an
                // empty chimney name.
                const bool chimney = !settings.m_chimneyRoofObjectName.empty() &&
                                     DungeonUnitDraw() <= settings.m_chimneyRoofProbability;
                const Vector3 position = area->GetCellCentre(IntVector2(u, r)) + area->GetCollisionOffset();
                // The placement stands before the test of counts, so it happens without counters
                // too; only successful ones are counted.
                if (PlaceObjectThroughItem(world, position, Vector2(0.0f, 1.0f),
                                           chimney ? settings.m_chimneyRoofObjectName : settings.m_roofObjectName, true,
                                           area) &&
                    counts)
                    ++counts->roofs;
            }
    }
}
