#include "Game/GameObject/Island/BlockGridObject.h"

#include "Game/GameObject/ClosestObjectRayCastCallback.h"

#include "Box2D/Box2DController.h"
#include "Box2D/b2RasterShape.h"
#include "Core/Assert.h"
#include "Core/Math/MathUtils.h"
#include "Core/Archive/InputArchive.h"
#include "Core/Archive/OutputArchive.h"
#include "Core/IO/TextFile.h"
#include "Core/Math/Random.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/WideFormat.h"
#include "Game/DamageModelling/DamageDesc.h"
#include "Game/GameEffects/DamageEffectInfo.h"
#include "Game/GameEffects/PositionalGameEffect.h"
#include "Game/GameObject/Island/BlockLuaWriter.h"
#include "Game/GameObject/Island/BlockProcessor.h"
#include "Game/GameObject/Island/GasGrid.h"
#include "Game/GameObject/Island/RoomOccluder.h"
#include "Game/GameObject/Island/SharedBlockInfo.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/GameObject/UnSerializeGameObject.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameView.h"
#include "Game/World/PlayControl.h"
#include "Game/World/PlayerMessages.h"
#include "Game/World/GameWorld.h"
#include "Game/World/WorldItems.h"
#include "Game/World/WorldPlayer.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include "box2d/b2_body.h"
#include "box2d/b2_fixture.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace
{
// What a hit on a placeable in an area attack adds up to: the placeable is damaged once,
// with the average weight of its cells.
struct PlaceableHit
{
    PlaceableObject* placeable;
    float totalWeight;
    int32_t hitCount;
};

void AccumulateObjectHit(Vector<PlaceableHit>& hits, PlaceableObject* placeable, float weight)
{
    for (PlaceableHit& hit : hits)
    {
        if (hit.placeable == placeable)
        {
            hit.totalWeight += weight;
            ++hit.hitCount;
            return;
        }
    }
    hits.push_back({placeable, weight, 1});
}

DamageDesc WithoutKnockback(DamageDesc damage)
{
    damage.knockbackMagnitude = 0.0f;
    return damage;
}

bool IsPlaceableOrReservedType(uint8_t type)
{
    return type >= 5 && type <= 12;
}

// A cell takes shade when its foreground is a platform, or when it shows a background
// with no foreground other than a placeable cell in front of it.
bool TakesShade(BlockInstance cell)
{
    if (cell.IsPlatform())
        return true;
    return cell.GetBackgroundType() != BackgroundEmptyType &&
           (!cell.HasForeground() || IsPlaceableOrReservedType(cell.GetForegroundType()));
}

// The shade carried below a cell: 3 under an intact solid block or a platform, else one
// less than above.
int ShadeBelow(BlockInstance cell, int n)
{
    const uint8_t foreground = cell.GetForegroundType();
    if ((IsSolidBlockType(foreground) && !cell.IsForegroundDestroyed()) || IsPlatformBlockType(foreground))
        return 3;
    return n > 0 ? n - 1 : 0;
}

// A block cell for the census: anything but empty over empty and the non-connecting
// placeable cell.
bool IsBlockCell(BlockInstance cell)
{
    return !cell.IsEmptyEmpty() && cell.GetForegroundType() != NonConnectingSolidPlaceableType;
}
} // namespace

BlockGridObject::BlockGridObject(ScriptTableAccessor& table) : PhysicalObject(table)
{
    m_collisionOffset = table.GetVector3("collisionOffset", Vector3(0.0f, 0.0f, 0.0f), false);
}

BlockGridObject::BlockGridObject(const wchar_t* name) : PhysicalObject(name)
{
}

BlockGridObject::BlockGridObject(const BlockGridObject& other)
    : PhysicalObject(other), m_width(other.m_width), m_height(other.m_height), m_cells(other.m_cells),
      m_resizable(other.m_resizable), m_protected(other.m_protected), m_blockCellCount(other.m_blockCellCount),
      m_placeableIndices(other.m_placeableIndices), m_collisionOffset(other.m_collisionOffset),
      m_localGridCenter(other.m_localGridCenter), m_worldBounds(other.m_worldBounds),
      m_halfExtents(other.m_halfExtents), m_massSum(other.m_massSum), m_buoyancySum(other.m_buoyancySum),
      m_blocksFilePath(other.m_blocksFilePath), m_rowOccupancy(other.m_rowOccupancy),
      m_columnOccupancy(other.m_columnOccupancy), m_occupiedCells(other.m_occupiedCells),
      m_occupiedMin(other.m_occupiedMin), m_occupiedMax(other.m_occupiedMax),
      m_occupiedEdgesStale(other.m_occupiedEdgesStale)
{
    // Placeables belong to one grid; a copy starts without them.
    std::copy(other.m_foregroundCounts, other.m_foregroundCounts + ForegroundCountSize, m_foregroundCounts);
    std::copy(other.m_backgroundCounts, other.m_backgroundCounts + BackgroundCountSize, m_backgroundCounts);
    m_massSum = 0.0f;
    m_buoyancySum = 0.0f;
    for (const BlockInstance& cell : m_cells)
    {
        float mass = 0.0f, buoyancy = 0.0f;
        GetCellMass(cell, mass, buoyancy);
        m_massSum += mass;
        m_buoyancySum += buoyancy;
    }
    std::fill(m_placeableIndices.begin(), m_placeableIndices.end(), -1);
}

BlockGridObject::~BlockGridObject()
{
    delete m_blockProcessor;
    if (m_retiredProcessor != m_blockProcessor)
        delete m_retiredProcessor;
    ClearRoomOccluders();
    DeleteGasGrid();
}

GameObject* BlockGridObject::Clone() const
{
    LogError(L"Cloning is not supported for block grid objects");
    return nullptr;
}

void BlockGridObject::AddToRenderQueue(const Frustum& frustum, RenderQueue* queue)
{
    for (PlaceableObject* placeable : m_placeables)
        if (placeable)
            placeable->AddToRenderQueue(frustum, queue);
    for (RoomOccluder* occluder : m_roomOccluders)
        occluder->AddCoverToRenderQueue(frustum, queue);
}

void BlockGridObject::Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation)
{
    PhysicalObject::Initialize(id, world, position, rotation);
    UpdateBounds();
}

void BlockGridObject::Uninitialize()
{
    PhysicalObject::Uninitialize();
    GameWorld* world = GetWorld();
    for (PlaceableObject* placeable : m_placeables)
    {
        if (!placeable)
            continue;
        if (world)
            world->DestroyObject(placeable);
    }
    m_placeables.clear();
    DeleteGasGrid();
}

void BlockGridObject::Update(float dt)
{
    PhysicalObject::Update(dt);
    UpdateBounds();
    if (m_hasGas && m_gasGrid)
    {
        if (!PlayControl::IsPlayPaused())
            m_gasGrid->Step(dt);
    }
    // The list may change while a placeable updates: walk it by index.
    for (size_t i = 0; i < m_placeables.size(); ++i)
        if (PlaceableObject* placeable = m_placeables[i])
            placeable->Update(dt);
    for (RoomOccluder* occluder : m_roomOccluders)
        occluder->Update(dt);
    UpdateBlockEffects(dt);
}

void BlockGridObject::CreateGasGrid(float strength, int32_t gasType, float initialLevel, float targetLevel,
                                    float levelRate)
{
    DeleteGasGrid();
    // While a saved gas grid is read, its cells come from the record (or from the gas
    // grid itself when it refuses the record): the grid is not filled first.
    if (m_readingGasGrid)
        m_gasGrid = ENGINE_NEW GasGrid(this, gasType, initialLevel, targetLevel, levelRate, GasGrid::ToBeLoaded());
    else
        m_gasGrid = ENGINE_NEW GasGrid(this, gasType, initialLevel, targetLevel, levelRate);
    if (m_gasGrid)
        m_gasGrid->SetStrength(strength);
}

void BlockGridObject::DeleteGasGrid()
{
    delete m_gasGrid;
    m_gasGrid = nullptr;
}

void BlockGridObject::SetPosition(const Vector3& position)
{
    PhysicalObject::SetPosition(position);
    UpdateBounds();
}

void BlockGridObject::SetRotation(float)
{
    LogError(L"Rotation is not supported on Block Grid Objects");
}

bool BlockGridObject::OverlapsAABB(const AABB& box) const
{
    if (!AABB::Intersects(box, GetWorldAABB()))
        return false;
    IntVector2 first, last;
    GetCellCoords(box.min, first);
    GetCellCoords(box.max, last);
    first.x = std::max(first.x, 0);
    first.y = std::max(first.y, 0);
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
    return !m_cells[CellIndex(centre)].IsEmptyEmpty();
}

void BlockGridObject::ClearContents()
{
    // A cleared grid ends its processor.
    SetBlockProcessor(nullptr);
    DeleteAllPlaceables();
}

void BlockGridObject::DeleteAllPlaceables()
{
    // Only the placeables: loading them must not touch the processor read before them, nor
    // what a subclass's ClearContents empties besides (a world area's island stamps).
    for (PlaceableObject* placeable : m_placeables)
    {
        if (!placeable)
            continue;
        placeable->Uninitialize();
        delete placeable;
    }
    m_placeables.clear();
}

void BlockGridObject::RebuildDerivedState()
{
    UpdateGridExtents();
    RebuildCollisionRaster();
    UpdateAllShadeLevels();
    RecountBlocks();
}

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
    if (setOwner)
        cell.SetPlayerBuilt(owner);
    SetBlockInstance(coords, cell, updateMass);
}

void BlockGridObject::SetBlockInstance(const IntVector2& coords, BlockInstance cell, bool updateMass)
{
    if (!IsValidCellCoords(coords))
    {
        ASSERT(false, L"Invalid block coords");
        return;
    }
    if (!IsStorableBlockType(cell.GetForegroundType()) || !IsStorableBackgroundBlockType(cell.GetBackgroundType()))
        cell = BlockInstance::FromStored(cell.GetValue());

    BlockInstance& stored = m_cells[CellIndex(coords)];
    ++m_cellRevision;
    const BlockInstance old = stored;
    const uint8_t oldRaster = old.GetRasterCellFlags();

    float oldMass = 0.0f, oldBuoyancy = 0.0f, newMass = 0.0f, newBuoyancy = 0.0f;
    GetCellMass(old, oldMass, oldBuoyancy);
    GetCellMass(cell, newMass, newBuoyancy);
    m_massSum += newMass - oldMass;
    m_buoyancySum += newBuoyancy - oldBuoyancy;

    stored = cell;
    if (cell.GetRasterCellFlags() != oldRaster)
        UpdateRasterCell(coords, updateMass);
    UpdateBlockCounts(old, cell);
    if (old.IsEmptyEmpty() != cell.IsEmptyEmpty())
        CountOccupancy(coords, cell.IsEmptyEmpty() ? -1 : 1);
    UpdateShadeLevelsNear(coords);
}

void BlockGridObject::WriteCellDirectly(const IntVector2& coords, BlockInstance cell)
{
    if (!IsValidCellCoords(coords))
    {
        ASSERT(false, L"Invalid BlockGrid coords: (%d, %d)", coords.x, coords.y);
        return;
    }
    m_cells[CellIndex(coords)] = BlockInstance::FromStored(cell.GetValue());
    ++m_cellRevision;
}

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
    if (cell.IsForegroundDestroyed() == destroyed)
        return;
    cell.SetForegroundDestroyed(destroyed);
    SetBlockInstance(coords, cell, false);
}

void BlockGridObject::GetCellMass(BlockInstance cell, float& mass, float& buoyancy)
{
    mass = 0.0f;
    buoyancy = 0.0f;
    const uint8_t foreground = cell.GetForegroundType();
    if (IsSolidBlockType(foreground) && !cell.IsForegroundDestroyed() && !IsPlaceableOrReservedType(foreground))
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

void BlockGridObject::UpdateBodyMass(bool recompute)
{
    if (recompute)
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
        for (PlaceableObject* placeable : m_placeables)
        {
            if (!placeable)
                continue;
            mass += placeable->GetMass();
            buoyancy += placeable->GetBuoyancy();
        }
        m_massSum = static_cast<float>(mass);
        m_buoyancySum = static_cast<float>(buoyancy);
    }
    PhysicsController* controller = GetController();
    if (!controller)
        return;
    Box2DController* box2d = dynamic_cast<Box2DController*>(controller);
    if (!box2d)
    {
        ASSERT(false, L"m_Actor must be a Box2D controller.");
        return;
    }
    b2Body* body = box2d->GetBody();
    if (!body)
    {
        LogError(L"Body doesn't exist on island actor.");
        return;
    }
    b2MassData data;
    data.mass = m_massSum;
    data.center.SetZero();
    data.I = 0.0f;
    body->SetMassData(&data);
}

uint16_t BlockGridObject::AddPlaceable(PlaceableObject* placeable, int32_t index)
{
    if (!placeable)
        return NoPlaceableSlot;
    size_t slot = 0;
    if (index < 0)
    {
        slot = std::find(m_placeables.begin(), m_placeables.end(), nullptr) - m_placeables.begin();
        if (slot == m_placeables.size())
        {
            if (m_placeables.size() >= static_cast<size_t>(MaxPlaceables))
            {
                ASSERT(false, L"Too many placeables placed on block grid.");
                return NoPlaceableSlot;
            }
            m_placeables.push_back(placeable);
        }
        else
            m_placeables[slot] = placeable;
    }
    else
    {
        if (index >= MaxPlaceables)
        {
            ASSERT(false, L"Too many placeables placed on block grid.");
            return NoPlaceableSlot;
        }
        slot = static_cast<size_t>(index);
        if (m_placeables.size() <= slot)
            m_placeables.resize(slot + 1, nullptr);
        if (PlaceableObject* previous = m_placeables[slot])
        {
            // The slot is overwritten: its old occupant no longer weighs on the grid.
            m_massSum -= previous->GetMass();
            m_buoyancySum -= previous->GetBuoyancy();
        }
        m_placeables[slot] = placeable;
    }
    m_massSum += placeable->GetMass();
    m_buoyancySum += placeable->GetBuoyancy();
    UpdateBodyMass(false);
    return static_cast<uint16_t>(slot);
}

void BlockGridObject::RemovePlaceable(PlaceableObject* placeable)
{
    if (!placeable)
        return;
    Vector<PlaceableObject*>::iterator found = std::find(m_placeables.begin(), m_placeables.end(), placeable);
    if (found == m_placeables.end())
        return;
    *found = nullptr;
    m_massSum -= placeable->GetMass();
    m_buoyancySum -= placeable->GetBuoyancy();
    UpdateBodyMass(false);
}

PlaceableObject* BlockGridObject::GetPlaceable(int32_t index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_placeables.size())
        return nullptr;
    return m_placeables[static_cast<size_t>(index)];
}

PlaceableObject* BlockGridObject::GetPlaceableAt(const IntVector2& coords) const
{
    const int32_t index = GetPlaceableIndex(coords);
    // Read as unsigned, -1 is past any list.
    if (static_cast<uint32_t>(index) >= m_placeables.size())
        return nullptr;
    return m_placeables[static_cast<size_t>(index)];
}

int32_t BlockGridObject::GetPlaceableIndex(const IntVector2& coords) const
{
    if (!IsValidCellCoords(coords))
    {
        ASSERT(false, L"Invalid BlockGrid coords: (%d, %d)", coords.x, coords.y);
        return -1;
    }
    return m_placeableIndices[CellIndex(coords)];
}

void BlockGridObject::SetPlaceableIndex(const IntVector2& coords, int32_t index)
{
    if (!IsValidCellCoords(coords))
    {
        ASSERT(false, L"Invalid BlockGrid coords: (%d, %d)", coords.x, coords.y);
        return;
    }
    m_placeableIndices[CellIndex(coords)] = index;
}

void BlockGridObject::Resize(int32_t width, int32_t height)
{
    m_width = width > 0 ? width : 0;
    m_height = height > 0 ? height : 0;
    const size_t count = static_cast<size_t>(m_width) * static_cast<size_t>(m_height);
    m_cells.assign(count, BlockInstance());
    ++m_cellRevision;
    m_placeableIndices.assign(count, -1);
    UpdateGridExtents();
    RebuildCollisionRaster();
    RecountBlocks();
}

IntVector2 BlockGridObject::ExpandToInclude(const IntVector2& min, const IntVector2& max)
{
    const int32_t lowX = std::min(min.x, 0), lowY = std::min(min.y, 0);
    const int32_t width = std::max(max.x, m_width) - lowX;
    const int32_t height = std::max(max.y, m_height) - lowY;
    if (width == m_width && height == m_height)
        return IntVector2(0, 0);

    const IntVector2 shift(lowX, lowY);
    Vector<BlockInstance> cells(static_cast<size_t>(width) * static_cast<size_t>(height), BlockInstance());
    Vector<int32_t> indices(cells.size(), -1);
    for (int32_t y = 0; y < m_height; ++y)
    {
        for (int32_t x = 0; x < m_width; ++x)
        {
            const size_t from = CellIndex(IntVector2(x, y));
            const size_t to = static_cast<size_t>(y - lowY) * static_cast<size_t>(width) + static_cast<size_t>(x - lowX);
            cells[to] = m_cells[from];
            indices[to] = m_placeableIndices[from];
        }
    }
    m_cells.swap(cells);
    ++m_cellRevision;
    m_placeableIndices.swap(indices);

    const Vector3 newHalf = Vector3(static_cast<float>(width), static_cast<float>(height), 0.0f) * 0.5f;
    m_localGridCenter = m_localGridCenter + (newHalf - m_halfExtents);
    m_localGridCenter.x += static_cast<float>(shift.x);
    m_localGridCenter.y += static_cast<float>(shift.y);
    m_halfExtents = newHalf;
    m_width = width;
    m_height = height;

    if (b2RasterShape* raster = FindRasterShape(false))
        raster->Grow(min, max);
    for (PlaceableObject* placeable : m_placeables)
        if (placeable)
            placeable->SetBottomLeftCoords(placeable->GetBottomLeftCoords() - shift);

    // The new cells are empty: only the occupied-box counts move with the old ones.
    RecountOccupancy();
    UpdateBounds();
    return shift;
}

void BlockGridObject::SetCellMarked(GameWorld* world, const CellMarkRequest& request, bool marked)
{
    BlockGridObject* grid = world ? world->GetObjectAs<BlockGridObject>(request.grid.id, false) : nullptr;
    if (!grid)
        return;
    IntVector2 first = request.min, end = request.max;
    const bool oneCell = first.x == end.x && first.y == end.y && grid->IsValidCellCoords(first);
    first.x = Clamp(first.x, 0, grid->m_width);
    first.y = Clamp(first.y, 0, grid->m_height);
    end.x = Clamp(end.x, 0, grid->m_width);
    end.y = Clamp(end.y, 0, grid->m_height);
    if (first.x >= end.x || first.y >= end.y)
    {
        if (!oneCell)
            return;
        first = request.min;
        end = request.min + IntVector2(1, 1);
    }
    for (int32_t y = first.y; y < end.y; ++y)
    {
        for (int32_t x = first.x; x < end.x; ++x)
        {
            const IntVector2 coords(x, y);
            BlockInstance& cell = grid->m_cells[grid->CellIndex(coords)];
            ++grid->m_cellRevision;
            if (cell.IsPlaceableCell())
            {
                PlaceableObject* placeable = grid->GetPlaceableAt(coords);
                if (placeable && (!request.onlyConstructed || placeable->IsRepairable()))
                    placeable->SetHighlighted(marked);
                if (placeable)
                    continue;
            }
            if (request.onlyConstructed)
            {
                const uint8_t background = cell.GetBackgroundType();
                const bool naturalBackground = background == 1 || background == 2 ||
                                               (background >= 13 && background <= 15) ||
                                               (background >= 25 && background <= 27);
                if (!IsConstructedBlockType(cell.GetForegroundType()) && naturalBackground)
                    continue;
            }
            cell.SetMarked(marked);
        }
    }
}

void BlockGridObject::ResetCounts()
{
    m_blockCellCount = 0;
    std::fill(m_foregroundCounts, m_foregroundCounts + ForegroundCountSize, 0);
    std::fill(m_backgroundCounts, m_backgroundCounts + BackgroundCountSize, 0);
}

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

void BlockGridObject::CountOccupancy(const IntVector2& coords, int sign)
{
    m_rowOccupancy[static_cast<size_t>(coords.y)] += sign;
    m_columnOccupancy[static_cast<size_t>(coords.x)] += sign;
    m_occupiedCells += sign;
    if (sign > 0)
    {
        if (m_occupiedCells == 1)
        {
            m_occupiedMin = coords;
            m_occupiedMax = coords;
            m_occupiedEdgesStale = false;
            return;
        }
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

AABB BlockGridObject::GetOccupiedBounds() const
{
    const Vector3 corner = m_localGridCenter - m_halfExtents;
    if (m_occupiedCells <= 0)
        return AABB(corner, corner + Vector3(1.0f, 1.0f, 0.0f));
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
    return AABB(corner + Vector3(static_cast<float>(m_occupiedMin.x), static_cast<float>(m_occupiedMin.y), 0.0f),
                corner + Vector3(static_cast<float>(m_occupiedMax.x + 1), static_cast<float>(m_occupiedMax.y + 1), 0.0f));
}

AABB BlockGridObject::GetWorldAABB() const
{
    AABB box = GetOccupiedBounds();
    const Vector3 position = GetPosition();
    return AABB(box.min + position, box.max + position);
}

bool BlockGridObject::GetCellCoords(const Vector3& position, IntVector2& coords) const
{
    // Rounded down rather than toward zero: the half cell left of the grid is cell -1,
    // not cell 0, so a point outside the grid never reads as inside.
    const float x = std::floor(position.x - m_collisionOffset.x - m_worldBounds.min.x);
    const float y = std::floor(position.y - m_collisionOffset.y - m_worldBounds.min.y);
    const float limit = 2147483520.0f;
    coords.x = static_cast<int32_t>(std::isfinite(x) ? std::fmax(-limit, std::fmin(limit, x)) : -1.0f);
    coords.y = static_cast<int32_t>(std::isfinite(y) ? std::fmax(-limit, std::fmin(limit, y)) : -1.0f);
    return IsValidCellCoords(coords);
}

Vector3 BlockGridObject::GetCellCentre(const IntVector2& coords) const
{
    return Vector3(m_worldBounds.min.x + static_cast<float>(coords.x) + 0.5f,
                   m_worldBounds.min.y + static_cast<float>(coords.y) + 0.5f, 0.0f);
}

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
    if (!IsValidCellCoords(cell))
        return BlockInstance(outsideGridCell);
    return GetBlockInstance(cell);
}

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

float BlockGridObject::GetBlockHitPoints(const IntVector2& coords) const
{
    const BlockInstance cell = GetBlockInstance(coords);
    if (IsValidCellCoords(coords) && cell.IsPlaceableOrReservedCell())
    {
        PlaceableObject* placeable = GetPlaceableAt(coords);
        if (placeable && placeable->GetHealthState() != PlaceableObject::Destroyed)
            return placeable->GetHitPoints();
    }
    return static_cast<float>(cell.GetHitPoints());
}

bool BlockGridObject::IsEmpty() const
{
    for (const BlockInstance& cell : m_cells)
        if (!cell.IsEmptyEmpty())
            return false;
    return true;
}

bool BlockGridObject::IsAreaBlocked(const AABB& worldBox) const
{
    IntVector2 first, last;
    GetCellCoords(worldBox.min, first);
    GetCellCoords(worldBox.max, last);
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
    return open > 2;
}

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

void BlockGridObject::UpdateGridExtents()
{
    m_halfExtents = Vector3(static_cast<float>(m_width), static_cast<float>(m_height), 0.0f) * 0.5f;
    UpdateBounds();
}

void BlockGridObject::UpdateBounds()
{
    const Vector3 centre = GetPosition() + m_localGridCenter;
    m_worldBounds = AABB(centre - m_halfExtents, centre + m_halfExtents);
}

void BlockGridObject::ShadeColumn(int32_t x, int32_t top, int32_t bottom, int n)
{
    for (int32_t y = top; y >= bottom; --y)
    {
        BlockInstance& cell = m_cells[CellIndex(IntVector2(x, y))];
        ++m_cellRevision;
        cell.SetShadeLevel(TakesShade(cell) ? n : 0);
        n = ShadeBelow(cell, n);
    }
}

void BlockGridObject::UpdateAllShadeLevels()
{
    for (int32_t x = 0; x < m_width; ++x)
        ShadeColumn(x, m_height - 1, 0, 0);
}

void BlockGridObject::UpdateShadeLevelsNear(const IntVector2& coords)
{
    const int32_t top = std::min(coords.y + 3, m_height - 1);
    const int32_t bottom = std::max(coords.y - 3, 0);
    if (top - bottom < 1)
        return;
    // The shade entering the window comes from the three rows above it (a block further
    // up has faded to 0 by then); the stored bits cannot be used, since cells that take
    // no shade keep none.
    int n = 0;
    for (int32_t y = std::min(top + 3, m_height - 1); y > top; --y)
        n = ShadeBelow(m_cells[CellIndex(IntVector2(coords.x, y))], n);
    ShadeColumn(coords.x, top, bottom, n);
}

b2RasterShape* BlockGridObject::FindRasterShape(bool report) const
{
    PhysicsController* controller = GetController();
    // A grid built in code without a body has nothing to keep in step.
    if (!controller)
        return nullptr;
    Box2DController* box2d = dynamic_cast<Box2DController*>(controller);
    if (!box2d)
    {
        if (report)
            ASSERT(false, L"m_Actor must be a Box2D controller.");
        return nullptr;
    }
    b2Body* body = box2d->GetBody();
    if (!body)
    {
        if (report)
            LogError(L"Body doesn't exist on island actor.");
        return nullptr;
    }
    b2Fixture* fixture = body->GetFixtureList();
    if (!fixture)
    {
        if (report)
            LogError(L"Island body doesn't have any fixtures.");
        return nullptr;
    }
    if (fixture->GetNext())
    {
        if (report)
            ASSERT(false, L"Only one fixture expected on the world island");
        return nullptr;
    }
    b2Shape* shape = fixture->GetShape();
    if (!shape)
    {
        if (report)
            LogError(L"Island fixture doesn't have any shapes.");
        return nullptr;
    }
    if (shape->GetType() != b2Shape::e_raster)
    {
        if (report)
            LogError(L"Island shape must be a raster shape.");
        return nullptr;
    }
    return static_cast<b2RasterShape*>(shape);
}

b2RasterShape* BlockGridObject::GetRasterShape() const
{
    return FindRasterShape(true);
}

void BlockGridObject::RebuildCollisionRaster()
{
    b2RasterShape* raster = GetRasterShape();
    if (!raster)
    {
        UpdateBodyMass(true);
        return;
    }
    const Vector3 centre = m_localGridCenter + m_collisionOffset;
    const Vector3 size = m_worldBounds.GetSize();
    raster->Set(b2Vec2(centre.x, centre.y), b2Vec2(size.x * 0.5f, size.y * 0.5f), 1.0f, m_width, m_height);
    for (int32_t y = 0; y < m_height; ++y)
        for (int32_t x = 0; x < m_width; ++x)
            raster->SetCell(x, y, m_cells[CellIndex(IntVector2(x, y))].GetRasterCellFlags());
    UpdateBodyMass(true);
    // The broad phase keeps the fixture's old box until the body is re-entered.
    Box2DController* box2d = static_cast<Box2DController*>(GetController());
    b2Body* body = box2d->GetBody();
    if (body->IsEnabled())
    {
        body->SetEnabled(false);
        body->SetEnabled(true);
    }
}

void BlockGridObject::UpdateRasterCell(const IntVector2& coords, bool updateMass)
{
    b2RasterShape* raster = GetRasterShape();
    if (!raster)
        return;
    raster->SetCell(coords.x, coords.y, m_cells[CellIndex(coords)].GetRasterCellFlags());
    if (updateMass)
        UpdateBodyMass(false);
}

void BlockGridObject::RefillCollisionRaster()
{
    b2RasterShape* raster = FindRasterShape(false);
    if (!raster)
        return;
    for (int32_t y = 0; y < m_height; ++y)
        for (int32_t x = 0; x < m_width; ++x)
            raster->SetCell(x, y, m_cells[CellIndex(IntVector2(x, y))].GetRasterCellFlags());
    UpdateBodyMass(false);
}

// Damage and destruction.

bool BlockGridObject::DamageBlock(const IntVector2& coords, const DamageDesc& damage, const HitInfo& hit)
{
    if (damage.GetTotalDamage() <= 0.0f)
        return false;
    if (!IsValidCellCoords(coords))
    {
        ASSERT(false, L"Invalid BlockGrid coords: (%d, %d)", coords.x, coords.y);
        return false;
    }
    DamageEffectInfo effect;
    effect.position = GetCellCentre(coords) + m_collisionOffset;
    effect.damage = &damage;
    bool keep = !damage.dismantleOnDestroy;
    bool result = false;
    GameWorld* world = GetWorld();
    BlockInstance cell = m_cells[CellIndex(coords)];

    if (cell.IsPlaceableCell() && !cell.IsForegroundDestroyed())
    {
        if (PlaceableObject* placeable = GetPlaceableAt(coords))
        {
            if (damage.dismantleOnDestroy && m_protected && !cell.IsPlayerBuilt())
                ShowProtectedMessage();
            result = placeable->ApplyDamage(damage, hit);
            if (hit.showDamageEffect)
            {
                effect.destroyed = result;
                PlayDamageGameEffect(effect, placeable->GetDamageGameEffects());
            }
        }
    }
    else if (cell.IsOccupied())
    {
        const int oldHitPoints = cell.GetHitPoints();
        const bool destroyed = BlockInstance::ApplyDamage(cell, damage, hit, world);
        // Only the hit points changed: nothing derived from the cell moves.
        m_cells[CellIndex(coords)] = cell;
        ++m_cellRevision;
        const bool foreground = cell.HasForeground();
        const SharedBlockInfo* info =
            BlockInstance::FindInfo(foreground ? cell.GetForegroundType() : cell.GetBackgroundType(), !foreground);
        if (destroyed)
        {
            const bool constructed = cell.IsConstructedCell();
            if (damage.dismantleOnDestroy && m_protected && !cell.IsPlayerBuilt() && constructed)
            {
                ShowProtectedMessage();
                keep = true;
            }
            if ((!constructed || !keep) && world)
                world->DropBlockItem(cell, effect.position);
            result = true;
            effect.destroyed = true;
            if (info)
                PlayDamageGameEffect(effect, info->GetDamageGameEffects());
            DestroyBlock(coords, keep, false);
        }
        else if (cell.GetHitPoints() < oldHitPoints && hit.showDamageEffect && info)
            PlayDamageGameEffect(effect, info->GetDamageGameEffects());
    }

    ShakeCameraOnImpact(damage, hit);
    return result;
}

void BlockGridObject::DamageBlocksInArea(const AABB& box, const DamageDesc& damage, const HitInfo& hit,
                                         const DamageFalloff* falloff)
{
    // Every cell the box overlaps, including the cells holding its far edges; a box inside
    // one cell covers that cell.
    const Vector3 origin = m_worldBounds.min + m_collisionOffset;
    const float minX = std::floor(box.min.x - origin.x), minY = std::floor(box.min.y - origin.y);
    const float maxX = std::ceil(box.max.x - origin.x), maxY = std::ceil(box.max.y - origin.y);
    if (!std::isfinite(minX) || !std::isfinite(minY) || !std::isfinite(maxX) || !std::isfinite(maxY))
        return;
    const float width = static_cast<float>(m_width), height = static_cast<float>(m_height);
    const int32_t firstX = static_cast<int32_t>(Clamp(minX, 0.0f, width));
    const int32_t firstY = static_cast<int32_t>(Clamp(minY, 0.0f, height));
    const int32_t endX = static_cast<int32_t>(Clamp(std::max(maxX, minX + 1.0f), 0.0f, width));
    const int32_t endY = static_cast<int32_t>(Clamp(std::max(maxY, minY + 1.0f), 0.0f, height));

    const DamageDesc unpushed = WithoutKnockback(damage);
    Vector<PlaceableHit> placeableHits;
    int32_t count = 0;
    Vector3 centroidSum;
    float weightSum = 0.0f;
    for (int32_t x = firstX; x < endX; ++x)
    {
        for (int32_t y = firstY; y < endY; ++y)
        {
            const IntVector2 coords(x, y);
            const BlockInstance cell = m_cells[CellIndex(coords)];
            if (!cell.IsOccupied())
                continue;
            const Vector3 centre = GetCellCentre(coords);
            const float weight = falloff ? falloff->GetWeight(centre) : 1.0f;
            if (!(weight > 0.0f))
                continue;
            ++count;
            centroidSum = centroidSum + centre;
            weightSum += weight;
            if (cell.IsPlaceableCell())
            {
                PlaceableObject* placeable = GetPlaceableAt(coords);
                if (placeable && placeable->GetHealthState() != PlaceableObject::Destroyed)
                {
                    AccumulateObjectHit(placeableHits, placeable, weight);
                    continue;
                }
            }
            DamageBlock(coords, ScaleDamageDesc(unpushed, weight), hit);
        }
    }

    for (const PlaceableHit& entry : placeableHits)
    {
        if (entry.hitCount <= 0)
        {
            ASSERT(false, L"Invalid number of damaged blocks: %d", entry.hitCount);
            continue;
        }
        entry.placeable->ApplyDamage(ScaleDamageDesc(unpushed, entry.totalWeight / static_cast<float>(entry.hitCount)),
                                     hit);
    }

    if (count > 0)
    {
        const float n = static_cast<float>(count);
        const Vector3 centroid = centroidSum * (1.0f / n);
        const float magnitude = damage.knockbackMagnitude * (weightSum / n);
        Vector3 direction = centroid - GetPosition();
        direction.Normalise();
        ApplyForce(direction * magnitude, centroid);
    }
}

void BlockGridObject::DestroyBlock(const IntVector2& coords, bool keepAsDestroyed, bool keepHidden)
{
    if (!IsValidCellCoords(coords))
    {
        ASSERT(false, L"Invalid BlockGrid coords: (%d, %d)", coords.x, coords.y);
        return;
    }
    BlockInstance cell = m_cells[CellIndex(coords)];
    const uint8_t replacement = cell.IsIsland() ? BackgroundEmptyType : BackgroundGirderType;
    if (!keepHidden)
        cell.SetRevealed(true);
    const uint8_t foreground = cell.GetForegroundType();
    if (cell.HasForeground() && !cell.IsForegroundDestroyed() && !(foreground >= 12 && foreground <= 15))
    {
        if (keepAsDestroyed && IsConstructedBlockType(foreground))
            cell.SetForegroundDestroyed(true);
        else
        {
            cell.SetForegroundType(ForegroundEmptyType);
            if (cell.GetBackgroundType() == BackgroundEmptyType)
                cell.SetBackgroundType(replacement);
        }
    }
    else if (keepAsDestroyed)
        cell.SetBackgroundDestroyed(true);
    else
        cell.SetBackgroundType(replacement);
    SetBlockInstance(coords, WithFullHitPoints(cell), true);
}

BlockInstance BlockGridObject::WithFullHitPoints(BlockInstance cell)
{
    if (cell.IsCraterHole())
    {
        cell.SetHitPoints(0);
        return cell;
    }
    const bool foreground = cell.HasMineableForeground();
    if (const SharedBlockInfo* info =
            BlockInstance::FindInfo(foreground ? cell.GetForegroundType() : cell.GetBackgroundType(), !foreground))
        cell.SetHitPoints(info->GetHitPoints());
    return cell;
}

void BlockGridObject::ResetBlockHitPoints(const IntVector2& coords)
{
    if (!IsValidCellCoords(coords))
    {
        ASSERT(false, L"Invalid BlockGrid coords: (%d, %d)", coords.x, coords.y);
        return;
    }
    BlockInstance& cell = m_cells[CellIndex(coords)];
    ++m_cellRevision;
    cell.SetForegroundDestroyed(false);
    cell.SetBackgroundDestroyed(false);
    const uint8_t foreground = cell.GetForegroundType();
    const SharedBlockInfo* info = nullptr;
    if (cell.HasForeground() && !(foreground >= 5 && foreground <= 15))
        info = BlockInstance::LookUpInfo(foreground, false);
    else if (cell.GetBackgroundType() != BackgroundEmptyType)
        info = BlockInstance::LookUpInfo(cell.GetBackgroundType(), true);
    if (info)
        cell.SetHitPoints(info->GetHitPoints());
}

void BlockGridObject::RestoreBlockHitPoints()
{
    for (int32_t y = 0; y < m_height; ++y)
        for (int32_t x = 0; x < m_width; ++x)
            ResetBlockHitPoints(IntVector2(x, y));
    for (PlaceableObject* placeable : m_placeables)
    {
        if (!placeable || placeable->IsBlockedByObject())
            continue;
        placeable->SetHitPoints(placeable->GetHealthStateHitPoints(placeable->GetHealthState()));
        placeable->SetHealthState(PlaceableObject::Intact);
    }
    RefillCollisionRaster();
}

void BlockGridObject::RestoreProtectedBlocks(bool skip)
{
    if (skip || !m_protected)
        return;
    LoadBlocksFromLuaFile(m_blocksFilePath);
}

bool BlockGridObject::IsCellIntact(const IntVector2& coords) const
{
    if (!IsValidCellCoords(coords))
        return false;
    const BlockInstance cell = m_cells[CellIndex(coords)];
    return !cell.IsForegroundDestroyed() && !cell.IsBackgroundDestroyed();
}

void BlockGridObject::ShowProtectedMessage() const
{
    PlayerMessages::ShowInformation(ProtectedMessage, ProtectedMessageSeconds);
}

void BlockGridObject::ShakeCameraOnImpact(const DamageDesc& damage, const HitInfo& hit) const
{
    if (damage.attackType != AttackType_Impact || !(damage.physicalDamage >= CameraShakeDamage))
        return;
    GameWorld* world = GetWorld();
    if (!world || world->GetPlayers().empty())
        return;
    const WorldPlayer* player = world->GetPlayers().front();
    const bool steering = player->GetControlledShip() && player->GetControlledShip() == this;
    const bool standing = player->IsStandingOn(GetId());
    if (!steering && !standing)
        return;
    PositionalGameEffect* shake =
        world->CreateObjectOfType<PositionalGameEffect>(ImpactCameraShakeFile, &hit.hitPosition, 0.0f);
    if (shake && !world->AddObject(shake))
    {
        shake->Uninitialize();
        delete shake;
    }
}

// Block effects.

void BlockGridObject::SetBlockProcessor(BlockProcessor* processor)
{
    if (processor == m_blockProcessor)
        return;
    // A processor replaced from inside its own operation must outlive that operation.
    if (m_blockProcessor && m_blockProcessor == m_runningProcessor)
        m_retiredProcessor = m_blockProcessor;
    else
        delete m_blockProcessor;
    m_blockProcessor = processor;
}

void BlockGridObject::RunBlockProcessorUpdate(float dt)
{
    BlockProcessor* processor = m_blockProcessor;
    if (!processor)
        return;
    BlockProcessor* outer = m_runningProcessor;
    m_runningProcessor = processor;
    processor->Update(dt);
    m_runningProcessor = outer;
    if (m_retiredProcessor == processor && outer != processor)
    {
        m_retiredProcessor = nullptr;
        delete processor;
    }
}

bool BlockGridObject::RunBlockProcessorCell(const IntVector2& coords)
{
    BlockProcessor* processor = m_blockProcessor;
    if (!processor)
        return false;
    BlockProcessor* outer = m_runningProcessor;
    m_runningProcessor = processor;
    const bool handled = processor->ProcessCell(*this, coords);
    m_runningProcessor = outer;
    if (m_retiredProcessor == processor && outer != processor)
    {
        m_retiredProcessor = nullptr;
        delete processor;
    }
    return handled;
}

void BlockGridObject::UpdateBlockEffects(float dt)
{
    if (PlayControl::IsPlayPaused())
        return;
    RunBlockProcessorUpdate(dt);
    if (m_crumbleTimer > 0.0f)
    {
        m_crumbleTimer -= dt;
        return;
    }
    m_crumbleTimer = CrumbleInterval;
    AABB view;
    if (!GameView::GetViewRect(view))
        return;
    IntVector2 first, end;
    if (GetCellRangeForAABB(view, CrumbleMargin, first, end))
        RunCrumblePass(first, end);
}

void BlockGridObject::RunCrumblePass(const IntVector2& first, const IntVector2& end)
{
    IntVector2 from = first, to = end;
    if (!ClampCellRange(from, to))
        return;
    for (int32_t y = from.y; y < to.y; ++y)
    {
        for (int32_t x = from.x; x < to.x; ++x)
        {
            const IntVector2 coords(x, y);
            // Read again for every cell: a processor may be replaced during the pass.
            if (RunBlockProcessorCell(coords))
                continue;
            const uint8_t foreground = m_cells[CellIndex(coords)].GetForegroundType();
            if (IsLooseBlockType(foreground))
                TryCrumbleBlock(coords, foreground);
        }
    }
}

void BlockGridObject::TryCrumbleBlock(const IntVector2& coords, uint8_t type)
{
    const SharedBlockInfo* info = BlockInstance::LookUpInfo(type, false);
    if (!info || info->GetCrumbleObject().empty())
        return;
    const float r = static_cast<float>(RandomNext()) / static_cast<float>(RandomMax);
    if (r > info->GetChanceToCrumble())
        return;
    if (coords.y <= 0 || !IsValidCellCoords(coords))
        return;
    if (m_cells[CellIndex(IntVector2(coords.x, coords.y - 1))].GetForegroundType() != ForegroundEmptyType)
        return;
    DestroyBlock(coords, false, false);
    GameWorld* world = GetWorld();
    if (!world)
        return;
    const Vector3 position = GetCellCentre(coords) + m_collisionOffset;
    GameObject* object = world->CreateObject(info->GetCrumbleObject(), &position, 0.0f);
    if (object && !world->AddObject(object))
    {
        object->Uninitialize();
        delete object;
    }
}

void BlockGridObject::SettleLooseBlocks()
{
    for (int32_t y = 0; y < m_height; ++y)
    {
        for (int32_t x = 0; x < m_width; ++x)
        {
            BlockInstance& cell = m_cells[CellIndex(IntVector2(x, y))];
            ++m_cellRevision;
            if (!IsLooseBlockType(cell.GetForegroundType()))
                continue;
            int32_t support = y - 1;
            while (support >= 0 && m_cells[CellIndex(IntVector2(x, support))].GetForegroundType() == ForegroundEmptyType)
                --support;
            if (y == 0 || support == y - 1)
                continue;
            const BlockInstance moving = cell;
            cell.SetForegroundType(ForegroundEmptyType);
            if (support < 0)
                continue; // it falls out of the grid
            BlockInstance& target = m_cells[CellIndex(IntVector2(x, support + 1))];
            ++m_cellRevision;
            if (target.IsIsland())
                continue; // lost in the island body
            BlockInstance moved = moving;
            moved.SetBackgroundType(target.GetBackgroundType());
            target = moved;
        }
    }
}

// ---------------------------------------------------------------------------------------
// Room occluders

void BlockGridObject::AddRoomOccluder(RoomOccluder* occluder)
{
    if (!occluder)
        return;
    occluder->SetFadeEnabled(m_occludersEnabled);
    m_roomOccluders.push_back(occluder);
}

void BlockGridObject::ClearRoomOccluders()
{
    for (RoomOccluder* occluder : m_roomOccluders)
        if (occluder)
            occluder->RemoveReference();
    m_roomOccluders.clear();
}

void BlockGridObject::SetCellRoomMark(const IntVector2& coords)
{
    if (!IsValidCellCoords(coords))
    {
        ASSERT(false, L"Invalid BlockGrid coords: (%d, %d)", coords.x, coords.y);
        return;
    }
    m_cells[CellIndex(coords)].SetRoomMark(true);
    ++m_cellRevision;
}

// ---------------------------------------------------------------------------------------
// Lua text

namespace
{
// The largest grid a file or an archive may describe: at most 8192 cells on a side and
// 4096 x 4096 cells in all (a side limit as well, since a grid with no rows still keeps
// per-column counts).
const int64_t MaxGridSide = 8192;
const int64_t MaxGridCells = int64_t(4096) * 4096;

bool IsAcceptableGridSize(int64_t width, int64_t height)
{
    return width >= 0 && height >= 0 && width <= MaxGridSide && height <= MaxGridSide &&
           width * height <= MaxGridCells;
}

const wchar_t* BoolText(bool value)
{
    return value ? L"true" : L"false";
}


// An object made for the grid that did not get onto it.
void DiscardUnplaced(GameObject* object)
{
    object->Uninitialize();
    delete object;
}

int16_t ClampHitPoints(int value)
{
    if (value >= 1024)
    {
        ASSERT(false, L"Hit points value is too large for a block: %d", value);
        return BlockInstance::MaxHitPoints;
    }
    return static_cast<int16_t>(value < 0 ? 0 : value);
}

// Runs a grid file in space and opens its globals; false (logged) when either fails.
bool OpenGridFile(const std::wstring& path, ScriptSpace& space, ScriptTableAccessor& globals)
{
    if (!space.RunFile(path))
        return false;
    globals.InitFromGlobals(space);
    if (!globals.IsInitialized())
    {
        LogError(L"Could not access environment");
        return false;
    }
    return true;
}
} // namespace

void BlockGridObject::WriteLua(TextFile& file)
{
    std::wstring text;
    if (m_resizable)
    {
        text = FormatWide(L"gridWidth = %d\ngridHeight = %d\nlocalGridCenter = {%f, %f, %f}\n", m_width, m_height,
                          static_cast<double>(m_localGridCenter.x), static_cast<double>(m_localGridCenter.y),
                          static_cast<double>(m_localGridCenter.z));
        text += L"\n";
    }

    BlockLuaWriter writer;
    for (int32_t y = 0; y < m_height; ++y)
    {
        for (int32_t x = 0; x < m_width; ++x)
        {
            const BlockInstance cell = m_cells[CellIndex(IntVector2(x, y))];
            BlockDescription description;
            description.foreground = cell.GetForegroundType();
            if (description.foreground >= 5 && description.foreground <= 15)
                description.foreground = ForegroundEmptyType;
            description.background = cell.GetBackgroundType();
            description.isIsland = cell.IsIsland();
            description.isRevealed = cell.IsRevealed();
            description.hitPoints = static_cast<int16_t>(cell.GetHitPoints());
            if (description.foreground == ForegroundEmptyType && description.background == BackgroundEmptyType &&
                !description.isIsland && !description.isRevealed)
                continue;
            writer.AddBlock(description, x, y);
        }
    }
    text += L"Blocks2 =\n{\n";
    file.Write(text.c_str());
    writer.Write(file);

    text = L"}\n\nPlaceables =\n{\n";
    for (PlaceableObject* placeable : m_placeables)
    {
        if (!placeable)
            continue;
        const bool fromItem = !placeable->GetItemName().empty();
        std::wstring literal;
        BlockLuaWriter::AppendLuaString(literal, fromItem ? placeable->GetItemName() : placeable->GetObjectFile());
        const IntVector2& coord = placeable->GetBottomLeftCoords();
        const Vector2& normal = placeable->GetNormal();
        text += FormatWide(L"  { %s = %s, rightFacing = %s, isPartOfRuin = %s, coord = { %d, %d }, normal = { %f, %f }, "
                           L"depth = %f },\n",
                           fromItem ? L"name" : L"file", literal, BoolText(placeable->IsRightFacing()),
                           BoolText(placeable->IsPartOfRuin()), coord.x, coord.y, static_cast<double>(normal.x),
                           static_cast<double>(normal.y), static_cast<double>(placeable->GetPosition().z));
    }
    text += L"}\n\n";

    if (!m_roomOccluders.empty())
    {
        text += L"occluderMaterial = ";
        BlockLuaWriter::AppendLuaString(text, m_roomOccluders.front()->GetMaterialFile());
        text += L"\n\n";
    }
    text += L"RoomOccluders =\n{\n";
    for (RoomOccluder* occluder : m_roomOccluders)
    {
        const AABB& bounds = occluder->GetBounds();
        text += FormatWide(L"  {lowerBound = {%f, %f, %f}, upperBound = {%f, %f, %f}},\n",
                           static_cast<double>(bounds.min.x), static_cast<double>(bounds.min.y),
                           static_cast<double>(bounds.min.z), static_cast<double>(bounds.max.x),
                           static_cast<double>(bounds.max.y), static_cast<double>(bounds.max.z));
    }
    text += L"}\n\n";
    file.Write(text.c_str());
}

bool BlockGridObject::LoadFromLuaFile(const std::wstring& path)
{
    m_blocksFilePath = path;
    ScriptSpace space;
    ScriptTableAccessor globals;
    if (!OpenGridFile(path, space, globals))
        return false;
    ReadFromLua(globals);
    return true;
}

bool BlockGridObject::LoadBlocksFromLuaFile(const std::wstring& path)
{
    ScriptSpace space;
    ScriptTableAccessor globals;
    if (!OpenGridFile(path, space, globals))
        return false;
    ReadBlocksFromLua(globals);
    return true;
}

BlockInstance BlockGridObject::ReadBlockDescription(ScriptTableAccessor& entry)
{
    const std::string foregroundName = entry.GetString("foreground", "", false);
    const std::string backgroundName = entry.GetString("background", "", false);
    bool isIsland = entry.GetBool("isIsland", false, false);
    bool isRevealed = entry.GetBool("isRevealed", false, false);

    uint8_t foreground = ForegroundEmptyType;
    if (foregroundName == "RevealedHoleType")
    {
        isIsland = true;
        isRevealed = true;
    }
    else if (foregroundName == "HiddenHoleType")
    {
        isIsland = true;
        isRevealed = false;
    }
    else
        foreground = StringToBlockType(foregroundName.c_str());
    const uint8_t background = StringToBackgroundBlockType(backgroundName.c_str());
    if (foreground >= 64)
        isIsland = true;

    BlockInstance cell(background, foreground);
    cell.SetIsland(isIsland);
    cell.SetRevealed(isRevealed);
    const int fullHitPoints = cell.GetHitPoints();
    const int16_t hitPoints = ClampHitPoints(entry.GetInt("hitPoints", fullHitPoints, false));
    cell.SetHitPoints(hitPoints);
    if (fullHitPoints >= 1 && hitPoints < 1)
    {
        if (cell.HasForeground())
            cell.SetForegroundDestroyed(true);
        else if (cell.GetBackgroundType() != BackgroundEmptyType)
            cell.SetBackgroundDestroyed(true);
    }
    return cell;
}

void BlockGridObject::ReadFromLua(ScriptTableAccessor& table)
{
    if (m_resizable)
    {
        const int width = table.GetInt("gridWidth", 128, false);
        const int height = table.GetInt("gridHeight", 128, false);
        if (!IsAcceptableGridSize(width, height))
        {
            LogError(L"Block file gives an invalid grid size: %d x %d", width, height);
            return;
        }
        Resize(width, height);
        m_localGridCenter = table.GetVector3("localGridCenter", Vector3(0.0f, 0.0f, 0.0f), false);
    }

    {
        ScriptTableAccessor blocks;
        if (table.GetTable("Blocks2", blocks))
        {
            int entryNumber = 0;
            Vector<int32_t> coords;
            blocks.ForEachTableEntry(
                [&](ScriptTableAccessor& entry) {
                    ++entryNumber;
                    const BlockInstance cell = ReadBlockDescription(entry);
                    int32_t firstBad = 0;
                    if (!entry.GetIntList("coords", coords, firstBad))
                    {
                        if (firstBad > 0)
                            LogError(L"Blocks2 entry %d: coordinate %d is not a number", entryNumber, firstBad);
                        else
                            LogError(L"Blocks2 entry %d has no coords list", entryNumber);
                        return;
                    }
                    if (coords.size() % 2 != 0)
                        LogError(L"Blocks2 entry %d has an unpaired coordinate", entryNumber);
                    int outside = 0;
                    for (size_t i = 0; i + 1 < coords.size(); i += 2)
                    {
                        const IntVector2 at(coords[i], coords[i + 1]);
                        if (!IsValidCellCoords(at))
                        {
                            ++outside;
                            continue;
                        }
                        m_cells[CellIndex(at)] = cell;
                        ++m_cellRevision;
                    }
                    if (outside > 0)
                        LogError(L"Blocks2 entry %d: %d cells lie outside the %d x %d grid", entryNumber, outside,
                                 m_width, m_height);
                },
                [&]() {
                    ++entryNumber;
                    LogError(L"Blocks2 entry %d is not a table", entryNumber);
                });
        }
    }

    {
        Vector<int32_t> hitPoints;
        int32_t firstBad = 0;
        if (table.GetIntList("BlockHitPoints", hitPoints, firstBad))
        {
            const size_t cellCount = m_cells.size();
            size_t loaded = 0;
            for (int32_t value : hitPoints)
            {
                if (loaded >= cellCount)
                {
                    LogError(L"Overflow when loading block hitpoints");
                    break;
                }
                m_cells[loaded++].SetHitPoints(ClampHitPoints(value));
                ++m_cellRevision;
            }
            if (loaded != cellCount || hitPoints.size() != cellCount)
                ASSERT(false, L"The number of hitpoints loaded did not match the number of blocks.  (%d vs %d)",
                       static_cast<int>(hitPoints.size()), static_cast<int>(cellCount));
        }
        else if (firstBad > 0)
            LogError(L"BlockHitPoints value %d is not a number", firstBad);
    }

    RebuildDerivedState();
    ReadPlaceables(GetWorld(), table);

    const std::wstring material = table.GetWString("occluderMaterial", L"", false);
    {
        ScriptTableAccessor occluders;
        if (table.GetTable("RoomOccluders", occluders))
        {
            occluders.ForEachTableEntry(
                [&](ScriptTableAccessor& entry) {
                    const Vector3 lower = entry.GetVector3("lowerBound", Vector3(0.0f, 0.0f, 0.0f), true);
                    const Vector3 upper = entry.GetVector3("upperBound", Vector3(0.0f, 0.0f, 0.0f), true);
                    RoomOccluder* occluder = ENGINE_NEW RoomOccluder(this, AABB(lower, upper), material);
                    if (occluder)
                        AddRoomOccluder(occluder);
                },
                []() {});
        }
    }
    RecountBlocks();
}

void BlockGridObject::ReadPlaceables(GameWorld* world, ScriptTableAccessor& table)
{
    ScriptTableAccessor placeables;
    if (!table.GetTable("Placeables", placeables))
        return;
    placeables.ForEachTableEntry(
        [&](ScriptTableAccessor& entry) {
            const IntVector2 coord = entry.GetIntVector2("coord", IntVector2(0, 0), true);
            const Vector2 normal = entry.GetVector2("normal", Vector2(0.0f, 1.0f), true);
            const float depth = entry.GetFloat("depth", 0.0f, true);
            const bool isPartOfRuin = entry.GetBool("isPartOfRuin", false, false);
            const std::wstring name = entry.GetWString("name", L"", false);

            // Puts a placeable made for the entry (from source, its item or file) onto the
            // grid; one that cannot stand there is discarded.
            const auto attach = [&](PlaceableObject* placeable, const std::wstring& source) {
                if (!IsValidCellCoords(coord))
                {
                    LogError(L"Placeable '%s' at (%d, %d) lies outside the grid", source, coord.x, coord.y);
                    DiscardUnplaced(placeable);
                    return;
                }
                placeable->SetPartOfRuin(isPartOfRuin);
                placeable->PlaceOnGrid(coord, normal, this, depth, false);
                if (!placeable->GetGrid())
                    DiscardUnplaced(placeable);
            };

            PlaceableObject* placeable = nullptr;
            if (!name.empty())
            {
                const bool rightFacing = entry.GetBool("rightFacing", true, false);
                WorldItems* items = world ? world->GetItems() : nullptr;
                placeable = items ? items->CreatePlaceableOfItem(world, name, rightFacing) : nullptr;
                if (placeable)
                    attach(placeable, name);
                return;
            }
            const std::wstring file = entry.GetWString("file", L"", true);
            if (!world)
            {
                LogError(L"Could not create placeable object from file '%s'", file);
                return;
            }
            const Vector3 origin(0.0f, 0.0f, 0.0f);
            GameObject* object = world->CreateObject(file, &origin, 0.0f);
            placeable = dynamic_cast<PlaceableObject*>(object);
            if (!placeable)
            {
                LogError(L"Could not create placeable object from file '%s'", file);
                if (object)
                    DiscardUnplaced(object);
                return;
            }
            attach(placeable, file);
        },
        []() {});
}

void BlockGridObject::ReadBlocksFromLua(ScriptTableAccessor& table)
{
    if (table.IsTable("Blocks"))
        LogError(L"This type of block saving is obsolete.  Block restoring will be ignored");

    ScriptTableAccessor blocks;
    if (table.GetTable("Blocks2", blocks))
    {
        Vector<int32_t> coords;
        blocks.ForEachTableEntry(
            [&](ScriptTableAccessor& entry) {
                const BlockInstance cell = ReadBlockDescription(entry);
                if (!cell.IsConstructedCell())
                    return;
                int32_t firstBad = 0;
                if (!entry.GetIntList("coords", coords, firstBad))
                    return;
                for (size_t i = 0; i + 1 < coords.size(); i += 2)
                {
                    const IntVector2 at(coords[i], coords[i + 1]);
                    if (!IsValidCellCoords(at))
                        continue;
                    const BlockInstance current = m_cells[CellIndex(at)];
                    if (current.IsPlayerBuilt() && current.IsPlaceableOrReservedCell())
                        if (PlaceableObject* placeable = GetPlaceableAt(at))
                            placeable->Break(3);
                    if (!m_cells[CellIndex(at)].IsPlaceableOrReservedCell())
                    {
                        m_cells[CellIndex(at)] = cell;
                        ++m_cellRevision;
                    }
                }
            },
            []() {});
    }
    RebuildDerivedState();
    RestoreBlockHitPoints();
    RecountBlocks();
}

// ---------------------------------------------------------------------------------------
// Archive

void BlockGridObject::RegisterProperties()
{
    AddProperty(SerialProperty::AreaInfo);
    AddProperty(SerialProperty::Blocks);
    AddProperty(SerialProperty::GasGrid);
    AddProperty(SerialProperty::Placeables);
    AddProperty(SerialProperty::RoomOccluders);
    PhysicalObject::RegisterProperties();
}

void BlockGridObject::SerializeProperty(bool fullSave, OutputArchive& archive, SerialProperty property)
{
    switch (property)
    {
    case SerialProperty::Blocks:
    {
        archive.WriteInt32(m_width);
        archive.WriteInt32(m_height);
        archive.WriteVector3(m_localGridCenter);
        const int32_t count = static_cast<int32_t>(m_cells.size());
        archive.WriteInt32(count);
        static_assert(sizeof(BlockInstance) == sizeof(uint32_t), "cells are saved as raw words");
        archive.Write(m_cells.data(), count * static_cast<int32_t>(sizeof(uint32_t)));
        archive.Write(m_placeableIndices.data(), count * static_cast<int32_t>(sizeof(int32_t)));
        return;
    }
    case SerialProperty::Placeables:
    {
        archive.WriteInt32(static_cast<int32_t>(m_placeables.size()));
        for (size_t slot = 0; slot < m_placeables.size(); ++slot)
        {
            PlaceableObject* placeable = m_placeables[slot];
            // Without its object file a placeable cannot be made again: its slot is saved
            // as free.
            const bool present = placeable && !placeable->GetObjectFile().empty();
            archive.WriteInt8(present ? 1 : 0);
            if (!present)
                continue;
            const IntVector2& bottomLeft = placeable->GetBottomLeftCoords();
            if (!IsValidCellCoords(bottomLeft))
                ASSERT(false, L"Placable bottom left coords are invalid: (%d, %d)", bottomLeft.x, bottomLeft.y);
            const IntVector2 topRight = bottomLeft + placeable->GetCoordExtent();
            if (!IsValidCellCoords(topRight))
                ASSERT(false, L"Placable top right coords are invalid: (%d, %d)", topRight.x, topRight.y);
            placeable->SetSerializeId(FormatWide(L"%s_Placeable_%d", GetSerializeId(), static_cast<int>(slot)));
            placeable->Serialize(archive, fullSave);
        }
        return;
    }
    case SerialProperty::RoomOccluders:
    {
        archive.WriteInt32(static_cast<int32_t>(m_roomOccluders.size()));
        if (!m_roomOccluders.empty())
            archive.WriteWString(m_roomOccluders.front()->GetMaterialFile());
        for (RoomOccluder* occluder : m_roomOccluders)
        {
            archive.WriteInt8(occluder->IsSavedAsRevealed() ? 1 : 0);
            archive.WriteVector3(occluder->GetBounds().min);
            archive.WriteVector3(occluder->GetBounds().max);
        }
        return;
    }
    case SerialProperty::GasGrid:
        archive.WriteInt8(m_gasGrid ? 1 : 0);
        if (m_gasGrid)
        {
            archive.WriteBool(m_hasGas);
            m_gasGrid->Save(archive);
        }
        return;
    case SerialProperty::AreaInfo:
        archive.WriteWString(m_blocksFilePath);
        archive.WriteInt8(m_protected ? 1 : 0);
        return;
    default:
        PhysicalObject::SerializeProperty(fullSave, archive, property);
        return;
    }
}

void BlockGridObject::FailLoad(InputArchive& archive)
{
    m_loadFailed = true;
    archive.Seek(archive.Size());
}

void BlockGridObject::UnserializeProperty(InputArchive& archive, SerialProperty property)
{
    bool ok = true;
    switch (property)
    {
    case SerialProperty::Blocks:
        ok = ReadBlocksProperty(archive);
        break;
    case SerialProperty::Placeables:
        ok = ReadPlaceablesProperty(archive);
        break;
    case SerialProperty::RoomOccluders:
        ok = ReadRoomOccludersProperty(archive);
        break;
    case SerialProperty::GasGrid:
        ok = ReadGasGridProperty(archive);
        break;
    case SerialProperty::AreaInfo:
    {
        std::wstring path;
        archive.ReadWString(path);
        const int8_t isProtected = archive.ReadInt8();
        if (archive.GetStatus() != ArchiveOk)
        {
            LogError(L"Block grid area information is truncated");
            ok = false;
            break;
        }
        m_blocksFilePath = path;
        m_protected = isProtected != 0;
        break;
    }
    default:
        PhysicalObject::UnserializeProperty(archive, property);
        return;
    }
    if (!ok)
        FailLoad(archive);
}

bool BlockGridObject::ReadBlocksProperty(InputArchive& archive)
{
    const int32_t width = archive.ReadInt32();
    const int32_t height = archive.ReadInt32();
    Vector3 centre;
    archive.ReadVector3(centre);
    const int32_t count = archive.ReadInt32();
    if (archive.GetStatus() != ArchiveOk)
    {
        LogError(L"Block grid record is truncated");
        return false;
    }
    if (!m_resizable && (width != m_width || height != m_height))
    {
        ASSERT(false, L"Serialized dimensions do not match the current ones.");
        return false;
    }
    if (!IsAcceptableGridSize(width, height) || !centre.IsFinite())
    {
        LogError(L"Block grid record has invalid dimensions: %d x %d", width, height);
        return false;
    }
    if (static_cast<int64_t>(count) != static_cast<int64_t>(width) * height)
    {
        ASSERT(false, L"Serialized block count does not match the dimensions: %d vs %d x %d", count, width, height);
        return false;
    }
    const int64_t bytes = static_cast<int64_t>(count) * 8;
    if (bytes > static_cast<int64_t>(archive.Size()) - archive.Tell())
    {
        LogError(L"Block grid record is truncated");
        return false;
    }

    // Every cell and index is read below: a grid of the right size need not be emptied
    // first.
    if (m_resizable && (width != m_width || height != m_height))
        Resize(width, height);
    m_localGridCenter = centre;
    UpdateGridExtents();
    archive.Read(m_cells.data(), count * static_cast<int32_t>(sizeof(uint32_t)));
    ++m_cellRevision;
    archive.Read(m_placeableIndices.data(), count * static_cast<int32_t>(sizeof(int32_t)));
    if (archive.GetStatus() != ArchiveOk)
    {
        LogError(L"Block grid record is truncated");
        std::fill(m_cells.begin(), m_cells.end(), BlockInstance());
        ++m_cellRevision;
        std::fill(m_placeableIndices.begin(), m_placeableIndices.end(), -1);
        return false;
    }

    // Cells of types without shared information become empty; an index outside the slot
    // range means the record is not the grid's.
    int unknownTypes = 0;
    for (BlockInstance& cell : m_cells)
    {
        if (IsStorableBlockType(cell.GetForegroundType()) && IsStorableBackgroundBlockType(cell.GetBackgroundType()))
            continue;
        ++unknownTypes;
        const uint32_t typeBits = BlockInstance::ForegroundMask | BlockInstance::BackgroundMask;
        const uint32_t foreground = IsStorableBlockType(cell.GetForegroundType()) ? cell.GetForegroundType() : 1u;
        const uint32_t background =
            IsStorableBackgroundBlockType(cell.GetBackgroundType()) ? cell.GetBackgroundType() : 1u;
        cell = BlockInstance((cell.GetValue() & ~typeBits) | foreground | (background << BlockInstance::BackgroundShift));
    }
    if (unknownTypes > 0)
        LogError(L"%d saved cells held unknown block types and were emptied", unknownTypes);
    for (int32_t& index : m_placeableIndices)
    {
        if (index < -1 || index >= MaxPlaceables)
        {
            LogError(L"Invalid placeable index: %d", index);
            std::fill(m_placeableIndices.begin(), m_placeableIndices.end(), -1);
            return false;
        }
    }
    RecountBlocks();
    return true;
}

bool BlockGridObject::ReadPlaceablesProperty(InputArchive& archive)
{
    DeleteAllPlaceables();
    const int32_t slotCount = archive.ReadInt32();
    if (archive.GetStatus() != ArchiveOk)
    {
        LogError(L"Block grid placeables are truncated");
        return false;
    }
    if (slotCount < 0 || slotCount > MaxPlaceables || slotCount > archive.Size() - archive.Tell())
    {
        LogError(L"Invalid placeable slot count: %d", slotCount);
        return false;
    }
    m_placeables.assign(static_cast<size_t>(slotCount), nullptr);
    GameWorld* world = GetWorld() ? GetWorld() : ActiveWorld::GetMain();
    for (int32_t slot = 0; slot < slotCount; ++slot)
    {
        const int8_t present = archive.ReadInt8();
        if (archive.GetStatus() != ArchiveOk)
        {
            LogError(L"Block grid placeables are truncated");
            return false;
        }
        if (!present)
            continue;
        const int32_t tag = archive.ReadInt32();
        if (archive.GetStatus() != ArchiveOk || tag != static_cast<int32_t>(SerialProperty::GameObject))
        {
            ASSERT(false, L"Expected a game object id");
            return false;
        }
        PlaceableObject* placeable = UnSerializeGameObjectT<PlaceableObject>(archive, world);
        if (!placeable)
        {
            // The record was read past (or could not be): an unreadable one ends the load.
            if (archive.GetStatus() != ArchiveOk)
                return false;
            continue;
        }
        const int32_t index = placeable->GetBlockgridIndex();
        if (index < 0 || index >= slotCount || m_placeables[static_cast<size_t>(index)] != nullptr)
        {
            ASSERT(false, L"Invalid placeable index: %d", index);
            placeable->Uninitialize();
            delete placeable;
            continue;
        }
        m_placeables[static_cast<size_t>(index)] = placeable;
    }
    return true;
}

bool BlockGridObject::ReadRoomOccludersProperty(InputArchive& archive)
{
    ClearRoomOccluders();
    const int32_t count = archive.ReadInt32();
    if (archive.GetStatus() != ArchiveOk)
    {
        LogError(L"Room occluder record is truncated");
        return false;
    }
    // Each occluder takes 25 bytes.
    if (count < 0 || static_cast<int64_t>(count) * 25 > static_cast<int64_t>(archive.Size()) - archive.Tell())
    {
        LogError(L"Invalid room occluder count: %d", count);
        return false;
    }
    std::wstring material;
    if (count >= 1)
        archive.ReadWString(material);
    for (int32_t i = 0; i < count; ++i)
    {
        const int8_t revealed = archive.ReadInt8();
        Vector3 lower, upper;
        archive.ReadVector3(lower);
        archive.ReadVector3(upper);
        if (archive.GetStatus() != ArchiveOk)
        {
            LogError(L"Room occluder record is truncated");
            return false;
        }
        if (!lower.IsFinite() || !upper.IsFinite())
        {
            LogError(L"Invalid room occluder bounds");
            return false;
        }
        RoomOccluder* occluder = ENGINE_NEW RoomOccluder(this, AABB(lower, upper), material);
        if (!occluder)
            continue;
        if (revealed)
            occluder->RevealFromSave();
        AddRoomOccluder(occluder);
    }
    return true;
}

bool BlockGridObject::ReadGasGridProperty(InputArchive& archive)
{
    const int8_t hasGasGrid = archive.ReadInt8();
    if (archive.GetStatus() != ArchiveOk)
    {
        LogError(L"Gas grid record is truncated");
        return false;
    }
    if (!hasGasGrid)
        return true;
    const bool hasGas = archive.ReadBool();
    if (archive.GetStatus() != ArchiveOk)
    {
        LogError(L"Gas grid record is truncated");
        return false;
    }
    // Through the virtual creation, so that what a subclass builds with its gas grid is
    // built on load as well.
    if (!m_gasGrid)
    {
        m_readingGasGrid = true;
        CreateGasGrid(1.0f, 2, 0.0f, 1.0f, 0.0f);
        m_readingGasGrid = false;
    }
    m_hasGas = hasGas;
    if (!m_gasGrid)
        return false;
    // A lattice that does not fit the cells is stepped over by the gas grid when the
    // record holds it; the load is still marked as not whole.
    if (!m_gasGrid->Load(archive))
    {
        m_loadFailed = true;
        return archive.GetStatus() == ArchiveOk && archive.Tell() < archive.Size();
    }
    return true;
}

void BlockGridObject::PostLoad()
{
    RebuildDerivedState();
    for (size_t slot = 0; slot < m_placeables.size(); ++slot)
    {
        PlaceableObject* placeable = m_placeables[slot];
        if (!placeable)
            continue;
        placeable->RestoreOnGrid(this);
        placeable->PostLoad();
    }
}

void BlockGridObject::AddAnchoredObject(RaycastCollisionObject* object)
{
    if (!object)
        return;
    if (std::find(m_anchoredObjects.begin(), m_anchoredObjects.end(), object) == m_anchoredObjects.end())
        m_anchoredObjects.push_back(object);
}

void BlockGridObject::RemoveAnchoredObject(RaycastCollisionObject* object)
{
    auto found = std::find(m_anchoredObjects.begin(), m_anchoredObjects.end(), object);
    if (found == m_anchoredObjects.end())
        return;
    *found = m_anchoredObjects.back();
    m_anchoredObjects.pop_back();
}
