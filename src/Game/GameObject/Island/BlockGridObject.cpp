/*
 * A grid of block cells that is also one physical object: it stores the cells row by row and keeps
 * several summaries of them in step. Among these are the mass and buoyancy sums, the collision
 * raster, the census of types, the box of occupied cells and the shading. Ordinary writes go
 * through SetBlockInstance, which updates each summary by the difference between the old and the
 * new cell. Bulk loading can write cells directly and must then call RebuildDerivedState. World
 * positions become cells through m_worldBounds, so the bounds have to be refreshed whenever
 * position, size or centre changes. Damage, gas, crumbling, Lua text and archives are handed to
 * helper members built around this grid.
 */
#include "Game/GameObject/Island/BlockGridObject.h"

#include "Game/GameObject/ClosestObjectRayCastCallback.h"

#include "Box2D/b2RasterShape.h"
#include "Core/Assert.h"
#include "Core/Math/MathUtils.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/WideFormat.h"
#include "Game/GameObject/Island/SharedBlockInfo.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameView.h"
#include "Game/World/GameWorld.h"
#include "Game/World/PlayerMessages.h"
#include "Game/World/WorldPlayer.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include <algorithm>
#include <cmath>

namespace
{
// Both ends of the range belong to it. GetCellMass gives these foregrounds no mass of their own,
// because RecountMassSums takes the placeables' masses from the placeable slots instead.
bool IsPlaceableOrReservedType(uint8_t type)
{
    return type >= 5 && type <= 12;
}

// Whether a foreground type weighs (solid, and neither placeable nor reserved), worked out
// once per type: every write of a cell asks it twice.
const bool* MassiveForegrounds()
{
    // Built on the first call and kept for the rest of the run, so a later change to the solid
    // types would not reach it.
    static const struct Table
    {
        bool massive[256];
        Table()
        {
            // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would
            // never end.
            for (int type = 0; type < 256; ++type)
            {
                const uint8_t t = static_cast<uint8_t>(type);
                massive[type] = IsSolidBlockType(t) && !IsPlaceableOrReservedType(t);
            }
        }
    } table;
    return table.massive;
}

// What a cell's shade is made from: its types and its foreground destroyed bit, and the
// shade bits themselves.
constexpr uint32_t ShadingBits = BlockInstance::ForegroundMask | BlockInstance::BackgroundMask |
                                 BlockInstance::ForegroundDestroyedBit | BlockInstance::ShadeMask;

// A block cell for the census: anything but empty over empty and the non-connecting
// placeable cell.
bool IsBlockCell(BlockInstance cell)
{
    return !cell.IsEmptyEmpty() && cell.GetForegroundType() != NonConnectingSolidPlaceableType;
}
} // namespace

BlockGridObject::BlockGridObject(ScriptTableAccessor& table)
    : PhysicalObject(table), m_placeableSlots(*this), m_body(*this), m_damage(*this), m_crumbling(*this),
      m_luaText(*this), m_archive(*this), m_gas(*this), m_marks(*this), m_shading(*this)
{
    // The offset parts the physical place of the cells from the object's position: GetWorldAABB
    // adds it, and GetCellCoords subtracts it before it looks for a cell.
    m_collisionOffset = table.GetVector3("collisionOffset", Vector3(0.0f, 0.0f, 0.0f), false);
}

BlockGridObject::BlockGridObject(const wchar_t* name)
    : PhysicalObject(name), m_placeableSlots(*this), m_body(*this), m_damage(*this), m_crumbling(*this),
      m_luaText(*this), m_archive(*this), m_gas(*this), m_marks(*this), m_shading(*this)
{
}

// The helpers are built anew around this grid instead of being copied from the other one, since
// each serves the grid it is constructed with. The occupied-box counts can be copied as they are
// because the cells come over unchanged.
BlockGridObject::BlockGridObject(const BlockGridObject& other)
    : PhysicalObject(other), m_width(other.m_width), m_height(other.m_height), m_cells(other.m_cells),
      m_shadingCurrent(other.m_shadingCurrent), m_resizable(other.m_resizable), m_protected(other.m_protected), m_blockCellCount(other.m_blockCellCount),
      m_collisionOffset(other.m_collisionOffset), m_localGridCenter(other.m_localGridCenter),
      m_worldBounds(other.m_worldBounds), m_halfExtents(other.m_halfExtents), m_massSum(other.m_massSum),
      m_buoyancySum(other.m_buoyancySum), m_blocksFilePath(other.m_blocksFilePath),
      m_rowOccupancy(other.m_rowOccupancy), m_columnOccupancy(other.m_columnOccupancy),
      m_occupiedCells(other.m_occupiedCells), m_occupiedMin(other.m_occupiedMin), m_occupiedMax(other.m_occupiedMax),
      m_occupiedEdgesStale(other.m_occupiedEdgesStale), m_placeableSlots(*this), m_body(*this), m_damage(*this),
      m_crumbling(*this), m_luaText(*this), m_archive(*this), m_gas(*this), m_marks(*this), m_shading(*this)
{
    // Placeables belong to one grid; a copy starts without them.
    std::copy(other.m_foregroundCounts, other.m_foregroundCounts + ForegroundCountSize, m_foregroundCounts);
    std::copy(other.m_backgroundCounts, other.m_backgroundCounts + BackgroundCountSize, m_backgroundCounts);
    // The other grid's sums may hold the masses of its placeables, which RecountMassSums adds in.
    // As the copy has no placeables, its sums are taken again from the cells alone.
    m_massSum = 0.0f;
    m_buoyancySum = 0.0f;
    for (const BlockInstance& cell : m_cells)
    {
        float mass = 0.0f, buoyancy = 0.0f;
        GetCellMass(cell, mass, buoyancy);
        m_massSum += mass;
        m_buoyancySum += buoyancy;
    }
    // One entry per cell, where -1 means that no placeable stands there.
    m_placeableSlots.GetCellSlots().assign(other.m_placeableSlots.GetCellSlots().size(), -1);
}

// Gas is also deleted in Uninitialize, so Delete has to cope with gas that is already gone.
BlockGridObject::~BlockGridObject()
{
    m_crumbling.DeleteProcessors();
    m_occluders.Clear();
    m_gas.Delete();
}

// Callers get null and have to check for it, even though a copy constructor exists.
GameObject* BlockGridObject::Clone() const
{
    LogError(L"Cloning is not supported for block grid objects");
    return nullptr;
}

// Only the placeables and the covers of the occluders are queued here, not the block cells.
void BlockGridObject::AddToRenderQueue(const Frustum& frustum, RenderQueue* queue)
{
    m_placeableSlots.AddToRenderQueue(frustum, queue);
    m_occluders.AddCoversToRenderQueue(frustum, queue);
}

void BlockGridObject::Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation)
{
    PhysicalObject::Initialize(id, world, position, rotation);
    // The base call has just placed the object, and until the bounds follow, no world position can
    // be turned into a cell.
    UpdateBounds();
}

void BlockGridObject::Uninitialize()
{
    PhysicalObject::Uninitialize();
    m_placeableSlots.DestroyAll(GetWorld());
    m_gas.Delete();
}

void BlockGridObject::Update(float dt)
{
    PhysicalObject::Update(dt);
    // The base update may have moved the object. The bounds are refreshed before the helpers step,
    // so that they find cells at the new position.
    UpdateBounds();
    m_gas.Step(dt);
    m_placeableSlots.UpdateAll(dt);
    m_occluders.Update(dt);
    m_crumbling.UpdateBlockEffects(dt);
}

void BlockGridObject::CreateGasGrid(float strength, int32_t gasType, float initialLevel, float targetLevel,
                                    float levelRate)
{
    m_gas.Create(strength, gasType, initialLevel, targetLevel, levelRate);
}

void BlockGridObject::SetPosition(const Vector3& position)
{
    PhysicalObject::SetPosition(position);
    UpdateBounds();
}

// The grid keeps the rotation it has. The mapping between world and cells is only a shift along
// the axes, so a turned grid could not be looked up by GetCellCoords.
void BlockGridObject::SetRotation(float)
{
    LogError(L"Rotation is not supported on Block Grid Objects");
}

// The occupied box rejects distant boxes cheaply before cells are read. After that, a cell counts
// when it has raster flags; only when the cell range is empty does the cell under the centre of
// the box decide.
bool BlockGridObject::OverlapsAABB(const AABB& box) const
{
    if (!AABB::Intersects(box, GetWorldAABB()))
        return false;
    IntVector2 first, last;
    GetCellCoords(box.min, first);
    GetCellCoords(box.max, last);
    first.x = std::max(first.x, 0);
    first.y = std::max(first.y, 0);
    // The end is exclusive, so a box from 3.2 to 3.8 in grid units gives first 3 and last 3, an
    // empty range that falls through to the centre test below.
    last.x = std::min(last.x, m_width);
    last.y = std::min(last.y, m_height);
    if (first.x < last.x && first.y < last.y)
    {
        for (int32_t y = first.y; y < last.y; ++y)
            for (int32_t x = first.x; x < last.x; ++x)
                if (m_cells[CellIndex(IntVector2(x, y))].GetRasterCellFlags() != 0)
                    return true;
        return false;
    }
    IntVector2 centre;
    if (!GetCellCoords(box.GetCentre(), centre))
        return false;
    // This test is wider than the one in the loop: a cell holding nothing but a background counts
    // here too.
    return !m_cells[CellIndex(centre)].IsEmptyEmpty();
}

// The grid keeps its size, and no cell is written here directly; Resize is the call that blanks
// the cells.
void BlockGridObject::ClearContents()
{
    // A cleared grid ends its processor.
    m_crumbling.SetBlockProcessor(nullptr);
    m_placeableSlots.DeleteAll();
    // An in-place reload reads its occluders again: the old ones must not stay behind.
    m_occluders.Clear();
}

PlaceableObject* BlockGridObject::FindPlaceableByName(const std::wstring& name) const
{
    // Slots can be null, so each is checked before its name is read. When several placeables share
    // a name, the first in slot order is returned.
    for (PlaceableObject* placeable : m_placeableSlots.GetSlots())
        if (placeable && placeable->GetNameString() == name)
            return placeable;
    return nullptr;
}

// The placeable is read for its name, so it must not be null.
void BlockGridObject::ReportPlaceableConversion(const PlaceableObject* placeable)
{
    ASSERT(false, L"Could not convert object '%s' to desired type", placeable->GetNameString().c_str());
}

// Needed after cells were written without SetBlockInstance, since those writes leave the raster
// and the counts behind. The extents come first because they follow from the grid size. The mass
// sums are not named here; UpdateBodyMass(true) recounts them.
void BlockGridObject::RebuildDerivedState()
{
    UpdateGridExtents();
    m_body.RebuildCollisionRaster();
    m_shading.UpdateAll();
    RecountBlocks();
}

// A type of 0 means "leave this layer as it is", so this call cannot empty a layer; for that, a
// whole cell has to be given to SetBlockInstance. The cell is changed as a copy and stored in one
// write, so the summaries see a single change.
void BlockGridObject::SetBlockType(const IntVector2& coords, uint8_t foreground, uint8_t background, bool updateMass,
                                   bool setOwner, bool owner)
{
    if (!IsValidCellCoords(coords))
    {
        ASSERT(false, L"Invalid block coords");
        return;
    }
    BlockInstance cell = m_cells[CellIndex(coords)];
    if (background != 0)
        cell.SetBackgroundType(background);
    if (foreground != 0)
        cell.SetForegroundType(foreground);

    // A cell has one store of hit points for both layers, and this chain picks the layer that
    // fills it. A foreground above 16 brings its own. With a foreground from 1 to 15 and a
    // background given together, the background's are used. A foreground of 16 or less given alone
    // leaves them untouched here. If no shared info is found, the old hit points stay.
    if (foreground > 16)
    {
        if (const SharedBlockInfo* info = BlockInstance::LookUpInfo(cell.GetForegroundType(), false))
            cell.SetHitPoints(info->GetHitPoints());
        cell.SetForegroundDestroyed(false);
    }
    else if (foreground != 0 && background != 0)
    {
        if (cell.GetForegroundType() < 16)
        {
            if (const SharedBlockInfo* info = BlockInstance::LookUpInfo(cell.GetBackgroundType(), true))
                cell.SetHitPoints(info->GetHitPoints());
            cell.SetForegroundDestroyed(false);
        }
    }
    else if (foreground == 0 && background != 0)
    {
        if (const SharedBlockInfo* info = BlockInstance::LookUpInfo(cell.GetBackgroundType(), true))
            cell.SetHitPoints(info->GetHitPoints());
        cell.SetBackgroundDestroyed(false);
    }
    // The owner argument is read only when setOwner is true; otherwise the cell keeps its
    // player-built mark.
    if (setOwner)
        cell.SetPlayerBuilt(owner);
    SetBlockInstance(coords, cell, updateMass);
}

// The ordinary way to write a cell, which keeps every running summary in step. The row and column
// counts must already match the grid size, as Resize and ExpandToInclude leave them, because they
// are indexed by the coordinates.
void BlockGridObject::SetBlockInstance(const IntVector2& coords, BlockInstance cell, bool updateMass)
{
    if (!IsValidCellCoords(coords))
    {
        ASSERT(false, L"Invalid block coords");
        return;
    }
    // A value with a type that may not be stored goes through FromStored first, so that the mass,
    // raster and census below all work from the same converted cell.
    if (!IsStorableBlockType(cell.GetForegroundType()) || !IsStorableBackgroundBlockType(cell.GetBackgroundType()))
        cell = BlockInstance::FromStored(cell.GetValue());

    BlockInstance& stored = m_cells[CellIndex(coords)];
    // Raised on each write, even when the new value equals the old one, so a changed revision does
    // not prove that a cell differs.
    ++m_cellRevision;
    // Taken by value, because the reference shows the new cell once it is overwritten, while the
    // census and the shading still need the old one.
    const BlockInstance old = stored;
    const uint8_t oldRaster = old.GetRasterCellFlags();

    float oldMass = 0.0f, oldBuoyancy = 0.0f, newMass = 0.0f, newBuoyancy = 0.0f;
    GetCellMass(old, oldMass, oldBuoyancy);
    GetCellMass(cell, newMass, newBuoyancy);
    // Only the difference is added, which leaves the placeables' share of the sums alone: a cell
    // of mass 3 replaced by one of mass 5 adds 2.
    m_massSum += newMass - oldMass;
    m_buoyancySum += newBuoyancy - oldBuoyancy;

    stored = cell;
    const uint8_t newRaster = cell.GetRasterCellFlags();
    // The request to update the mass travels with the raster change, so updateMass has no effect
    // when the raster flags stay the same. The sums above are current either way, and
    // UpdateBodyMass can apply them later.
    if (newRaster != oldRaster)
        m_body.UpdateRasterCell(coords, newRaster, updateMass);
    UpdateBlockCounts(old, cell);
    // Swapping one block for another leaves the occupancy alone; only a change between empty and
    // not empty may be counted, or the row and column counts would drift.
    if (old.IsEmptyEmpty() != cell.IsEmptyEmpty())
        CountOccupancy(coords, cell.IsEmptyEmpty() ? -1 : 1);
    m_shading.AfterWrite(coords, old);
}

// Stores the cell and nothing more: mass, raster, census and occupied box are not touched. The
// caller has to follow a run of these writes with RebuildDerivedState, and with
// UpdateBodyMass(true) where the mass matters.
void BlockGridObject::WriteCellDirectly(const IntVector2& coords, BlockInstance cell)
{
    if (!IsValidCellCoords(coords))
    {
        ASSERT(false, L"Invalid BlockGrid coords: (%d, %d)", coords.x, coords.y);
        return;
    }
    BlockInstance& stored = m_cells[CellIndex(coords)];
    const BlockInstance written = BlockInstance::FromStored(cell.GetValue());
    // The exclusive or leaves the bits in which the two values differ, and the mask keeps those
    // that bear on shading. Writing a cell with only other bits changed therefore keeps the
    // shading current.
    if (((stored.GetValue() ^ written.GetValue()) & ShadingBits) != 0)
        m_shadingCurrent = false;
    stored = written;
    ++m_cellRevision;
}

// Goes past SetBlockInstance, so mass, raster, census and shading are not visited; only the
// revision tells others of the change.
void BlockGridObject::SetCellRevealed(bool revealed, const IntVector2& coords)
{
    if (!IsValidCellCoords(coords))
    {
        ASSERT(false, L"Invalid BlockGrid coords: (%d, %d)", coords.x, coords.y);
        return;
    }
    m_cells[CellIndex(coords)].SetRevealed(revealed);
    ++m_cellRevision;
}

void BlockGridObject::SetPlaceableBlockDestroyed(const IntVector2& coords, bool destroyed)
{
    if (!IsValidCellCoords(coords))
    {
        ASSERT(false, L"Invalid block coords");
        return;
    }
    BlockInstance cell = m_cells[CellIndex(coords)];
    if (!IsPlaceableOrReservedType(cell.GetForegroundType()))
    {
        ASSERT(false, L"This function is only meant for placeable blocks");
        return;
    }
    // A cell already in the wanted state is left alone, which saves the write and keeps the
    // revision unchanged.
    if (cell.IsForegroundDestroyed() == destroyed)
        return;
    cell.SetForegroundDestroyed(destroyed);
    // No mass update is asked for: GetCellMass gives these foreground types no weight, destroyed
    // or not, so the sums cannot change here.
    SetBlockInstance(coords, cell, false);
}

// Both outputs are overwritten, not added to. A foreground weighs only while it is not destroyed,
// and a type without shared info weighs nothing. SetBlockInstance relies on the same cell giving
// the same result each time, as it subtracts what it once added.
void BlockGridObject::GetCellMass(BlockInstance cell, float& mass, float& buoyancy)
{
    mass = 0.0f;
    buoyancy = 0.0f;
    const uint8_t foreground = cell.GetForegroundType();
    if (MassiveForegrounds()[foreground] && !cell.IsForegroundDestroyed())
    {
        if (const SharedBlockInfo* info = BlockInstance::FindInfo(foreground, false))
        {
            mass += info->GetMass();
            buoyancy += info->GetBuoyancy();
        }
    }
    const uint8_t background = cell.GetBackgroundType();
    if (background != BackgroundEmptyType)
    {
        if (const SharedBlockInfo* info = BlockInstance::FindInfo(background, true))
        {
            mass += info->GetMass();
            buoyancy += info->GetBuoyancy();
        }
    }
}

// Replaces the running sums, which gather small rounding errors as SetBlockInstance adds float
// differences to them.
void BlockGridObject::RecountMassSums()
{
    // Summed in double so that a large grid's total does not depend on the order.
    double mass = 0.0, buoyancy = 0.0;
    for (const BlockInstance& cell : m_cells)
    {
        float cellMass = 0.0f, cellBuoyancy = 0.0f;
        GetCellMass(cell, cellMass, cellBuoyancy);
        mass += cellMass;
        buoyancy += cellBuoyancy;
    }
    // The placeables are added before the totals are narrowed to float, so they share the
    // precision of the cells.
    m_placeableSlots.AddMasses(mass, buoyancy);
    m_massSum = static_cast<float>(mass);
    m_buoyancySum = static_cast<float>(buoyancy);
}

// With recompute false the running sums are applied as they stand, which is cheap. With true, each
// cell and the placeables are summed again first.
void BlockGridObject::UpdateBodyMass(bool recompute)
{
    if (recompute)
        RecountMassSums();
    m_body.ApplyMassSum();
}

// ---------------------------------------------------------------------------------------
// Placeables (BlockGridPlaceables)

uint16_t BlockGridObject::AddPlaceable(PlaceableObject* placeable, int32_t index)
{
    return m_placeableSlots.Add(placeable, index);
}

void BlockGridObject::RemovePlaceable(PlaceableObject* placeable)
{
    m_placeableSlots.Remove(placeable);
}

// Drops the old contents; ExpandToInclude is the call that keeps them. Negative sizes become 0,
// which gives a grid without cells. The extents, raster and counts are rebuilt last because they
// depend on the new size and cells.
void BlockGridObject::Resize(int32_t width, int32_t height)
{
    m_width = width > 0 ? width : 0;
    m_height = height > 0 ? height : 0;
    const size_t count = static_cast<size_t>(m_width) * static_cast<size_t>(m_height);
    m_cells.assign(count, BlockInstance());
    ++m_cellRevision;
    // Empty cells take no shade.
    m_shadingCurrent = true;
    m_placeableSlots.GetCellSlots().assign(count, -1);
    UpdateGridExtents();
    m_body.RebuildCollisionRaster();
    RecountBlocks();
}

// Grows the grid to hold cells from min up to, but not including, max; it never shrinks. The
// result is the shift of the origin, zero or negative on each axis, and a caller holding old
// coordinates must subtract it. On a 10 by 10 grid, min (-3, 0) and max (12, 10) give a width of
// 15 and a shift of (-3, 0), so old cell (2, 4) becomes (5, 4).
IntVector2 BlockGridObject::ExpandToInclude(const IntVector2& min, const IntVector2& max)
{
    const int32_t lowX = std::min(min.x, 0), lowY = std::min(min.y, 0);
    const int32_t width = std::max(max.x, m_width) - lowX;
    const int32_t height = std::max(max.y, m_height) - lowY;
    if (width == m_width && height == m_height)
        return IntVector2(0, 0);

    const IntVector2 shift(lowX, lowY);
    // Checked before the size changes, because it asks whether the counts fit the old grid. If
    // they do not, they cannot be moved and are recounted below.
    const bool countsKept = m_rowOccupancy.size() == static_cast<size_t>(m_height) &&
                            m_columnOccupancy.size() == static_cast<size_t>(m_width);
    Vector<BlockInstance> cells(static_cast<size_t>(width) * static_cast<size_t>(height), BlockInstance());
    Vector<int32_t> indices(cells.size(), -1);
    const Vector<int32_t>& oldIndices = m_placeableSlots.GetCellSlots();
    const size_t rowLength = static_cast<size_t>(m_width);
    for (int32_t y = 0; y < m_height; ++y)
    {
        const size_t from = CellIndex(IntVector2(0, y));
        // The place of the old row's first cell in the new array. With a lowX of -3 and a width of
        // 15, old row 0 starts at index 3, and old row 1 at 18 if no rows were added below.
        const size_t to = static_cast<size_t>(y - lowY) * static_cast<size_t>(width) + static_cast<size_t>(-lowX);
        std::copy_n(m_cells.begin() + from, rowLength, cells.begin() + to);
        std::copy_n(oldIndices.begin() + from, rowLength, indices.begin() + to);
    }
    m_cells.swap(cells);
    ++m_cellRevision;
    m_placeableSlots.GetCellSlots().swap(indices);

    const Vector3 newHalf = Vector3(static_cast<float>(width), static_cast<float>(height), 0.0f) * 0.5f;
    // Keeps the old cells where they were in the world. Growing from 10 to 15 wide with 3 columns
    // on the left moves the centre by 7.5 - 5 - 3 = -0.5, so the left edge lies 3 units further
    // left and the right edge 2 further right.
    m_localGridCenter = m_localGridCenter + (newHalf - m_halfExtents);
    m_localGridCenter.x += static_cast<float>(shift.x);
    m_localGridCenter.y += static_cast<float>(shift.y);
    m_halfExtents = newHalf;
    m_width = width;
    m_height = height;

    // Without a raster shape there is nothing to grow. The range is passed in the old coordinates,
    // as the caller gave it.
    if (b2RasterShape* raster = m_body.FindRasterShape(false))
        raster->Grow(min, max);
    m_placeableSlots.ShiftAll(shift);

    // The new cells are empty: the occupied-box counts move with the old ones, and no cell
    // is read again.
    if (!countsKept)
    {
        RecountOccupancy();
        UpdateBounds();
        return shift;
    }
    Vector<int32_t> rows(static_cast<size_t>(height), 0);
    Vector<int32_t> columns(static_cast<size_t>(width), 0);
    // lowY is zero or negative, so subtracting it moves the target forward, past the rows added
    // below. The columns work the same way.
    std::copy(m_rowOccupancy.begin(), m_rowOccupancy.end(), rows.begin() - lowY);
    std::copy(m_columnOccupancy.begin(), m_columnOccupancy.end(), columns.begin() - lowX);
    m_rowOccupancy.swap(rows);
    m_columnOccupancy.swap(columns);
    if (m_occupiedCells > 0)
    {
        m_occupiedMin = m_occupiedMin - shift;
        m_occupiedMax = m_occupiedMax - shift;
    }
    else
    {
        // With no occupied cell the box is turned inside out, the same empty state that
        // RecountOccupancy starts from.
        m_occupiedMin = IntVector2(width, height);
        m_occupiedMax = IntVector2(-1, -1);
    }
    UpdateBounds();
    return shift;
}

void BlockGridObject::ResetCounts()
{
    m_blockCellCount = 0;
    std::fill(m_foregroundCounts, m_foregroundCounts + ForegroundCountSize, 0);
    std::fill(m_backgroundCounts, m_backgroundCounts + BackgroundCountSize, 0);
}

// Counts each cell as a change from a default cell, so the entries for the default cell's own
// types are differences and not totals: three cells with another foreground leave that entry at
// -3. The writes in SetBlockInstance continue from the same base.
void BlockGridObject::RecountBlocks()
{
    ResetCounts();
    const BlockInstance empty;
    for (const BlockInstance& cell : m_cells)
        UpdateBlockCounts(empty, cell);
    RecountOccupancy();
}

void BlockGridObject::UpdateBlockCounts(BlockInstance oldCell, BlockInstance newCell)
{
    const bool wasBlock = IsBlockCell(oldCell);
    const bool isBlock = IsBlockCell(newCell);
    if (wasBlock != isBlock)
        m_blockCellCount += isBlock ? 1 : -1;

    // Cells that reach the census come through the type checks of the writers; a type
    // past the arrays is reported rather than counted out of bounds.
    const uint8_t oldForeground = oldCell.GetForegroundType(), newForeground = newCell.GetForegroundType();
    const uint8_t oldBackground = oldCell.GetBackgroundType(), newBackground = newCell.GetBackgroundType();
    if (oldForeground != newForeground)
    {
        // Both types must fit before either count moves, so that one side of a change is never
        // booked without the other.
        if (oldForeground < ForegroundCountSize && newForeground < ForegroundCountSize)
        {
            --m_foregroundCounts[oldForeground];
            ++m_foregroundCounts[newForeground];
        }
        else
            LogError(L"Block census skipped foreground types %d -> %d", static_cast<int>(oldForeground),
                     static_cast<int>(newForeground));
    }
    if (oldBackground != newBackground)
    {
        if (oldBackground < BackgroundCountSize && newBackground < BackgroundCountSize)
        {
            --m_backgroundCounts[oldBackground];
            ++m_backgroundCounts[newBackground];
        }
        else
            LogError(L"Block census skipped background types %d -> %d", static_cast<int>(oldBackground),
                     static_cast<int>(newBackground));
    }
}

// The sign is 1 for a cell that became occupied and -1 for one that became empty. Call it only on
// such a change.
void BlockGridObject::CountOccupancy(const IntVector2& coords, int sign)
{
    m_rowOccupancy[static_cast<size_t>(coords.y)] += sign;
    m_columnOccupancy[static_cast<size_t>(coords.x)] += sign;
    m_occupiedCells += sign;
    if (sign > 0)
    {
        // The first cell sets the box outright. This also clears a stale mark left from when the
        // grid emptied, whose old edges mean nothing now.
        if (m_occupiedCells == 1)
        {
            m_occupiedMin = coords;
            m_occupiedMax = coords;
            m_occupiedEdgesStale = false;
            return;
        }
        // Stretching is right even while the edges are stale: the box may be too large, but it
        // still holds every occupied cell, and that is what the later trimming needs.
        m_occupiedMin.x = std::min(m_occupiedMin.x, coords.x);
        m_occupiedMin.y = std::min(m_occupiedMin.y, coords.y);
        m_occupiedMax.x = std::max(m_occupiedMax.x, coords.x);
        m_occupiedMax.y = std::max(m_occupiedMax.y, coords.y);
        return;
    }
    // A row or column that emptied on the edge of the box moves that edge; found on the
    // next query.
    if ((m_rowOccupancy[static_cast<size_t>(coords.y)] == 0 && (coords.y == m_occupiedMin.y || coords.y == m_occupiedMax.y)) ||
        (m_columnOccupancy[static_cast<size_t>(coords.x)] == 0 && (coords.x == m_occupiedMin.x || coords.x == m_occupiedMax.x)))
        m_occupiedEdgesStale = true;
}

void BlockGridObject::RecountOccupancy()
{
    m_rowOccupancy.assign(static_cast<size_t>(m_height), 0);
    m_columnOccupancy.assign(static_cast<size_t>(m_width), 0);
    m_occupiedCells = 0;
    // Starting inside out lets the first occupied cell set both corners through min and max.
    m_occupiedMin = IntVector2(m_width, m_height);
    m_occupiedMax = IntVector2(-1, -1);
    m_occupiedEdgesStale = false;
    for (int32_t y = 0; y < m_height; ++y)
    {
        for (int32_t x = 0; x < m_width; ++x)
        {
            if (m_cells[CellIndex(IntVector2(x, y))].IsEmptyEmpty())
                continue;
            ++m_rowOccupancy[static_cast<size_t>(y)];
            ++m_columnOccupancy[static_cast<size_t>(x)];
            ++m_occupiedCells;
            m_occupiedMin.x = std::min(m_occupiedMin.x, x);
            m_occupiedMin.y = std::min(m_occupiedMin.y, y);
            m_occupiedMax.x = std::max(m_occupiedMax.x, x);
            m_occupiedMax.y = std::max(m_occupiedMax.y, y);
        }
    }
}

// The box is relative to the object's position. Though const, the call may trim the stored edges
// and clear the stale mark, so the first query after a removal does the work for those that
// follow.
AABB BlockGridObject::GetOccupiedBounds() const
{
    const Vector3 corner = m_localGridCenter - m_halfExtents;
    // An empty grid answers with a single cell's box at its lower corner, so callers still get a
    // box with an area.
    if (m_occupiedCells <= 0)
        return AABB(corner, corner + Vector3(1.0f, 1.0f, 0.0f));
    // The walks need no limit: at least one cell is occupied here, so each one meets a row or
    // column with a count above zero before it leaves the grid.
    if (m_occupiedEdgesStale)
    {
        // Every occupied cell lies inside the old box: walk its edges inward.
        while (m_columnOccupancy[static_cast<size_t>(m_occupiedMin.x)] == 0)
            ++m_occupiedMin.x;
        while (m_columnOccupancy[static_cast<size_t>(m_occupiedMax.x)] == 0)
            --m_occupiedMax.x;
        while (m_rowOccupancy[static_cast<size_t>(m_occupiedMin.y)] == 0)
            ++m_occupiedMin.y;
        while (m_rowOccupancy[static_cast<size_t>(m_occupiedMax.y)] == 0)
            --m_occupiedMax.y;
        m_occupiedEdgesStale = false;
    }
    // The maximum is the index of the last occupied cell, and its far edge lies one unit on:
    // columns 2 to 4 cover 2 to 5.
    return AABB(corner + Vector3(static_cast<float>(m_occupiedMin.x), static_cast<float>(m_occupiedMin.y), 0.0f),
                corner + Vector3(static_cast<float>(m_occupiedMax.x + 1), static_cast<float>(m_occupiedMax.y + 1), 0.0f));
}

AABB BlockGridObject::GetWorldAABB() const
{
    AABB box = GetOccupiedBounds();
    // Where the occupied cells' bodies are: the world boxes it is met with are physical.
    const Vector3 position = GetPosition() + m_collisionOffset;
    return AABB(box.min + position, box.max + position);
}

// The coordinates are written even when the result is false. The range methods rely on this: they
// ignore the result and clamp what they get. With the bounds starting at 10 and no offset, a
// position of 12.7 gives cell 2.
bool BlockGridObject::GetCellCoords(const Vector3& position, IntVector2& coords) const
{
    // Rounded down rather than toward zero: the half cell left of the grid is cell -1,
    // not cell 0, so a point outside the grid never reads as inside.
    const float x = std::floor(position.x - m_collisionOffset.x - m_worldBounds.min.x);
    const float y = std::floor(position.y - m_collisionOffset.y - m_worldBounds.min.y);
    // The largest float below 2 to the power 31. Converting a float beyond the int32_t range is
    // undefined, so distant positions are held here, and a position that is not finite becomes -1,
    // outside the grid.
    const float limit = 2147483520.0f;
    coords.x = static_cast<int32_t>(std::isfinite(x) ? std::fmax(-limit, std::fmin(limit, x)) : -1.0f);
    coords.y = static_cast<int32_t>(std::isfinite(y) ? std::fmax(-limit, std::fmin(limit, y)) : -1.0f);
    return IsValidCellCoords(coords);
}

// The collision offset is left out, while GetCellCoords subtracts it; add the offset before
// passing this point back there. Depth is always 0.
Vector3 BlockGridObject::GetCellCentre(const IntVector2& coords) const
{
    return Vector3(m_worldBounds.min.x + static_cast<float>(coords.x) + 0.5f,
                   m_worldBounds.min.y + static_cast<float>(coords.y) + 0.5f, 0.0f);
}

// Asserts on coordinates outside the grid before it returns a default cell. Where being outside is
// normal, GetBlockInstanceOrEmpty gives the same answer without the assertion.
BlockInstance BlockGridObject::GetBlockInstance(const IntVector2& coords) const
{
    if (!IsValidCellCoords(coords))
    {
        ASSERT(false, L"Invalid BlockGrid coords: (%d, %d)", coords.x, coords.y);
        return BlockInstance();
    }
    return m_cells[CellIndex(coords)];
}

IntVector2 BlockGridObject::GetCellBehindSurface(const Vector2& point, const Vector2& normal) const
{
    // A hit lies on the border between two cells, so the point is moved half a cell against the
    // normal, into the block. In a grid starting at 0, a hit at x = 4 with a normal of -1 is read
    // at 4.5, which is cell 4.
    const Vector3 behind(point.x - normal.x * 0.5f, point.y - normal.y * 0.5f, 0.0f);
    IntVector2 cell;
    if (!GetCellCoords(behind, cell))
        return IntVector2(-1, -1);
    return cell;
}

BlockInstance BlockGridObject::GetCellAtRayHit(const ClosestObjectRayCastCallback& hit) const
{
    // The value of a cell outside every grid: no foreground over background type 1.
    const uint32_t outsideGridCell = 0x81;
    const IntVector2 cell = GetCellBehindSurface(hit.hitPoint, hit.hitNormal);
    // The cell is (-1, -1) when the point lies outside, and testing it here keeps the assertion in
    // GetBlockInstance from firing on a normal miss.
    if (!IsValidCellCoords(cell))
        return BlockInstance(outsideGridCell);
    return GetBlockInstance(cell);
}

// The end is exclusive, so the cell of the max corner belongs to the range only with a margin of 1
// or more: a box from 2.3 to 5.6 gives cells 2 to 4 with margin 0, and 1 to 5 with margin 1. Each
// corner is clamped on one side only, so the range may be used only when the result is true.
bool BlockGridObject::GetCellRangeForAABB(const AABB& box, int32_t margin, IntVector2& first, IntVector2& end) const
{
    GetCellCoords(box.min, first);
    GetCellCoords(box.max, end);
    first = first - IntVector2(margin, margin);
    end = end + IntVector2(margin, margin);
    if (first.x < 0)
        first.x = 0;
    if (first.y < 0)
        first.y = 0;
    if (end.x > m_width)
        end.x = m_width;
    if (end.y > m_height)
        end.y = m_height;
    return first.x < end.x && first.y < end.y;
}

// The first cell is included and the end is not. On a grid 10 wide, -4 to 25 becomes 0 to 10,
// while 12 to 15 becomes 10 to 10 and the result is false.
bool BlockGridObject::ClampCellRange(IntVector2& first, IntVector2& end) const
{
    if (m_width < 0 || m_height < 0)
    {
        ASSERT(false, L"Cannot clamp if the minimum value is greater than the maximum value");
        return false;
    }
    first.x = Clamp(first.x, 0, m_width);
    first.y = Clamp(first.y, 0, m_height);
    end.x = Clamp(end.x, 0, m_width);
    end.y = Clamp(end.y, 0, m_height);
    return first.x < end.x && first.y < end.y;
}

BlockInstance BlockGridObject::GetBlockInstanceOrEmpty(const IntVector2& coords) const
{
    return IsValidCellCoords(coords) ? m_cells[CellIndex(coords)] : BlockInstance();
}

// A placeable that is not destroyed answers for its cell with its own hit points. If it is missing
// or destroyed, the value stored in the cell is used.
float BlockGridObject::GetBlockHitPoints(const IntVector2& coords) const
{
    const BlockInstance cell = GetBlockInstance(coords);
    if (IsValidCellCoords(coords) && cell.IsPlaceableOrReservedCell())
    {
        PlaceableObject* placeable = m_placeableSlots.GetAt(coords);
        if (placeable && placeable->GetHealthState() != PlaceableObject::Destroyed)
            return placeable->GetHitPoints();
    }
    return static_cast<float>(cell.GetHitPoints());
}

// Reads the cells themselves and not the counts, so the answer also holds between direct writes
// and the rebuild after them.
bool BlockGridObject::IsEmpty() const
{
    for (const BlockInstance& cell : m_cells)
        if (!cell.IsEmptyEmpty())
            return false;
    return true;
}

bool BlockGridObject::IsAreaBlocked(const AABB& worldBox) const
{
    // Every cell the box reaches: the cell of its max corner too, unless the box ends
    // exactly where that cell begins. (Cells up to the max corner's cell alone would miss a
    // box inside a single cell, and the top and right rows of any other box.)
    IntVector2 first, last;
    GetCellCoords(worldBox.min, first);
    GetCellCoords(worldBox.max, last);
    const Vector3 cornerInGrid = worldBox.max - m_collisionOffset - m_worldBounds.min;
    // A max corner at 3.8 lies in cell 3, so the exclusive end becomes 4 and cell 3 is tested. At
    // exactly 4.0 the end is already 4, and cell 4, which the box only touches, stays out.
    if (cornerInGrid.x != std::floor(cornerInGrid.x) && last.x < m_width)
        ++last.x;
    if (cornerInGrid.y != std::floor(cornerInGrid.y) && last.y < m_height)
        ++last.y;
    first.x = Clamp(first.x, 0, m_width);
    first.y = Clamp(first.y, 0, m_height);
    last.x = Clamp(last.x, 0, m_width);
    last.y = Clamp(last.y, 0, m_height);
    for (int32_t y = first.y; y < last.y; ++y)
    {
        for (int32_t x = first.x; x < last.x; ++x)
        {
            const BlockInstance cell = m_cells[CellIndex(IntVector2(x, y))];
            const uint8_t t = cell.GetForegroundType();
            // Empty, support and platform cells let a body through.
            if (IsSolidBlockType(t) && !cell.IsForegroundDestroyed())
                return true;
        }
    }
    return false;
}

// Everything beyond the grid is open, so a block on the border counts as exposed on that side.
bool BlockGridObject::IsOpenAir(const IntVector2& coords) const
{
    if (!IsValidCellCoords(coords))
        return true;
    const BlockInstance cell = m_cells[CellIndex(coords)];
    return !cell.HasForeground() && cell.GetBackgroundType() == BackgroundEmptyType && !cell.IsIsland();
}

bool BlockGridObject::IsCellMostlyExposed(const IntVector2& coords) const
{
    int open = 0;
    open += IsOpenAir(IntVector2(coords.x + 1, coords.y)) ? 1 : 0;
    open += IsOpenAir(IntVector2(coords.x - 1, coords.y)) ? 1 : 0;
    open += IsOpenAir(IntVector2(coords.x, coords.y + 1)) ? 1 : 0;
    open += IsOpenAir(IntVector2(coords.x, coords.y - 1)) ? 1 : 0;
    // Three or four open sides are needed. A cell at the tip of a strip one block wide passes; one
    // in the middle of it, with two open sides, does not.
    return open > 2;
}

// For cell (5, 5) and the first entry, (6, 5) and (5, 4) must be open, and (4, 5), (5, 6) and (4,
// 6) closed. The closed diagonal demands a filled block behind the corner, so a bend one cell wide
// does not pass. The cell itself is not tested.
bool BlockGridObject::IsCellExposedCorner(const IntVector2& coords) const
{
    // (horizontal open side, vertical open side): right/below, left/below, right/above,
    // left/above; the opposite sides and the diagonal between them must be closed.
    static const int sides[4][2] = {{1, -1}, {-1, -1}, {1, 1}, {-1, 1}};
    for (const auto& side : sides)
    {
        const int dx = side[0], dy = side[1];
        if (IsOpenAir(IntVector2(coords.x + dx, coords.y)) && IsOpenAir(IntVector2(coords.x, coords.y + dy)) &&
            !IsOpenAir(IntVector2(coords.x - dx, coords.y)) && !IsOpenAir(IntVector2(coords.x, coords.y - dy)) &&
            !IsOpenAir(IntVector2(coords.x - dx, coords.y - dy)))
            return true;
    }
    return false;
}

// One cell is one world unit, so half the cell count is half the size. Call it whenever the size
// changes; after a mere move, UpdateBounds is enough.
void BlockGridObject::UpdateGridExtents()
{
    m_halfExtents = Vector3(static_cast<float>(m_width), static_cast<float>(m_height), 0.0f) * 0.5f;
    UpdateBounds();
}

// GetCellCoords and GetCellCentre measure from the lower corner set here, so a change of position,
// centre or half extents without this call would make them name the wrong cells. The collision
// offset is not part of these bounds.
void BlockGridObject::UpdateBounds()
{
    const Vector3 centre = GetPosition() + m_localGridCenter;
    m_worldBounds = AABB(centre - m_halfExtents, centre + m_halfExtents);
}

// ---------------------------------------------------------------------------------------
// The body's raster (BlockGridBody)

// ---------------------------------------------------------------------------------------
// Damage and destruction (BlockGridDamage)

bool BlockGridObject::DamageBlock(const IntVector2& coords, const DamageDesc& damage, const HitInfo& hit)
{
    return m_damage.DamageBlock(coords, damage, hit);
}

void BlockGridObject::DamageBlocksInArea(const AABB& box, const DamageDesc& damage, const HitInfo& hit,
                                         const DamageFalloff* falloff)
{
    m_damage.DamageBlocksInArea(box, damage, hit, falloff);
}

void BlockGridObject::DestroyBlock(const IntVector2& coords, bool keepAsDestroyed, bool keepHidden)
{
    m_damage.DestroyBlock(coords, keepAsDestroyed, keepHidden);
}

// Only a protected grid is restored, by reading its blocks again from the file it keeps the path
// of.
void BlockGridObject::RestoreProtectedBlocks(bool skip)
{
    if (skip || !m_protected)
        return;
    m_luaText.LoadBlocksFromLuaFile(m_blocksFilePath);
}

// Asks only about the destroyed bits, so an empty cell with neither set counts as intact. A cell
// outside the grid does not.
bool BlockGridObject::IsCellIntact(const IntVector2& coords) const
{
    if (!IsValidCellCoords(coords))
        return false;
    const BlockInstance cell = m_cells[CellIndex(coords)];
    return !cell.IsForegroundDestroyed() && !cell.IsBackgroundDestroyed();
}

// ---------------------------------------------------------------------------------------
// Block effects (BlockGridCrumbling)

// ---------------------------------------------------------------------------------------
// Lua text (BlockGridLuaText)

bool BlockGridObject::IsAcceptableGridSize(int64_t width, int64_t height)
{
    const int64_t maxSide = 8192;
    const int64_t maxCells = int64_t(4096) * 4096;
    // The sides are checked before the product, which therefore cannot overflow. Both limits
    // matter: 8192 by 2048 is exactly the allowed number of cells and passes, 8192 by 8192 has
    // sides that fit but too many cells. A size of 0 is accepted.
    return width >= 0 && height >= 0 && width <= maxSide && height <= maxSide && width * height <= maxCells;
}

void BlockGridObject::WriteLua(TextFile& file)
{
    m_luaText.WriteLua(file);
}

void BlockGridObject::ReadFromLua(ScriptTableAccessor& table)
{
    m_luaText.ReadFromLua(table);
}

void BlockGridObject::ReadBlocksFromLua(ScriptTableAccessor& table)
{
    m_luaText.ReadBlocksFromLua(table);
}

// ---------------------------------------------------------------------------------------
// Archive (BlockGridArchive)

void BlockGridObject::RegisterProperties()
{
    m_archive.RegisterProperties();
    PhysicalObject::RegisterProperties();
}

void BlockGridObject::SerializeProperty(SaveKind saveKind, OutputArchive& archive, SerialProperty property)
{
    // The archive helper is asked first and returns false for a property it does not handle, which
    // then goes to the base class. Reading takes the same route, so a property handled on one side
    // needs its counterpart on the other.
    if (!m_archive.SerializeProperty(saveKind, archive, property))
        PhysicalObject::SerializeProperty(saveKind, archive, property);
}

void BlockGridObject::UnserializeProperty(InputArchive& archive, SerialProperty property)
{
    if (!m_archive.UnserializeProperty(archive, property))
        PhysicalObject::UnserializeProperty(archive, property);
}

void BlockGridObject::PostLoad()
{
    m_archive.PostLoad();
}
