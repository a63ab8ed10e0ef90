/*
 * Holds the helpers that room patterns share: writing single cells and frames, querying a region's
 * connections, and furnishing a finished room. FurnishRoomTail ties the furnishing together by
 * trying a door ledge, a floor platform, a turret and a travel object in that order. The placing
 * helpers report success, and that result decides which step comes next. The steps draw random
 * numbers as they go, so changing their order or an early return changes what later draws produce.
 */
#include "Game/Generation/Dungeon/RoomSubRegions/RoomSubRegion.h"

#include "Core/Assert.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/Generation/Descriptors/DungeonGenerationSettings.h"
#include "Game/Generation/Dungeon/DungeonDraws.h"
#include "Game/Generation/Dungeon/GenerationRegion.h"
#include "Game/Generation/Dungeon/RegionConnection.h"
#include "Game/Generation/GenerationUtilities.h"

#include <algorithm>

namespace
{
const RegionConnectionSet& SideSet(const GenerationRegion* region, int32_t side)
{
    return region->m_sides[side];
}

// The sides in the order the patterns search them: top, bottom, left, right.
const int32_t SearchOrder[4] = {GenerationRegion::TopSide, GenerationRegion::BottomSide, GenerationRegion::LeftSide,
                                GenerationRegion::RightSide};

// Both ends are inclusive, so boxes that merely touch overlap: a connection ending at x = 8 meets
// a rectangle starting at 8. Callers with exclusive ends subtract 1 where this matters.
bool Overlaps(const RegionConnection* c, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    return c->m_box.x1 >= x0 && c->m_box.y1 >= y0 && x1 >= c->m_box.x0 && y1 >= c->m_box.y0;
}
} // namespace

// Keeps the cell's island flag, which the new value would otherwise overwrite. A null grid or a
// cell outside it is ignored, so callers may draw shapes past the edge.
void WriteRoomCell(BlockGridObject* grid, int32_t x, int32_t y, BlockInstance value)
{
    const IntVector2 cell(x, y);
    if (!grid || !grid->IsValidCellCoords(cell))
        return;
    value.SetIsland(grid->GetBlockInstance(cell).IsIsland());
    grid->SetBlockInstance(cell, value, false);
}

// Packs the foreground type into the low bits and the background type above them. Hit points come
// from the foreground block if there is one, otherwise from the background; with both empty, or
// with no info found, they are not set.
BlockInstance MakeRoomCell(uint8_t foregroundType, uint8_t backgroundType)
{
    BlockInstance cell(static_cast<uint32_t>(foregroundType) |
                       (static_cast<uint32_t>(backgroundType) << BlockInstance::BackgroundShift));
    cell.SetRevealed(true);
    const SharedBlockInfo* info = foregroundType != ForegroundEmptyType ? BlockInstance::FindInfo(foregroundType, false)
                                  : backgroundType != BackgroundEmptyType ? BlockInstance::FindInfo(backgroundType, true)
                                                                          : nullptr;
    if (info)
        cell.SetHitPointsFromInfo();
    return cell;
}

// The step must be above 0, or the loop would not end. A 20 by 10 rectangle with step 2 gets
// frames at insets 0, 2 and 4; at 6 the rows would cross.
void DrawConcentricFrames(BlockGridObject* grid, BlockInstance value, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                          int32_t step)
{
    for (int32_t inset = 0; x0 + inset < x1 - inset && y0 + inset < y1 - inset; inset += step)
        DrawBlockRectFrame(1, grid, value, value, x0 + inset, y0 + inset, x1 - inset, y1 - inset);
}

// Walls and corners do not block anything, so they are passed over.
bool IsRectClearOfConnectionsInSet(const RegionConnectionSet& set, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    for (const RegionConnection* c : set.GetConnections())
        if (c->m_type != WallConnectionType && c->m_type != CornerConnectionType && Overlaps(c, x0, y0, x1, y1))
            return false;
    return true;
}

bool IsRectClearOfConnections(int32_t x0, int32_t y0, int32_t x1, int32_t y1, const GenerationRegion* region)
{
    if (!region)
        return true;
    for (int32_t side : SearchOrder)
        if (IsRectClearOfConnectionsInSet(SideSet(region, side), x0, y0, x1, y1))
            return true;
    return false;
}

// Returns the first match in the set's order, or null. The connection still belongs to the set.
RegionConnection* FindDoorConnectionInSet(const RegionConnectionSet& set, int32_t x0, int32_t y0, int32_t x1,
                                          int32_t y1)
{
    for (RegionConnection* c : set.GetConnections())
        if ((c->m_type == DoorConnectionType || c->m_type == TreasureDoorConnectionType) && Overlaps(c, x0, y0, x1, y1))
            return c;
    return nullptr;
}

// One empty connection at the top or bottom is enough; those at the left and right are not looked
// at. GetPlatformProbability then treats the region as tall whatever its own height.
bool IsTallCompoundRegion(const GenerationRegion* region)
{
    if (!region)
        return false;
    for (int32_t side : {static_cast<int32_t>(GenerationRegion::TopSide), static_cast<int32_t>(GenerationRegion::BottomSide)})
        for (const RegionConnection* c : SideSet(region, side).GetConnections())
            if (c->m_type == EmptyConnectionType)
                return true;
    return false;
}

// Returns true when the ledge was laid, which makes FurnishRoomTail stop. The grid must not be
// null, since its cells are read directly.
bool TryPlaceDoorLedge(const RoomSubRegion& pattern, const DungeonGenerationSettings& settings, BlockGridObject* grid)
{
    const GenerationRegion* region = pattern.m_region;
    if (!region)
        return false;
    const IntVector2& mn = pattern.m_min;
    const IntVector2& mx = pattern.m_max;
    // 1. The door.
    const RegionConnection* door = nullptr;
    for (int32_t side : SearchOrder)
    {
        // Searched 2 columns beyond the rectangle on both sides, because a side door lies in the
        // wall next to it. The first door found decides: if it is a horizontal one, no ledge is
        // made.
        door = FindDoorConnectionInSet(SideSet(region, side), mn.x - 2, mn.y, mx.x + 2, mx.y);
        if (door)
            break;
    }
    // 2. Only side doors whose foot lies in the rectangle's rows.
    if (!door || door->m_horizontal)
        return false;
    const CellRect& d = door->m_box;
    if (!(mn.y - 1 <= d.y0 && d.y0 < mx.y))
        return false;
    // 3. The span, on the door's half.
    const int32_t y = d.y0 - 1;
    const int32_t c = (mn.x + mx.x) / 2;
    const int32_t doorCentre = (d.x0 + d.x1) / 2;
    // The ledge covers the half of the rectangle nearer the door. With columns 10 to 30 and a door
    // at 31 to 33, c is 20 and doorCentre 32, so it spans 20 to 30; a door at 7 to 9 gives 10 to
    // 20.
    int32_t x0 = doorCentre > c ? c : mn.x;
    int32_t x1 = doorCentre > c ? mx.x : c;
    // 4. No other connection at the ledge.
    const IntVector2 gap = settings.m_minDistBetweenPlatforms;
    if (!IsRectClearOfConnections(x0, y - gap.y, x1, y + 1 + gap.y, region))
        return false;
    const int32_t bx0 = region->m_minX - 1, by0 = region->m_minY - 1, bx1 = region->m_maxX + 1, by1 = region->m_maxY + 1;
    // 5. Down to the floor when it is near.
    int32_t lower = y;
    const int32_t k = y - region->m_minY;
    // A ledge 1 to 4 rows above the region's lowest row is filled down to the row beneath it. With
    // m_minY = 0 and y = 3, k is 3 and lower becomes -1, so rows -1 to 3 are filled.
    if (k >= 1 && k <= 4 && RectHasSolidCell(grid, x0, y - k - 1, x1, y, bx0, by0, bx1, by1))
        lower = y - k - 1;
    // 6. Out to a wall beside it.
    const IntVector2 e = settings.m_platformExtendDist;
    // The left end is tried first and the right just when the left finds nothing, so the ledge
    // grows at one end at most.
    if (RectHasSolidCell(grid, x0 - e.x, y - e.y, x0, y + 1, bx0, by0, bx1, by1))
        x0 -= e.x;
    else if (RectHasSolidCell(grid, x1, y, x1 + e.x, y + 1 + e.y, bx0, by0, bx1, by1))
        x1 += e.x;
    // 7. The ledge. Reaching down into the floor it leaves the cells of a hatch or trap lying
    // there to their object (written over, the object would come back over the ledge when
    // the area is stored and entered again).
    for (int32_t x = x0; x < x1; ++x)
        for (int32_t cy = lower; cy < y + 1; ++cy)
        {
            const IntVector2 cell(x, cy);
            if (!grid->IsValidCellCoords(cell) || grid->GetBlockInstance(cell).IsPlaceableOrReservedCell())
                continue;
            FillBlockRect(grid, settings.m_generatedWallBlock, settings.m_nonGeneratedWallBlock, true, x, cy, x + 1,
                          cy + 1);
        }
    return true;
}

// Starts from the multiplier for rooms with nothing to reach above, and raises it to 1 once a
// passable connection lies higher than y. The region's height then picks the base chance: tall,
// medium, or 0 below medium height. A null region gives 0.
float GetPlatformProbability(int32_t y, const DungeonGenerationSettings& settings, const RoomSubRegion& pattern)
{
    const GenerationRegion* region = pattern.m_region;
    if (!region)
        return 0.0f;
    float mult = settings.m_noAboveConnectionPlatformProbMult;
    for (int32_t side = 0; side < GenerationRegion::SideCount && mult != 1.0f; ++side)
        for (const RegionConnection* c : SideSet(region, side).GetConnections())
        {
            if (!c->IsPassable())
                continue;
            // The lowest row of the connection: for a horizontal one its thickness runs along y,
            // for a vertical one its length does.
            const int32_t lowest = c->m_horizontal ? c->m_thickness.first : c->m_length.first;
            if (lowest > y)
            {
                mult = 1.0f;
                break;
            }
        }
    const int32_t h = region->m_maxY - region->m_minY;
    // Tested before the medium limit, so a low region that counts as tall by its empty connections
    // does not fall through to 0.
    if (h >= settings.m_tallRegionHeight || IsTallCompoundRegion(region))
        return settings.m_tallRegionPlatformProb * mult;
    if (h < settings.m_mediumRegionHeight)
        return 0.0f;
    return settings.m_mediumRegionPlatformProb * mult;
}

// Puts a platform on the lowest rows of the pattern's rectangle, centred in its width. Returns
// false without changing the grid if the draw or one of the room tests fails.
bool TryPlaceFloorPlatform(BlockGridObject* grid, const DungeonGenerationSettings& settings, const RoomSubRegion& pattern)
{
    const GenerationRegion* region = pattern.m_region;
    if (!region)
        return false;
    // 1. The chance.
    const float p = GetPlatformProbability(pattern.m_min.y, settings, pattern);
    // Drawn even when the chance is 0, so later draws do not shift with the chance.
    const float r = DungeonUnitDraw();
    if (p < r)
        return false;
    // 2. The platform's place.
    const IntVector2& mn = pattern.m_min;
    const IntVector2& mx = pattern.m_max;
    // With columns 10 to 40 and a goal of 12, the platform spans 19 to 31. In a rectangle of 10 to
    // 18 the start is clamped from 8 to 10 and the end to 18, so it fills the width.
    int32_t x0 = std::max(mn.x, (mn.x + mx.x) / 2 - settings.m_goalPlatformSize / 2);
    int32_t x1 = std::min(x0 + settings.m_goalPlatformSize, mx.x);
    int32_t y = mn.y;
    const int32_t t = settings.m_platformThickness;
    const int32_t gx = settings.m_minDistBetweenPlatforms.x, gy = settings.m_minDistBetweenPlatforms.y;
    // 3. Room around it.
    if (RectHasSolidCell(grid, x0 - gx, y - gy, x1 + gx, y + t + gy, region->m_minX, region->m_minY - 1, region->m_maxX,
                         region->m_maxY + 1))
        return false;
    if (!IsRectClearOfConnections(x0, y - gy, x1, y + t + gy, region) ||
        !IsRectClearOfConnections(x0 - gx, y, x1 + gx, y + t, region))
        return false;
    // 4. Out to a wall beside it.
    const IntVector2 e = settings.m_platformExtendDist;
    int32_t y1 = y + t;
    const int32_t bx0 = region->m_minX - 1, by0 = region->m_minY, bx1 = region->m_maxX + 1, by1 = region->m_maxY;
    // Growing to the left also thickens the whole platform downward by e.y, growing to the right
    // thickens it upward. At most one of the two happens.
    if (RectHasSolidCell(grid, x0 - e.x, y - e.y, x0, y + t, bx0, by0, bx1, by1))
    {
        x0 -= e.x;
        y -= e.y;
    }
    else if (RectHasSolidCell(grid, x1, y, x1 + e.x, y + t + e.y, bx0, by0, bx1, by1))
    {
        x1 += e.x;
        y1 = y + t + e.y;
    }
    // 5. Only open cells change.
    FillBlockRect(grid, settings.m_generatedPlatformBlock, settings.m_nonGeneratedPlatformBlock, false, x0, y, x1, y1);
    return true;
}

// The normal points from the surface into the room: (0, 1) is a floor, (0, -1) a ceiling, (1, 0)
// the left wall and (-1, 0) the right one. Here w is measured along the surface and h away from
// it. The margin has no effect unless checkConnections is set.
bool PlaceObjectAgainstSurface(const RoomSubRegion& pattern, const DungeonObjectSelection& selection,
                               BlockGridObject* grid, GameWorld* world, bool checkConnections, const IntVector2& margin,
                               const IntVector2& normal)
{
    const int32_t w = selection.minDimToPlace.x, h = selection.minDimToPlace.y;
    const int32_t x0 = pattern.m_min.x, y0 = pattern.m_min.y, x1 = pattern.m_max.x, y1 = pattern.m_max.y;
    // 1. Room for it.
    if (x1 - x0 < w || y1 - y0 < h)
        return false;
    IntVector2 n = normal;
    if (!(n == IntVector2(0, 1) || n == IntVector2(0, -1) || n == IntVector2(1, 0) || n == IntVector2(-1, 0)))
    {
        ASSERT(false, L"Invalid Surface normal");
        n = IntVector2(-1, 0);
    }
    // 2. The start: support strip, object box and anchor.
    const int32_t cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    // The strip is the row or column of cells that must hold the object, the box is the space it
    // takes up. The anchor is the strip's left end on a floor, its top end on the left wall, its
    // right end on a ceiling and its lower end on the right wall, as if the object were turned
    // with the normal. On a floor from 0 to 20 with w = 4, the strip is 8 to 12 and the anchor is
    // at 8.
    CellRect strip, box;
    IntVector2 anchor;
    if (n.y == 1)
    {
        const int32_t xs = std::max(x0, cx - w / 2);
        strip = CellRect{xs, y0, xs + w, y0 + 1};
        box = CellRect{xs, y0, xs + w, y0 + h};
        anchor = IntVector2(xs, y0);
    }
    else if (n.y == -1)
    {
        const int32_t xe = std::min(cx + w / 2, x1 - 1);
        strip = CellRect{xe - w, y1 - 1, xe, y1};
        box = CellRect{xe - w, y1 - 1 - h, xe, y1 - 1};
        anchor = IntVector2(xe, y1 - 1);
    }
    else if (n.x == 1)
    {
        const int32_t ye = std::min(cy + w / 2, y1 - 1);
        strip = CellRect{x0, ye - w, x0 + 1, ye};
        box = CellRect{x0, ye - w, x0 + h, ye};
        anchor = IntVector2(x0, ye);
    }
    else
    {
        const int32_t ys = std::max(y0, cy - w / 2);
        strip = CellRect{x1 - 2, ys, x1 - 1, ys + w};
        box = CellRect{x1 - 1 - h, ys, x1 - 1, ys + w};
        anchor = IntVector2(x1 - 1, ys);
    }
    // 3, 4. Up to four tries, moving into the surface.
    for (int32_t attempt = 0; attempt < 4; ++attempt)
    {
        // The first strip made up wholly of blocks settles the matter: a failed connection test or
        // a failed placement there returns false with no further try.
        if (IsRectFullOfBlocks(grid, strip.x0, strip.y0, strip.x1, strip.y1))
        {
            if (checkConnections &&
                !IsRectClearOfConnections(box.x0 - margin.x, box.y0 - margin.y, box.x1 - 1 + margin.x,
                                          box.y1 - 1 + margin.y, pattern.m_region))
                return false;
            const Vector2 facing(static_cast<float>(n.x), static_cast<float>(n.y));
            if (selection.isPlaceable)
                return PlaceObjectAtCell(world, grid, selection.objectName, anchor, facing) >= 0;
            return CreateObjectAtCell(world, anchor, facing, selection.objectName, grid) != nullptr;
        }
        // Strip, box and anchor move together one cell against the normal, so they keep their
        // relation. The four tries cover shifts of 0 to 3 cells.
        strip = CellRect{strip.x0 - n.x, strip.y0 - n.y, strip.x1 - n.x, strip.y1 - n.y};
        box = CellRect{box.x0 - n.x, box.y0 - n.y, box.x1 - n.x, box.y1 - n.y};
        anchor = IntVector2(anchor.x - n.x, anchor.y - n.y);
    }
    return false;
}

// Places on the floor without looking at connections. A failed placement is not reported, as this
// is the last step of FurnishRoomTail.
void TryPlaceTravelObject(GameWorld* world, const RoomSubRegion& pattern, const DungeonGenerationSettings& settings,
                          BlockGridObject* grid)
{
    if (settings.m_travelRegionObjects.GetSelections().empty())
        return;
    const DungeonObjectSelection selection = settings.m_travelRegionObjects.Select();
    if (!selection.objectName.empty())
        PlaceObjectAgainstSurface(pattern, selection, grid, world, false, IntVector2(0, 0), IntVector2(0, 1));
}

// One turret is drawn and tried on the ceiling, then the left wall, then the right wall. The ||
// chain stops at the first success, so at most one is placed.
bool TryPlaceTurret(GameWorld* world, const RoomSubRegion& pattern, const DungeonGenerationSettings& settings,
                    BlockGridObject* grid)
{
    if (settings.m_turretSelections.GetSelections().empty())
        return false;
    const DungeonObjectSelection selection = settings.m_turretSelections.Select();
    if (selection.objectName.empty())
        return false;
    const IntVector2 margin(8, 8);
    return PlaceObjectAgainstSurface(pattern, selection, grid, world, true, margin, IntVector2(0, -1)) ||
           PlaceObjectAgainstSurface(pattern, selection, grid, world, true, margin, IntVector2(1, 0)) ||
           PlaceObjectAgainstSurface(pattern, selection, grid, world, true, margin, IntVector2(-1, 0));
}

// A door ledge ends the furnishing, whatever m_allowPlatforms says. A turret is tried just when no
// platform was laid, and a placed turret leaves out the travel object, while a platform does not.
void FurnishRoomTail(const RoomSubRegion& pattern, const DungeonGenerationSettings& settings, BlockGridObject* grid,
                     GameWorld* world)
{
    if (TryPlaceDoorLedge(pattern, settings, grid))
        return;
    bool platform = false;
    if (pattern.m_allowPlatforms)
        platform = TryPlaceFloorPlatform(grid, settings, pattern);
    if (!platform && pattern.m_allowTurrets && TryPlaceTurret(world, pattern, settings, grid))
        return;
    TryPlaceTravelObject(world, pattern, settings, grid);
}
