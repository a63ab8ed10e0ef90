/*
 * Runs a whole explorable area: a block grid with buildings, island stamps, gas, a sky tint and a
 * reveal state laid over its cells. InitFromDescriptor sizes and empties the grid, and
 * RebuildDerivedState then recreates what follows from the cells, including render objects and
 * buildings. Single-cell edits pass through the overrides, which tell the building manager and
 * spread reveals, while ClearForegroundInCircle writes the cell array directly. Teardown may run
 * twice, once in Uninitialize and again in the destructor, so each release has to cope with
 * nothing being held.
 */
#include "Game/GameObject/Island/WorldArea.h"

#include "Core/Assert.h"
#include "Core/Math/MathUtils.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Island/BuildingManager.h"
#include "Game/GameObject/Island/GasGrid.h"
#include "Game/GameObject/Island/IslandStamp.h"
#include "Game/GameObject/Island/Render/AreaRenderObject.h"
#include "Game/GameObject/Island/Render/GasRenderObject.h"
#include "Game/GameObject/Island/SharedBlockInfo.h"
#include "Game/World/GameView.h"
#include "Game/World/GameWorld.h"
#include "Game/World/PlayerMessages.h"
#include "Game/World/WorldMap.h"
#include "Render/Quad.h"
#include "Render/RenderQueue.h"

#include <algorithm>
#include <cmath>

namespace
{
// Open air for the reveal rule of cleared cells: outside the grid, or an empty foreground
// that is not part of an island.
bool IsOpenAirCell(const BlockGridObject& grid, const IntVector2& cell)
{
    // Callers may pass neighbours of a border cell unchecked. Counting the outside as open air
    // means that a cell cleared at the grid's edge is revealed.
    if (!grid.IsValidCellCoords(cell))
        return true;
    const BlockInstance value = grid.GetBlockInstance(cell);
    return value.GetForegroundType() == ForegroundEmptyType && !value.IsIsland();
}


} // namespace

WorldArea::WorldArea(ScriptTableAccessor& table) : BlockGridObject(table), m_startupScript("")
{
    m_buildingManager = ENGINE_NEW BuildingManager(this);
}

WorldArea::WorldArea(const wchar_t* name) : BlockGridObject(name), m_startupScript("")
{
    m_buildingManager = ENGINE_NEW BuildingManager(this);
}

WorldArea::WorldArea(const WorldArea& other)
    : BlockGridObject(other), m_descriptor(other.m_descriptor), m_buildingsEnabled(other.m_buildingsEnabled),
      m_generationFinished(other.m_generationFinished),
      m_startupScript(other.m_startupScript), m_hasDockArea(other.m_hasDockArea), m_dockMin(other.m_dockMin),
      m_dockMax(other.m_dockMax)
{
    // The copy gets a manager bound to itself. Sharing the other area's pointer would delete it
    // twice, as each destructor deletes its own.
    m_buildingManager = ENGINE_NEW BuildingManager(this);
}

WorldArea::~WorldArea()
{
    // An area deleted without Uninitialize still lets go of what it holds.
    DeleteIslandStamps();
    m_rendering.ReleaseAreaRenderObject();
    m_rendering.ReleaseGas();
    m_rendering.ReleaseSkyTint();
    delete m_buildingManager;
    m_buildingManager = nullptr;
}

// ---------------------------------------------------------------------------------------
// Life cycle

void WorldArea::Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation)
{
    BlockGridObject::Initialize(id, world, position, rotation);
    // Set after the base call, so the area ends up with this fixed id whatever the base assigned.
    SetSerializeId(AreaSerializeId);
}

void WorldArea::Uninitialize()
{
    // The buildings go first, while the grid they refer to is still intact; the base teardown
    // comes last.
    if (m_buildingManager)
        m_buildingManager->ClearAll();
    m_rendering.ReleaseAreaRenderObject();
    m_rendering.ReleaseGas();
    m_rendering.ReleaseSkyTint();
    DeleteIslandStamps();
    BlockGridObject::Uninitialize();
}

void WorldArea::ClearContents()
{
    // The buildings' networks let go of the placeables before they are deleted.
    if (m_buildingManager)
        m_buildingManager->ClearAll();
    BlockGridObject::ClearContents();
    DeleteIslandStamps();
    m_rendering.ReleaseAreaRenderObject();
    m_rendering.ReleaseGasRenderObject();
    m_rendering.ReleaseSkyTint();
}

void WorldArea::Update(float dt)
{
    for (size_t i = 0; i < m_islandStamps.size(); ++i)
        m_islandStamps[i]->Update(dt);
    if (GetGas().IsEnabled() && m_gasRenderObject)
        m_gasRenderObject->AddTime(dt);
    if (m_buildingManager)
        m_buildingManager->Update(dt);
    BlockGridObject::Update(dt);
}

void WorldArea::AddToRenderQueue(const Frustum& frustum, RenderQueue* queue)
{
    if (!queue)
        return;
    if (m_areaRenderObject)
    {
        // The visible range has to match this frame's camera before the object is queued.
        m_areaRenderObject->UpdateVisibleCells(GameView::GetCamera());
        queue->Add(m_areaRenderObject, nullptr);
    }
    // Placeables and room occluders are queued once: a second pass would draw blended art
    // over itself.
    BlockGridObject::AddToRenderQueue(frustum, queue);
    // Gas and the sky tint are queued after the blocks and placeables they cover. Each is skipped
    // unless it is enabled and has both its quad and its material.
    if (GetGas().IsEnabled() && m_gasQuad && m_gasDisplayMaterial)
        queue->Add(m_gasQuad, m_gasDisplayMaterial);
    if (m_skyTintEnabled && m_skyTintQuad && m_skyTintMaterial)
        queue->Add(m_skyTintQuad, m_skyTintMaterial);
}

// ---------------------------------------------------------------------------------------
// Set-up

void WorldArea::InitFromDescriptor(const AreaDescriptor& descriptor)
{
    m_descriptor = descriptor;
    m_startupScript = descriptor.GetStartupScript();

    // Widening before the multiplication keeps an oversized descriptor from wrapping into a valid
    // size. In 32 bits, 65536 x 65536 would come out as 0 and pass the check below.
    const int64_t width = static_cast<int64_t>(m_descriptor.GetCellsPerTile()) * m_descriptor.GetWorldMaxTilesX();
    const int64_t height = static_cast<int64_t>(m_descriptor.GetCellsPerTile()) * m_descriptor.GetWorldMaxTilesY();
    int32_t cellsX = 0, cellsY = 0;
    if (width < 0 || height < 0 || width > MaxAreaSide || height > MaxAreaSide)
        LogError(L"Area descriptor '%s' gives an invalid area size: %.0f x %.0f cells", m_descriptor.GetFilePath(),
                 static_cast<double>(width), static_cast<double>(height));
    else
    {
        cellsX = static_cast<int32_t>(width);
        cellsY = static_cast<int32_t>(height);
    }
    // A rejected size ends up here as 0 x 0, so set-up goes on with an empty grid. Everything
    // below reads the grid's width and height, so the resize has to come first.
    Resize(cellsX, cellsY);

    m_revealState.Resize(GetWidth(), GetHeight());
    m_revealState.SetAll(RevealHidden);
    m_revealHierarchy.Build(this);

    Vector<BlockInstance>& cells = GetCells();
    if (cells.size() != static_cast<size_t>(GetWidth()) * static_cast<size_t>(GetHeight()))
        ASSERT(false, L"Dynamic array 2D not initialized");
    else
        std::fill(cells.begin(), cells.end(), BlockInstance(BlockInstance::EmptyValue));

    if (m_descriptor.GetGasType() != GasType_None)
    {
        GetGas().SetEnabled(true);
        // The initial and target levels are both 1, so there is no difference to cover and the
        // rate can be 0.
        CreateGasGrid(1.0f, m_descriptor.GetGasType(), 1.0f, 1.0f, 0.0f);
    }
    m_skyTintEnabled = false;
    SetProtected(m_descriptor.IsTownArea());
}

void WorldArea::CreateGasGrid(float strength, int32_t gasType, float initialLevel, float targetLevel,
                              float levelRate)
{
    BlockGridObject::CreateGasGrid(strength, gasType, initialLevel, targetLevel, levelRate);
    // Created after the grid, since they draw what it holds. Both callers in this class get them
    // through this override.
    m_rendering.CreateGasRenderObjects();
}

void WorldArea::RebuildDerivedState()
{
    // Extents, raster, shading, then the census and the reveal state (RecountBlocks).
    BlockGridObject::RebuildDerivedState();
    m_rendering.CreateAreaRenderObjects();
    GameWorld* world = GetWorld();
    // The camera is handed over only once the world has a player; until then the render object
    // keeps its own state.
    if (world && !world->GetPlayers().empty() && m_areaRenderObject)
        m_areaRenderObject->SetCamera(GameView::GetCamera());
    if (m_buildingManager)
        m_buildingManager->RebuildBuildings();
    if (world)
    {
        const Vector2& velocity = m_descriptor.GetBackgroundScrollVel();
        const float lengthSquared = velocity.x * velocity.x + velocity.y * velocity.y;
        // The limit applies to the squared length, so speeds below 0.001 count as standing still:
        // (0.0005, 0) gives 0.00000025 and switches the drift off. Otherwise the scenery drifts
        // against the scroll velocity, and (2, -1) becomes (-2, 1).
        if (std::fabs(lengthSquared) < 1e-6f)
            world->SetSceneryDrift(false, Vector3(0.0f, 0.0f, 0.0f));
        else
            world->SetSceneryDrift(true, Vector3(-velocity.x, -velocity.y, 0.0f));
    }
}

void WorldArea::RecountBlocks()
{
    BlockGridObject::RecountBlocks();
    // The reveal state follows every recount, so it never lags behind cells that were changed in
    // bulk.
    RebuildRevealState();
}

AABB WorldArea::GetOwnBoundsWithBorder() const
{
    AABB box = GetWorldBounds();
    const IntVector2& border = m_descriptor.GetBoundarySize();
    // The border is added on both sides: an area 100 cells wide with a border of 10 becomes 120
    // wide.
    box.min.x -= static_cast<float>(border.x);
    box.min.y -= static_cast<float>(border.y);
    box.max.x += static_cast<float>(border.x);
    box.max.y += static_cast<float>(border.y);
    return box;
}

AABB WorldArea::GetBoundsWithBorder() const
{
    AABB box = GetOwnBoundsWithBorder();
    // Only a valid box is merged, so an area without overhang keeps its own bounds.
    if (m_overhangBounds.IsValid())
        box.Merge(m_overhangBounds);
    return box;
}

// ---------------------------------------------------------------------------------------
// Cells

void WorldArea::SetBlockType(const IntVector2& coords, uint8_t foreground, uint8_t background, bool updateMass,
                             bool setOwner, bool owner)
{
    // The message only informs the player; the block is still set.
    if (IsInDockArea(coords))
        PlayerMessages::ShowInformation(DockMessage, DockMessageSeconds);
    BlockGridObject::SetBlockType(coords, foreground, background, updateMass, setOwner, owner);
}

void WorldArea::SetBlockInstance(const IntVector2& coords, BlockInstance cell, bool updateMass)
{
    // The manager receives the new cell before the grid stores it, so during AddCell the grid
    // still holds the old value. The coordinates are checked here because the manager is called
    // ahead of the grid.
    if (m_buildingsEnabled && m_buildingManager && IsValidCellCoords(coords))
        m_buildingManager->AddCell(coords, cell);
    BlockGridObject::SetBlockInstance(coords, cell, updateMass);
    if (cell.IsRevealed())
        RevealCell(coords);
}

void WorldArea::SetCellRevealed(bool revealed, const IntVector2& coords)
{
    BlockGridObject::SetCellRevealed(revealed, coords);
    // Hiding changes just this cell. Revealing also runs the area's own reveal step.
    if (revealed)
        RevealCell(coords);
}

// Clears solid foreground blocks whose centres lie within the radius and decides anew whether each
// cleared cell is revealed. The cells are written directly, so neither the building manager nor
// RevealCell hears of the change, and derived state such as the raster and the block counts is not
// refreshed here.
void WorldArea::ClearForegroundInCircle(const Vector3& centre, float radius)
{
    const int32_t width = GetWidth(), height = GetHeight();
    if (width <= 0 || height <= 0)
        return;
    const Vector3 minimum = GetWorldBounds().min;
    // Cells are one unit wide, so the distance from the grid's minimum corner is the cell index.
    // With the minimum at 100, a centre at 105.5 and a radius of 2, the columns run from 3 to 7.
    IntVector2 first(static_cast<int32_t>(centre.x - radius - minimum.x),
                     static_cast<int32_t>(centre.y - radius - minimum.y));
    IntVector2 last(static_cast<int32_t>(centre.x + radius - minimum.x),
                    static_cast<int32_t>(centre.y + radius - minimum.y));
    // A circle wholly outside the grid is clamped onto border cells, for example columns -12 to -8
    // become 0 to 0. The distance test below then rejects those cells.
    first.x = Clamp(first.x, 0, width - 1);
    first.y = Clamp(first.y, 0, height - 1);
    last.x = Clamp(last.x, 0, width - 1);
    last.y = Clamp(last.y, 0, height - 1);
    // A circle that spans a single column or row still has cells to clear.
    if (first.x > last.x || first.y > last.y)
        return;

    GasGrid* gas = GetGas().GetGrid();
    Vector<BlockInstance>& cells = GetCells();
    const float radiusSquared = radius * radius;
    for (int32_t x = first.x; x <= last.x; ++x)
    {
        for (int32_t y = first.y; y <= last.y; ++y)
        {
            const IntVector2 cell(x, y);
            // This is a copy; changes take effect only when it is written back to the array.
            BlockInstance value = cells[CellIndex(cell)];
            if (!IsSolidBlockType(value.GetForegroundType()) || value.IsForegroundDestroyed())
                continue;
            const Vector3 cellCentre(minimum.x + static_cast<float>(x) + 0.5f,
                                     minimum.y + static_cast<float>(y) + 0.5f, 0.0f);
            const Vector3 offset = cellCentre - centre;
            // The height of the centre counts too. A radius of 5 with the centre 3 units off the
            // cell plane clears only a circle of radius 4, since 25 - 9 = 16.
            if (offset.x * offset.x + offset.y * offset.y + offset.z * offset.z > radiusSquared)
                continue;

            value.SetForegroundType(ForegroundEmptyType);
            // The old flag is dropped because it belonged to the block. The neighbours decide
            // below whether the emptied cell is visible.
            value.SetRevealed(false);
            const uint8_t background = value.GetBackgroundType();
            if (background != BackgroundEmptyType)
            {
                // The hit points now have to stand for the background wall, so they are reset to
                // that type's full value. Without a record the old number stays.
                if (const SharedBlockInfo* info = BlockInstance::LookUpInfo(background, true))
                    value.SetHitPoints(static_cast<int16_t>(std::max(0, static_cast<int>(info->GetHitPoints()))));
            }
            cells[CellIndex(cell)] = value;
            // Cells emptied earlier in this scan count as open air unless they belong to an
            // island, while cells still to be visited count as they stand. The result therefore
            // depends on the scan order, column by column with y rising.
            const bool nextToOpenAir = IsOpenAirCell(*this, IntVector2(x - 1, y)) ||
                                       IsOpenAirCell(*this, IntVector2(x + 1, y)) ||
                                       IsOpenAirCell(*this, IntVector2(x, y - 1)) ||
                                       IsOpenAirCell(*this, IntVector2(x, y + 1));
            if (nextToOpenAir)
            {
                value.SetRevealed(true);
                cells[CellIndex(cell)] = value;
            }
            if (gas)
            {
                // The gas cell over this cell, by the lattice's margin (a position lookup
                // would have to go through the cells' bodies, which the collision offset
                // shifts away from the cell centre used here).
                const IntVector2 gasCell = cell + gas->GetMargin();
                // The gas lattice is shifted by its margin: with a margin of (2, 2), cell (5, 7)
                // lies under gas cell (7, 9). The check skips cells the lattice does not cover.
                if (gas->GetCells().IsInBounds(gasCell))
                    gas->GetCells().Get(gasCell).amount = 0.0f;
            }
        }
    }
}

// ---------------------------------------------------------------------------------------
// Island stamps

void WorldArea::AddIslandStamp(IslandStamp* stamp)
{
    // The area takes ownership and later deletes the stamp, so a stamp must be added only once.
    // Null is ignored.
    if (stamp)
        m_islandStamps.push_back(stamp);
}

void WorldArea::DeleteIslandStamps()
{
    for (IslandStamp* stamp : m_islandStamps)
    {
        stamp->Uninitialize();
        delete stamp;
    }
    // Emptying the list makes a repeated call harmless, as happens when Uninitialize is followed
    // by the destructor.
    m_islandStamps.clear();
}

// ---------------------------------------------------------------------------------------
// Protected areas

void WorldArea::RestoreProtectedBlocks(bool skipBlocks)
{
    // Skipping the blocks does not skip the gas check that follows.
    if (!skipBlocks && IsProtected())
        GetLuaText().LoadBlocksFromLuaFile(GetBlocksFilePath());

    // Areas deep on the world map fill with poison once.
    GameWorld* world = GetWorld();
    WorldMap* map = world ? world->GetWorldMap() : nullptr;
    if (!map)
        return;
    const AreaCoords& coords = map->GetCurrentCoords();
    if (coords == SpecialAreaCoords)
        return;
    // Deeper areas have smaller y: with a limit of -5, an area at -7 fills and one at -3 does not.
    // The enabled test keeps a second call from restarting the gas and leaves gas set up by the
    // descriptor alone.
    if (coords.y <= map->GetMaxGasDepth() && !GetGas().IsEnabled())
    {
        GetGas().SetEnabled(true);
        CreateGasGrid(1.0f, GasType_Poison, 1.0f, 1.0f, 1.0f);
    }
}

