/*
 * Decides whether a placeable fits on a block grid, finds a turn and a grid for it at a pointer,
 * writes its cells into that grid and later clears them. The object's placement map is turned to
 * the mounting normal, and its values then say what the grid cells must be or will become.
 * CanBePlaced and FindPlacement both judge through FitsMap; PlaceOnGrid does not repeat that
 * check, so callers test first. Placement stores the grid, normal, extent, bottom-left cell and
 * slot index in the object, and removal, door changes and the blocking test rely on them. A cell
 * belongs to an object when its slot index equals the object's own.
 */
#include "Game/GameObject/Placeable/PlaceablePlacement.h"

#include "Core/Assert.h"
#include "Core/Math/AABB.h"
#include "Core/STL/STLTypes.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/BlockInstance.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Island/BuildingManager.h"
#include "Game/GameObject/Placeable/PlaceableCluster.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/GameObject/Placeable/PlacementMap.h"
#include "Game/World/GameWorld.h"
#include "Render/SpriteCollection.h"

#include <algorithm>
#include <initializer_list>

namespace
{
// A range test, so the reserved block types must keep consecutive values from
// ReservedPlaceableType to ReservedPlaceableType4Ref; a type inserted between them counts as
// reserved too.
bool IsReservedBlockType(uint8_t type)
{
    return type >= ReservedPlaceableType && type <= ReservedPlaceableType4Ref;
}

// Selects the cells that take part in the girder exchange: PlaceOnGrid replaces a girder behind
// these types, and RemoveFromGrid may put one back for them.
bool IsSolidPlaceableBlockType(uint8_t type)
{
    return type == SolidPlaceableType || type == ConstructionPlaceableType || type == NonConnectingSolidPlaceableType ||
           type == SeeThroughSolidPlaceableType;
}
} // namespace

// Ladders are the lenient case: they may continue another ladder and may hang on support blocks.
// Other placeables are refused on support blocks even where CanAttachPlaceableToBlockType accepts
// the type.
bool PlaceablePlacement::IsAttachableCell(BlockInstance cell, bool isLadder)
{
    const uint8_t type = cell.GetForegroundType();
    if (isLadder)
        return CanAttachPlaceableToBlockType(type) || type == LadderPlaceableType;
    return CanAttachPlaceableToBlockType(type) && !IsSupportBlockType(type);
}

// Occupied is wider than solid: furniture, ladders and support blocks also keep a cell taken.
bool PlaceablePlacement::IsCellOccupied(BlockInstance cell)
{
    // Tested before the type, because a destroyed foreground still reports one; such a cell counts
    // as free whatever stood there.
    if (cell.IsForegroundDestroyed())
        return false;
    const uint8_t type = cell.GetForegroundType();
    return IsSolidBlockType(type) || type == FurnitureLayerPlaceableType || type == LadderPlaceableType ||
           IsSupportBlockType(type);
}

// Checks one given spot and normal without changing the object. With a null object or grid it
// returns false and leaves coords untouched; otherwise coords receives the cell under the position
// even when the answer is false.
bool PlaceablePlacement::CanBePlaced(IntVector2& coords, const Vector3& position, const Vector2& normal,
                                     const PlaceableObject* object, const BlockGridObject* grid, bool ignoreSupport,
                                     bool skipReservedCells, bool& needsResize)
{
    needsResize = false;
    if (!object || !grid)
        return false;
    grid->GetCellCoords(position, coords);

    StaticArray2D<int32_t> map;
    PlacementMap::Turn(object->GetPlacementMap(), normal, object->IsRotatable(), map);
    return FitsMap(coords, map, object->IsLadder(), grid, ignoreSupport, skipReservedCells, needsResize);
}

// Compares an already turned map with the grid cells from coords upwards. Occupied cells and
// missing supports reject at once, while attachment points are only counted and judged at the end.
// needsResize is raised but never cleared here, so the caller must pass it in as false, and it can
// be true although the result is false.
bool PlaceablePlacement::FitsMap(const IntVector2& coords, const StaticArray2D<int32_t>& map, bool isLadder,
                                 const BlockGridObject* grid, bool ignoreSupport, bool skipReservedCells,
                                 bool& needsResize)
{
    const int32_t width = map.GetWidth();
    const int32_t height = map.GetHeight();
    // 64-bit sums: the cell under a far position may lie near the int range's end.
    if (coords.x < 0 || static_cast<int64_t>(coords.x) + width >= static_cast<int64_t>(grid->GetWidth()) - 1 ||
        coords.y < 0 || static_cast<int64_t>(coords.y) + height >= static_cast<int64_t>(grid->GetHeight()) - 1)
    {
        // The upper limit keeps a margin: with a grid width of 10 and a map width of 2, coords.x =
        // 6 passes (8 < 9) and 7 does not (9 >= 9). Outside the limits a fixed grid refuses, while
        // a resizable one goes on to the cell tests.
        if (!grid->IsResizable())
            return false;
        needsResize = true;
    }

    bool hasAttachmentPoints = false;
    int32_t attachedPoints = 0;
    for (int32_t x = 0; x < width; ++x)
    {
        for (int32_t y = 0; y < height; ++y)
        {
            const int32_t kind = map(x, y);
            if (kind == PlaceableObject::CellReserved && skipReservedCells)
                continue;
            // With needsResize set, some of these cells may lie outside the grid, so the lookup
            // has to cope with coordinates that have no block.
            const BlockInstance cell = grid->GetBlockInstanceOrEmpty(coords + IntVector2(x, y));
            // Reserved map cells are exempt, so the reserved space of two objects may overlap.
            // Other kinds, supports and attachment points included, may not land on a reserved
            // block.
            if (kind != PlaceableObject::CellNone && kind != PlaceableObject::CellReserved &&
                IsReservedBlockType(cell.GetForegroundType()))
                return false;
            if (PlacementMap::IsOccupyingKind(kind) && IsCellOccupied(cell))
                return false;
            // Skipping here also leaves hasAttachmentPoints false, so with ignoreSupport the final
            // test passes and only occupation and reservation decide.
            if (ignoreSupport)
                continue;
            // Supports are strict: a single one without an attachable block rejects the whole
            // spot.
            if (kind == PlaceableObject::CellSupport && !IsAttachableCell(cell, isLadder))
                return false;
            // Attachment points are alternatives to each other, so a failing one is not a reason
            // to stop.
            if (kind == PlaceableObject::CellAttachment)
            {
                hasAttachmentPoints = true;
                if (IsAttachableCell(cell, isLadder))
                    ++attachedPoints;
            }
        }
    }
    // One hold is enough: three attachment points with one attachable cell pass, three with none
    // fail, and a map without such points passes.
    return !hasAttachmentPoints || attachedPoints > 0;
}

// Starts from the object's current rotation and accepts a turn only if exactly one grid takes it;
// two fitting grids are ambiguous and the search moves on. The outputs count only when the result
// is true, since an ambiguous turn also fills them. The object's rotation index is changed as a
// side effect.
bool PlaceablePlacement::FindPlacement(PlaceableObject& object, const Vector3& pointer, Vector3& position,
                                       Vector2& normal, IntVector2& coords, BlockGridObject*& grid, bool& needsResize)
{
    normal = object.GetNormal();
    position = pointer;
    coords = IntVector2(0, 0);
    grid = nullptr;
    needsResize = false;

    Vector<BlockGridObject*> grids;
    StaticArray2D<int32_t> map;
    for (int32_t k = 0; k < PlacementMap::NormalCount; ++k)
    {
        // The remainder of a negative number is negative in C++, so NormalCount is added and the
        // remainder taken again: a sum of -1 gives NormalCount - 1, a valid index.
        const int32_t index =
            ((object.GetRotationIndex() + k) % PlacementMap::NormalCount + PlacementMap::NormalCount) %
            PlacementMap::NormalCount;
        const Vector2 candidate = PlacementMap::GetNormal(index);
        PlacementMap::Turn(object.GetPlacementMap(), candidate, object.IsRotatable(), map);
        // The map grows right and up from the pointer, so the searched box does too, one unit per
        // map cell. It is computed per turn because turning can swap width and height.
        const Vector3 far =
            pointer + Vector3(static_cast<float>(map.GetWidth()), static_cast<float>(map.GetHeight()), 0.0f);
        // The list is shared by all turns; without emptying it, grids found for an earlier turn
        // could be counted again.
        grids.clear();
        FindBlockGridsInAABB(object.GetWorld(), AABB(pointer, far), grids);

        int32_t accepted = 0;
        for (BlockGridObject* candidateGrid : grids)
        {
            IntVector2 foundCoords;
            bool foundResize = false;
            // Each grid has its own collision offset, so the same pointer can mean different cells
            // in different grids.
            candidateGrid->GetCellCoords(pointer + candidateGrid->GetCollisionOffset(), foundCoords);
            if (!FitsMap(foundCoords, map, object.IsLadder(), candidateGrid, false, false, foundResize))
                continue;
            object.SetRotationIndex(index);
            // The first fitting grid fills the outputs; later ones only raise the count, which is
            // what reveals an ambiguous turn.
            if (++accepted == 1)
            {
                normal = candidate;
                position = candidateGrid->GetCellCentre(foundCoords);
                coords = foundCoords;
                grid = candidateGrid;
                needsResize = foundResize;
            }
        }
        // Checked after all grids of this turn, as a second match can still turn up after the
        // first.
        if (accepted == 1)
            return true;
    }
    return false;
}

// Makes the object part of the grid: first its own state, then its slot, then the cells, then
// mass, sprites and picking. It does not test whether the place is free; other placeables in the
// way are broken. A null grid leaves the object as it was.
void PlaceablePlacement::PlaceOnGrid(PlaceableObject& object, const IntVector2& coords, const Vector2& normal,
                                     BlockGridObject* grid, float depth, bool allowResize)
{
    if (!grid)
        return;
    StaticArray2D<int32_t> map;
    // Turned by the normal passed in, since the object's own is set only below. SetDoorCellsSolid
    // later turns the map by the stored normal and relies on both being the same.
    PlacementMap::Turn(object.GetPlacementMap(), normal, object.IsRotatable(), map);
    object.SetGrid(grid);
    object.SetVisible(true);
    // The extent is that of the turned map, and it must be set before the grid is expanded, which
    // reads it back.
    object.SetCoordExtent(IntVector2(map.GetWidth(), map.GetHeight()));
    object.SetNormal(normal);

    Vector3 position = grid->GetCellCentre(coords);
    const Vector3 offsetFromGrid = position - grid->GetPosition();
    object.SetOffsetFromGrid(offsetFromGrid);
    // Depth is applied after the offset was taken, so the offset from the grid keeps the cell
    // centre's own z.
    position.z = depth;
    object.SetPosition(position);

    // Rounded down, so a cell left of or below the grid is negative as it should be.
    IntVector2 bottomLeft;
    grid->GetCellCoords(offsetFromGrid + grid->GetPosition() + grid->GetCollisionOffset(), bottomLeft);
    if (allowResize)
    {
        // A fixed grid is left at its size and the cells are still attempted; those outside it are
        // caught one by one in the loop below.
        if (!grid->IsResizable())
            ASSERT(false, L"Resizing not allowed on this type of block grid");
        else
            bottomLeft -= grid->ExpandToInclude(bottomLeft, coords + object.GetCoordExtent() + IntVector2(1, 1));
    }
    object.SetBottomLeftCoords(bottomLeft);

    // Registered before any cell is written, because the cells store the slot index.
    const uint16_t slot = grid->AddPlaceable(&object, -1);
    if (slot == BlockGridObject::NoPlaceableSlot)
    {
        // Without a slot the object is detached again before any cell has been touched. Its
        // position, normal, extent and visibility keep the new values.
        object.SetGrid(nullptr);
        object.SetBlockgridIndex(-1);
        return;
    }
    const int16_t index = static_cast<int16_t>(slot);
    object.SetBlockgridIndex(index);

    for (int32_t x = 0; x < map.GetWidth(); ++x)
    {
        for (int32_t y = 0; y < map.GetHeight(); ++y)
        {
            const int32_t kind = map(x, y);
            // These kinds only state what the surroundings must offer, so the blocks there are
            // left alone.
            if (kind == PlaceableObject::CellNone || kind == PlaceableObject::CellSupport ||
                kind == PlaceableObject::CellAttachment)
                continue;
            // Keeps values outside the known kinds away from BlockTypeOfKind; the rest of the
            // object is still placed.
            if (kind < 0 || kind >= PlaceableObject::NumCellKinds)
            {
                LogError(L"Invalid cell type: %d", kind);
                continue;
            }
            const IntVector2 cell = bottomLeft + IntVector2(x, y);
            if (!grid->IsValidCellCoords(cell))
            {
                ASSERT(false, L"Invalid BlockGrid coords: (%d, %d)", cell.x, cell.y);
                continue;
            }
            if (grid->GetBlockInstance(cell).IsPlaceableCell())
            {
                // The cell's index may be -1 or name a slot that is free or has been taken
                // by another object since: only a placeable registered there breaks.
                PlaceableObject* previous = grid->GetPlaceableSlots().GetAt(cell);
                // The object is already registered, so a cell still carrying its slot number from
                // an earlier owner leads to the object itself, which must not break.
                if (previous && previous != &object)
                    previous->Break(PlaceableObject::BreakDisplaced);
            }
            const uint8_t type = PlacementMap::BlockTypeOfKind(kind);
            // Read after the break: the broken object may have left a girder behind.
            const bool overGirder = grid->GetBlockInstance(cell).GetBackgroundType() == BackgroundGirderType;
            // A solid cell placed over a girder gets BackgroundEmptyType as its background.
            // RemoveFromGrid looks for exactly this value when deciding whether to put a girder
            // back, so the two must change together.
            const uint8_t background = overGirder && IsSolidPlaceableBlockType(type) ? BackgroundEmptyType : 0;
            grid->GetPlaceableSlots().SetIndex(cell, index);
            grid->SetBlockType(cell, type, background, false, true, object.IsOwnedByPlayer());
        }
    }
    // Done once after the loop, when all cells have their new types.
    grid->UpdateBodyMass(false);
    object.SetMountingNormal(normal);
    // Comes last because the picking record copies the grid's id and the slot index, which must
    // both be final.
    object.SetupPicking();
}

// Gives the cells to walk for a placed object, both ends inclusive and one column and row beyond
// the footprint. With bottom-left (3, 4) and extent 2 by 1 in a large enough grid, the range is
// (3, 4) to (5, 5), though the object covers only x 3 to 4 at y 4. Callers must therefore compare
// slot indices before touching a cell. False means no grid or nothing left inside it.
bool PlaceablePlacement::GetVisitedRange(const PlaceableObject& object, IntVector2& first, IntVector2& last)
{
    const BlockGridObject* grid = object.GetGrid();
    if (!grid)
        return false;
    const IntVector2& bottomLeft = object.GetBottomLeftCoords();
    const IntVector2& extent = object.GetCoordExtent();
    const int64_t endX = static_cast<int64_t>(bottomLeft.x) + extent.x;
    const int64_t endY = static_cast<int64_t>(bottomLeft.y) + extent.y;
    // The footprint must lie in the grid; the extra column and row need not. The range is
    // cut to the grid either way, so a damaged footprint never walks far.
    if (!grid->IsValidCellCoords(bottomLeft) || extent.x < 0 || extent.y < 0 || endX > grid->GetWidth() ||
        endY > grid->GetHeight())
        ASSERT(false, L"Invalid BlockGrid coords: (%d, %d)", bottomLeft.x, bottomLeft.y);
    // A bad footprint is reported above but still walked where it overlaps the grid: a bottom-left
    // x of -2 starts at column 0.
    first.x = std::max(bottomLeft.x, 0);
    first.y = std::max(bottomLeft.y, 0);
    last.x = static_cast<int32_t>(std::min<int64_t>(endX, grid->GetWidth() - 1));
    last.y = static_cast<int32_t>(std::min<int64_t>(endY, grid->GetHeight() - 1));
    return first.x <= last.x && first.y <= last.y;
}

// Undoes PlaceOnGrid. The cells go first, while the object still knows its grid and index, then
// the slot, then the links to grid and cluster. Calling it on an object without a grid asserts and
// changes nothing.
void PlaceablePlacement::RemoveFromGrid(PlaceableObject& object)
{
    BlockGridObject* grid = object.GetGrid();
    if (!grid)
    {
        ASSERT(false, L"Trying to remove placeable from a NULL grid.");
        return;
    }
    // Read once up front, as it identifies the object's cells throughout the walk and is reset to
    // -1 at the end.
    const int32_t index = object.GetBlockgridIndex();
    IntVector2 first, last;
    if (GetVisitedRange(object, first, last))
    {
        for (int32_t x = first.x; x <= last.x; ++x)
        {
            for (int32_t y = first.y; y <= last.y; ++y)
            {
                const IntVector2 cell(x, y);
                const BlockInstance current = grid->GetBlockInstance(cell);
                // The range reaches past the footprint, so blocks of neighbours and plain terrain
                // are passed over here.
                if (!current.IsPlaceableOrReservedCell() || grid->GetPlaceableSlots().GetIndex(cell) != index)
                    continue;
                // A girder returns only where an intact solid cell holds the background value
                // PlaceOnGrid writes over girders. If that same cell is already destroyed, it is
                // left without one.
                const bool leavesGirder = object.IsReplacedByGirders() &&
                                          IsSolidPlaceableBlockType(current.GetForegroundType()) &&
                                          !current.IsForegroundDestroyed() &&
                                          current.GetBackgroundType() == BackgroundEmptyType;
                grid->SetBlockType(cell, ForegroundEmptyType, leavesGirder ? BackgroundGirderType : 0, false, false,
                                   false);
                grid->GetPlaceableSlots().SetIndex(cell, -1);
            }
        }
    }
    // The slot is given back after the walk, so the cells cleared there no longer name it when
    // another object takes it.
    grid->RemovePlaceable(&object);
    grid->UpdateBodyMass(false);
    object.SetGrid(nullptr);
    // A ship part leaves its ship's or building's network with its grid (a girder left in
    // its place keeps the building, which would otherwise go on listing it).
    if (PlaceableCluster* cluster = object.GetCluster())
        cluster->RemovePlaceable(&object);
    object.SetCluster(nullptr);
    object.SetBlockgridIndex(-1);
}

// Passes the flag on for the object's own cells, found by slot index as in RemoveFromGrid. Without
// a grid it quietly does nothing.
void PlaceablePlacement::SetCellsDestroyed(PlaceableObject& object, bool destroyed)
{
    BlockGridObject* grid = object.GetGrid();
    IntVector2 first, last;
    if (!grid || !GetVisitedRange(object, first, last))
        return;
    for (int32_t x = first.x; x <= last.x; ++x)
    {
        for (int32_t y = first.y; y <= last.y; ++y)
        {
            const IntVector2 cell(x, y);
            if (grid->GetBlockInstance(cell).IsPlaceableOrReservedCell() &&
                grid->GetPlaceableSlots().GetIndex(cell) == object.GetBlockgridIndex())
                grid->SetPlaceableBlockDestroyed(cell, destroyed);
        }
    }
}

// Switches only the map's door cells between solid and furniture layer. IsCellOccupied counts the
// furniture layer as taken, so a passable doorway still cannot be built into.
void PlaceablePlacement::SetDoorCellsSolid(PlaceableObject& object, bool solid)
{
    BlockGridObject* grid = object.GetGrid();
    if (!grid)
        return;
    // The map as placement wrote it: on a wall or ceiling the stored map names other cells,
    // and outside the footprint when it is not square.
    StaticArray2D<int32_t> map;
    PlacementMap::Turn(object.GetPlacementMap(), object.GetNormal(), object.IsRotatable(), map);
    for (int32_t x = 0; x < map.GetWidth(); ++x)
    {
        for (int32_t y = 0; y < map.GetHeight(); ++y)
        {
            if (map(x, y) != PlaceableObject::CellDoor)
                continue;
            const IntVector2 cell = object.GetBottomLeftCoords() + IntVector2(x, y);
            if (!grid->IsValidCellCoords(cell))
            {
                ASSERT(false, L"Invalid BlockGrid coords: (%d, %d)", cell.x, cell.y);
                continue;
            }
            // Only cells the object holds: never a neighbour's block.
            if (grid->GetPlaceableSlots().GetIndex(cell) != object.GetBlockgridIndex())
                continue;
            grid->SetBlockType(cell, solid ? SolidPlaceableType : FurnitureLayerPlaceableType, 0, true, false, false);
        }
    }
}

// Tests the centre of each cell the object holds and stops at the first hit. An object that covers
// only the edge of a cell, not its centre, is not noticed.
bool PlaceablePlacement::IsBlockedByObject(const PlaceableObject& object)
{
    const BlockGridObject* grid = object.GetGrid();
    const GameWorld* world = object.GetWorld();
    IntVector2 first, last;
    if (!grid || !world || !GetVisitedRange(object, first, last))
        return false;
    for (int32_t x = first.x; x <= last.x; ++x)
    {
        for (int32_t y = first.y; y <= last.y; ++y)
        {
            const IntVector2 cell(x, y);
            if (grid->GetPlaceableSlots().GetIndex(cell) != object.GetBlockgridIndex())
                continue;
            // Cell centres are in the grid's own placement; the collision offset moves them to
            // where the bodies are in the world.
            if (world->IsPositionInsideAnyObject(grid->GetCellCentre(cell) + grid->GetCollisionOffset(), grid))
                return true;
        }
    }
    return false;
}

// Without a grid the plain position is returned with its z; with one, the result is the centre of
// the footprint's middle cell at z 0.
Vector3 PlaceablePlacement::GetWorldCenter(const PlaceableObject& object)
{
    const BlockGridObject* grid = object.GetGrid();
    if (!grid)
        return object.GetPosition();
    // The position is the centre of its first cell's square, which the collision offset
    // moves in the world: the cell is looked up, and the centre given, where the cells' bodies
    // are (the interaction and exit places and the repair numbers are world places).
    const Vector3& offset = grid->GetCollisionOffset();
    IntVector2 coords;
    if (!grid->GetCellCoords(object.GetPosition() + offset, coords))
        ASSERT(false, L"Placable coords aren't valid");
    const IntVector2& extent = object.GetCoordExtent();
    // Integer halves pick a whole cell: extent 3 moves one cell to the true middle, extent 2 also
    // moves one, to the upper of the two, and extent 1 stays on the first.
    Vector3 centre = grid->GetCellCentre(coords + IntVector2(extent.x / 2, extent.y / 2)) + offset;
    centre.z = 0.0f;
    return centre;
}

// The placeable's placement operations.

StaticArray2D<int32_t> PlaceableObject::GetRotatedPlacementMap(const Vector2& normal) const
{
    // The stored map stays as loaded and is turned afresh for each request, so turns do not add
    // up.
    StaticArray2D<int32_t> map;
    PlacementMap::Turn(m_placementMap, normal, m_isRotatable, map);
    return map;
}

bool PlaceableObject::CanBePlaced(IntVector2& coords, const Vector3& position, const Vector2& normal,
                                  const PlaceableObject* object, const BlockGridObject* grid, bool ignoreSupport,
                                  bool skipReservedCells, bool& needsResize)
{
    return PlaceablePlacement::CanBePlaced(coords, position, normal, object, grid, ignoreSupport, skipReservedCells,
                                           needsResize);
}

// Not const, although it reads like a query: a fitting turn is written to this object's rotation
// index.
bool PlaceableObject::FindPlacement(const Vector3& pointer, Vector3& outPosition, Vector2& outNormal,
                                    IntVector2& outCoords, BlockGridObject*& outGrid, bool& outNeedsResize)
{
    return PlaceablePlacement::FindPlacement(*this, pointer, outPosition, outNormal, outCoords, outGrid,
                                             outNeedsResize);
}

void PlaceableObject::PlaceOnGrid(const IntVector2& coords, const Vector2& normal, BlockGridObject* grid, float depth,
                                  bool allowResize)
{
    PlaceablePlacement::PlaceOnGrid(*this, coords, normal, grid, depth, allowResize);
}

void PlaceableObject::RemoveFromGrid()
{
    PlaceablePlacement::RemoveFromGrid(*this);
}

void PlaceableObject::SetCellsDestroyed(bool destroyed)
{
    PlaceablePlacement::SetCellsDestroyed(*this, destroyed);
}

void PlaceableObject::SetDoorCellsSolid(bool solid)
{
    PlaceablePlacement::SetDoorCellsSolid(*this, solid);
}

bool PlaceableObject::IsBlockedByObject() const
{
    return PlaceablePlacement::IsBlockedByObject(*this);
}

Vector3 PlaceableObject::GetWorldCenter() const
{
    return PlaceablePlacement::GetWorldCenter(*this);
}

bool PlaceableObject::IsSameDirection(const Vector2& a, const Vector2& b)
{
    return PlacementMap::IsSameDirection(a, b);
}

int32_t PlaceableObject::CellKindOfCharacter(char character)
{
    return PlacementMap::KindOfCharacter(character);
}

// Picks the active sprite sets from the direction the mounting faces: up for the floor, left for a
// right wall, right for a left wall, down for the ceiling. Objects that cannot rotate keep their
// sets.
void PlaceableObject::SetMountingNormal(const Vector2& normal)
{
    if (!m_isRotatable)
        return;
    // The same object shows the art of its mounting; a set the file does not have leaves
    // the active sets as they are.
    if (IsSameDirection(normal, Vector2(0.0f, 1.0f)))
    {
        m_activeSprites = m_sprites;
        m_activeBrokenSprites = m_brokenSprites;
    }
    else if (IsSameDirection(normal, Vector2(-1.0f, 0.0f)) && m_rightWallSprites)
    {
        // Only the intact set decides whether the wall art is used; the broken one is taken along
        // with it, even when it is null.
        m_activeSprites = m_rightWallSprites;
        m_activeBrokenSprites = m_rightWallBrokenSprites;
    }
    else if (IsSameDirection(normal, Vector2(1.0f, 0.0f)) && m_leftWallSprites)
    {
        m_activeSprites = m_leftWallSprites;
        m_activeBrokenSprites = m_leftWallBrokenSprites;
    }
    else if (IsSameDirection(normal, Vector2(0.0f, -1.0f)) && m_ceilingSprites)
    {
        m_activeSprites = m_ceilingSprites;
        m_activeBrokenSprites = m_ceilingBrokenSprites;
    }
    // The state does not change; it is applied again after the choice so that it works with the
    // sets now active.
    SetHealthState(m_healthState);
}

// Fills the record that leads from a picked sprite back to this object by grid id and slot index.
// Both are copied, so a move to another grid or slot needs a new call.
void PlaceableObject::SetupPicking()
{
    if (!m_grid)
    {
        ASSERT(false, L"Can't set up picking on placeable until it is placed on a grid.");
        return;
    }
    m_pickingRecord.objectId = m_grid->GetId();
    m_pickingRecord.placeableIndex = m_blockgridIndex;
    // The broken sets carry no picking data.
    for (SpriteCollection* sprites : {m_sprites, m_leftWallSprites, m_rightWallSprites, m_ceilingSprites})
    {
        // All four mountings get the record, not just the active one, so a later change of
        // mounting finds it in place.
        if (sprites)
            sprites->SetRenderObjectData(&m_pickingRecord);
    }
}
