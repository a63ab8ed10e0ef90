#include "Game/GameObject/Ship/Airship.h"

#include "Box2D/Box2DController.h"
#include "Box2D/b2RasterShape.h"
#include "Core/Archive/InputArchive.h"
#include "Core/Archive/OutputArchive.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/AI/CaptainAI.h"
#include "Game/AI/Pathfinding/PathFindingGrid.h"
#include "Game/AI/EnemyShipAI.h"
#include "Game/Dock/DockManager.h"
#include "Game/Events/GameplayEventChannel.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/GameObject/Ship/ConnectedComponentCluster.h"
#include "Game/GameObject/Island/Render/BlockGridSceneObject.h"
#include "Game/GameObject/Island/GasGrid.h"
#include "Game/GameObject/Island/Render/SingleStampBlockGridRenderObject.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/World/GameView.h"
#include "Game/World/GameWorld.h"
#include "Game/World/ObjectSpawner.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/RenderQueue.h"

#include <cmath>

const Vector2 Airship::ForegroundQuadSize(4.61f, 2.7f);
const Vector2 Airship::ForegroundQuadOffset(-2.65f, 0.55f);
const Vector2 Airship::BackgroundQuadSize(1.5f, 1.46f);
const Vector2 Airship::BackgroundQuadOffset(-4.0f, 1.0f);

namespace
{
// The block types a ship draws: built foregrounds and every real background.
constexpr int32_t FirstDrawnForeground = 19;
constexpr int32_t LastDrawnForeground = 62;
constexpr int32_t FirstDrawnBackground = 1;
constexpr int32_t LastDrawnBackground = 28;
// The island types a ship drawn from a stamp shows through its holes.
constexpr int32_t FirstStampIsland = 65;
constexpr int32_t LastStampIsland = 89;
// The four neighbours of a cell: left, right, below, above.
constexpr int Steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
} // namespace

Airship::Airship(ScriptTableAccessor& table) : BlockGridObject(table)
{
    SetResizable(true);
    SetUpdateGroup(0);
    m_pathFindingGrid = ENGINE_NEW PathFindingGrid(this);
    Resize(table.GetInt("maxBlocksX", 1, true), table.GetInt("maxBlocksY", 1, true));
    ASSERT(GetWidth() > 0 && GetHeight() > 0, L"Dynamic array 2D not initialized");
    BlockInstance empty;
    empty.SetRevealed(true);
    for (int32_t y = 0; y < GetHeight(); ++y)
        for (int32_t x = 0; x < GetWidth(); ++x)
            WriteCellDirectly(IntVector2(x, y), empty);
    UpdateGridExtents();
    ScriptTableAccessor stamp;
    if (table.GetTable("islandStamp", stamp))
        CreateStampRenderObject(stamp);
    else
        CreateBatchObjects();
    m_cluster = ENGINE_NEW ConnectedComponentCluster(table, this);
}

void Airship::CreateStampRenderObject(ScriptTableAccessor& table)
{
    m_stampRenderObject = ENGINE_NEW SingleStampBlockGridRenderObject(table, this);
}

Airship::Airship(const wchar_t* name) : BlockGridObject(name)
{
    SetResizable(true);
    SetUpdateGroup(0);
    m_pathFindingGrid = ENGINE_NEW PathFindingGrid(this);
    m_cluster = ENGINE_NEW ConnectedComponentCluster(this);
}

Airship::Airship(const Airship& other)
    : BlockGridObject(other), m_captain(nullptr), m_faction(other.m_faction), m_dockId(other.m_dockId)
{
    if (other.m_foregroundBatches || other.m_backgroundBatches)
        CreateBatchObjects();
    m_pathFindingGrid = ENGINE_NEW PathFindingGrid(this);
    if (other.m_cluster)
        m_cluster = ENGINE_NEW ConnectedComponentCluster(*other.m_cluster, this);
    FitCellArrays();
}

Airship::~Airship()
{
    delete m_foregroundBatches;
    delete m_backgroundBatches;
    if (m_stampRenderObject)
        m_stampRenderObject->RemoveReference();
    delete m_pathFindingGrid;
    SetObjectSpawner(nullptr);
    delete m_enemyShipAI;
    m_enemyShipAI = nullptr;
    delete m_captain;
    m_captain = nullptr;
    // The placeables outlive this part of the ship: none may keep a link to the network.
    for (PlaceableObject* placeable : GetPlaceables())
        if (placeable && placeable->GetCluster() == m_cluster)
            placeable->SetCluster(nullptr);
    delete m_cluster;
    m_cluster = nullptr;
}

void Airship::CreateBatchObjects()
{
    m_foregroundBatches = ENGINE_NEW BlockBatches(ForegroundQuadOffset, this, ForegroundQuadSize, ForegroundBatch,
                                                  nullptr, 0.0f);
    m_backgroundBatches = ENGINE_NEW BlockBatches(BackgroundQuadOffset, this, BackgroundQuadSize, BackgroundBatch,
                                                  nullptr, 0.0f);
}

void Airship::AddToRenderQueue(const Frustum& frustum, RenderQueue* queue)
{
    BlockGridObject::AddToRenderQueue(frustum, queue);
    if (m_stampRenderObject)
    {
        m_stampRenderObject->UpdateVisibleBatches(GameView::GetCamera());
        if (queue)
            queue->Add(m_stampRenderObject, nullptr);
        return;
    }
    if (m_backgroundBatches)
        m_backgroundBatches->AddToRenderQueue(frustum, queue);
    if (m_foregroundBatches)
        m_foregroundBatches->AddToRenderQueue(frustum, queue);
}

void Airship::Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation)
{
    BlockGridObject::Initialize(id, world, position, rotation);
    RecountBlocks();
    // Once: a ship initialised again keeps the batches it has.
    if (m_foregroundBatches && m_foregroundBatches->GetBatches().empty())
        m_foregroundBatches->AddTypeBatches(FirstDrawnForeground, LastDrawnForeground, InitialQuadCapacity);
    if (m_backgroundBatches && m_backgroundBatches->GetBatches().empty())
        m_backgroundBatches->AddTypeBatches(FirstDrawnBackground, LastDrawnBackground, InitialQuadCapacity);
    // A ship built from its file is stamped whole; one read back keeps its cells.
    if (m_stampRenderObject && !m_stampRenderObject->GetStamp())
    {
        m_stampRenderObject->LoadStamp(world, position ? *position : GetPosition(), true);
        RecountBlocks();
    }
    // Drawn in the right place before the first update as well.
    FollowPosition();
    m_lastPosition = GetPosition();
    if (!world)
        return;
    m_spawnTime = world->GetWorldTime();
    GameplayEvent spawned(GameplayEventType::ShipSpawned, this);
    spawned.world = world;
    spawned.amount = m_spawnTime;
    GameplayEventChannel::RaiseInGame(spawned);
}

void Airship::Update(float dt)
{
    // Found empty while the world was deleting objects: it goes now.
    if (m_destroyWhenEmpty && DestroyIfEmpty())
        return;
    BlockGridObject::Update(dt);
    UpdateDockWait(dt);
    if (m_pathGridDirty)
    {
        m_pathGridDirty = false;
        if (m_pathFindingGrid)
            m_pathFindingGrid->Rebuild();
    }
    GameWorld* world = GetWorld();
    if (world && world->IsPaused())
    {
        // Frozen, but drawn where it is (a ship loaded while paused included).
        FollowPosition();
        return;
    }
    ApplyWind();
    if (m_enemyShipAI)
        m_enemyShipAI->Update(dt);
    if (m_cluster)
        m_cluster->Update(dt);
    if (m_captain)
        m_captain->Update(dt);
    // A pruned girder may have been the last cell: the ship is gone then.
    if (PruneGirders() && IsDestroyed())
        return;
    ExchangeGas();
    FollowPosition();
    m_lastPosition = GetPosition();
}

void Airship::ApplyWind()
{
    GameWorld* world = GetWorld();
    WorldArea* area = world ? world->GetCurrentArea() : nullptr;
    PhysicsController* controller = GetController();
    if (!area || !controller)
        return;
    const AreaDescriptor& descriptor = area->GetDescriptor();
    const float force = descriptor.GetWindForce();
    if (!(force > 0.0f))
        return;
    const Vector3 wind = descriptor.GetWindVelocity();
    const float speed = wind.Length();
    if (!(speed > 0.0f))
        return;
    const Vector3 direction = wind / speed;
    // A ship already as fast as the wind along it is not pushed further.
    if (speed <= Vector3::Dot(GetVelocity(), direction))
        return;
    controller->ApplyLinearImpulse(direction * (controller->GetMass() * force), GetPosition());
}

bool Airship::DestroyIfEmpty()
{
    GameWorld* world = GetWorld();
    if (!world || IsDestroyed() || !IsEmpty())
    {
        m_destroyWhenEmpty = false;
        return false;
    }
    if (world->IsDestroyingNow())
    {
        m_destroyWhenEmpty = true;
        return false;
    }
    m_destroyWhenEmpty = false;
    world->DestroyObject(this);
    return true;
}

bool Airship::CanFly() const
{
    if (!m_cluster)
        return false;
    const float unsupported = std::max(m_cluster->GetWeight() - m_cluster->GetLift(), 0.0f);
    return m_cluster->GetHorizontalAvailableForce() > 0.0f && m_cluster->GetVerticalAvailableForce() > unsupported;
}

bool Airship::IsInView() const
{
    const AABB& box = GetWorldBounds();
    if (!(box.min.x <= box.max.x) || !(box.min.y <= box.max.y))
        return true;
    return GameView::IsSphereInView(box.GetCentre(), box.GetSize().Length());
}

// ---------------------------------------------------------------------------------------
// Girder pruning

void Airship::FitCellArrays()
{
    const int32_t width = GetWidth();
    const int32_t height = GetHeight();
    if (width <= 0 || height <= 0)
        return;
    if (!m_cellGas.IsInitialized() || m_cellGas.GetWidth() != width || m_cellGas.GetHeight() != height)
        m_cellGas.Resize(width, height);
    if (!m_outsideMask.IsInitialized() || m_outsideMask.GetWidth() != width || m_outsideMask.GetHeight() != height)
        m_outsideMask.Resize(width, height);
}

bool Airship::IsConnectingCell(const IntVector2& coords) const
{
    if (!IsValidCellCoords(coords))
        return false;
    const BlockInstance cell = GetCellData()[CellIndex(coords)];
    // The census's block cells: a non-connecting placeable cell holds nothing together.
    return !cell.IsEmptyEmpty() && cell.GetForegroundType() != NonConnectingSolidPlaceableType;
}

bool Airship::IsCellNeededForConnectivity(const IntVector2& coords)
{
    FitCellArrays();
    StaticArray2D<bool>* mask = m_outsideMask.IsInitialized() ? m_outsideMask.GetArray() : nullptr;
    if (!mask || !IsValidCellCoords(coords) || mask->GetWidth() != GetWidth() || mask->GetHeight() != GetHeight())
        return true;
    mask->SetAll(false);
    mask->Get(coords) = true;
    IntVector2 start(-1, -1);
    for (const auto& step : Steps)
    {
        const IntVector2 next(coords.x + step[0], coords.y + step[1]);
        if (IsConnectingCell(next))
        {
            start = next;
            break;
        }
    }
    if (start.x < 0)
        return false;

    const int32_t width = GetWidth();
    int32_t count = 0;
    m_floodStack.clear();
    m_floodStack.push_back(start.y * width + start.x);
    mask->Get(start) = true;
    while (!m_floodStack.empty())
    {
        const int32_t index = m_floodStack.back();
        m_floodStack.pop_back();
        ++count;
        const IntVector2 at(index % width, index / width);
        for (const auto& step : Steps)
        {
            const IntVector2 next(at.x + step[0], at.y + step[1]);
            if (!IsConnectingCell(next) || mask->Get(next))
                continue;
            mask->Get(next) = true;
            m_floodStack.push_back(next.y * width + next.x);
        }
    }
    m_floodFillVisits += count;
    // The tested cell itself counts in the census when it is a block cell.
    const int32_t tested = IsConnectingCell(coords) ? 1 : 0;
    return count + tested != GetBlockCellCount();
}

void Airship::FindJoiningCells()
{
    const int32_t width = GetWidth();
    const int32_t height = GetHeight();
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    m_walkOrder.assign(count, 0);
    m_walkLow.assign(count, 0);
    m_joinsParts.assign(count, 0);
    m_shipParts = 0;
    int32_t order = 0;
    for (size_t root = 0; root < count; ++root)
    {
        const IntVector2 rootCell(static_cast<int32_t>(root % width), static_cast<int32_t>(root / width));
        if (m_walkOrder[root] != 0 || !IsConnectingCell(rootCell))
            continue;
        ++m_shipParts;
        int32_t rootChildren = 0;
        m_walkStack.clear();
        m_walkOrder[root] = m_walkLow[root] = ++order;
        ++m_floodFillVisits;
        m_walkStack.emplace_back(static_cast<int32_t>(root), 0);
        // Depth first, each entry the cell and the next of its four steps to try; a cell's
        // lowest order is handed to its parent when it is left.
        while (!m_walkStack.empty())
        {
            const int32_t index = m_walkStack.back().first;
            const int32_t step = m_walkStack.back().second;
            if (step == 4)
            {
                m_walkStack.pop_back();
                if (m_walkStack.empty())
                    break;
                const int32_t parent = m_walkStack.back().first;
                m_walkLow[parent] = std::min(m_walkLow[parent], m_walkLow[index]);
                // A child that cannot reach above its parent hangs on the parent alone.
                if (parent != static_cast<int32_t>(root) && m_walkLow[index] >= m_walkOrder[parent])
                    m_joinsParts[parent] = 1;
                continue;
            }
            ++m_walkStack.back().second;
            const IntVector2 next(index % width + Steps[step][0], index / width + Steps[step][1]);
            if (!IsConnectingCell(next))
                continue;
            const int32_t nextIndex = next.y * width + next.x;
            if (m_walkOrder[nextIndex] != 0)
            {
                m_walkLow[index] = std::min(m_walkLow[index], m_walkOrder[nextIndex]);
                continue;
            }
            if (index == static_cast<int32_t>(root))
                ++rootChildren;
            m_walkOrder[nextIndex] = m_walkLow[nextIndex] = ++order;
            ++m_floodFillVisits;
            m_walkStack.emplace_back(nextIndex, 0);
        }
        // The first cell joins parts when the walk left it more than once.
        if (rootChildren > 1)
            m_joinsParts[root] = 1;
    }
}

bool Airship::IsNeededByWalk(const IntVector2& coords) const
{
    bool hasNeighbour = false;
    for (const auto& step : Steps)
        hasNeighbour = hasNeighbour || IsConnectingCell(IntVector2(coords.x + step[0], coords.y + step[1]));
    if (!hasNeighbour)
        return false;
    // Without the cell, the fill from a neighbour reaches one part at most: a ship of
    // several parts always misses some cells, one part misses cells exactly when the cell
    // joins them.
    if (m_shipParts > 1)
        return true;
    return IsConnectingCell(coords) && m_joinsParts[CellIndex(coords)] != 0;
}

bool Airship::PruneGirders()
{
    // Nothing has changed since a scan that found nothing: the answer would be the same.
    if (m_pruneIdle && m_pruneRevision == GetCellRevision())
        return false;
    const BlockInstance* cells = GetCellData();
    bool walked = false;
    for (int32_t y = 0; y < GetHeight(); ++y)
    {
        for (int32_t x = 0; x < GetWidth(); ++x)
        {
            const IntVector2 coords(x, y);
            if (cells[CellIndex(coords)].GetBackgroundType() != BackgroundGirderType)
                continue;
            if (!IsCellMostlyExposed(coords) && !IsCellExposedCorner(coords))
            {
                if (!walked)
                {
                    FindJoiningCells();
                    walked = true;
                }
                if (IsNeededByWalk(coords))
                    continue;
            }
            m_pruneIdle = false;
            SetBlockType(coords, 0, BackgroundEmptyType, true, true, true);
            // The write bypasses DestroyBlock's check: a hull of girders alone ends here.
            DestroyIfEmpty();
            return true;
        }
    }
    m_pruneIdle = true;
    m_pruneRevision = GetCellRevision();
    return false;
}

// ---------------------------------------------------------------------------------------
// Gas carried in the hull

namespace
{
// The gas cells a hull cell of a raster kind marks, relative to the gas cell under it, and
// the blocking kind they get at least. False for a kind that marks nothing.
bool GasBoxOfKind(uint8_t kind, IntVector2& first, IntVector2& size, int32_t& blocking)
{
    switch (kind)
    {
    case RasterCellSolid:
    case RasterCellSeeThroughSolid:
        first = IntVector2(0, -1);
        size = IntVector2(3, 2);
        blocking = GasBlocked;
        return true;
    case RasterCellPlatform:
        first = IntVector2(0, -1);
        size = IntVector2(2, 2);
        blocking = GasEnclosedOther;
        return true;
    case RasterCellFurnitureOrLadder:
    case RasterCellBackground:
        first = IntVector2(0, 0);
        size = IntVector2(1, 1);
        blocking = GasEnclosed;
        return true;
    default:
        return false;
    }
}

constexpr uint8_t SkippedGasKind = 0xFF;
} // namespace

void Airship::ExchangeGas()
{
    GameWorld* world = GetWorld();
    GasGrid* gas = world ? world->GetCurrentAreaGasGrid() : nullptr;
    if (!gas || gas->GetWidth() <= 0 || gas->GetHeight() <= 0)
        return;
    FitCellArrays();
    const int32_t width = GetWidth();
    const int32_t height = GetHeight();
    if (!m_cellGas.IsInitialized() || m_cellGas.GetWidth() != width || m_cellGas.GetHeight() != height)
        return;
    StaticArray2D<GasCell>& lattice = gas->GetCells();
    StaticArray2D<GasCell>& nextLattice = gas->GetNextCells();
    const int32_t gasWidth = lattice.GetWidth();
    const int32_t gasHeight = lattice.GetHeight();
    // Both lattices have cells of one unit: hull cell (x, y) lies over gas cell base + (x, y).
    IntVector2 base;
    gas->GetCellCoords(base, GetCellCentre(IntVector2(0, 0)) + GetCollisionOffset());
    const bool wholeHullInside =
        base.x >= 0 && base.y >= 0 && base.x + width <= gasWidth && base.y + height <= gasHeight;
    // The displacement since the last update, in whole gas cells: the gas a hull cell
    // covered before the move is the one at its cell now plus this.
    const Vector3 moved = m_lastPosition - GetPosition();
    const IntVector2 shift(static_cast<int32_t>(std::lround(moved.x)), static_cast<int32_t>(std::lround(moved.y)));
    const bool hasMoved = shift.x != 0 || shift.y != 0;
    // Far from the lattice (its boxes reach 2 cells right and 1 below): nothing to exchange.
    const bool nearLattice = base.x + width + 2 > 0 && base.y + height > 0 && base.x < gasWidth &&
                             base.y - 1 < gasHeight;

    const BlockInstance* cells = GetCellData();
    m_gasKinds.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    m_gasMoves.clear();
    GasCell* current = lattice.GetData();
    // Per hull row, the blocking kind each gas cell of the row under the hull row and of the
    // one below it gets from the boxes of the row's cells (boxes reach 2 cells right).
    const size_t span = static_cast<size_t>(width) + 2;
    m_gasRowBlocking.assign(2 * span, 0);
    int32_t* sameRow = m_gasRowBlocking.data();
    int32_t* rowBelow = sameRow + span;
    for (int32_t y = 0; y < height; ++y)
    {
        std::fill(sameRow, sameRow + 2 * span, 0);
        bool any = false;
        for (int32_t x = 0; x < width; ++x)
        {
            const size_t index = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
            const BlockInstance cell = cells[index];
            uint8_t kind = cell.GetRasterCellFlags();
            if (m_gasClearFrames > 0 && nearLattice && !cell.IsEmptyEmpty())
            {
                const Vector3 centre = GetCellCentre(IntVector2(x, y)) + GetCollisionOffset();
                gas->RemoveGas(AABB(centre - Vector3(0.5f, 0.5f, 0.0f), centre + Vector3(0.5f, 0.5f, 0.0f)), 1.0f);
            }
            IntVector2 first;
            IntVector2 size;
            int32_t blocking = 0;
            if (kind != 0 && !GasBoxOfKind(kind, first, size, blocking))
            {
                LogError(L"Invalid raster cell type: %d", static_cast<int>(kind));
                kind = SkippedGasKind;
            }
            m_gasKinds[index] = kind;
            if (kind == 0 || kind == SkippedGasKind)
                continue;
            any = true;
            for (int32_t k = 0; k < size.x; ++k)
            {
                int32_t& same = sameRow[x + k];
                same = same < blocking ? blocking : same;
                if (size.y > 1)
                {
                    int32_t& below = rowBelow[x + k];
                    below = below < blocking ? blocking : below;
                }
            }
        }
        if (!any || !nearLattice)
            continue;
        // The two gas rows, clipped to the lattice.
        for (int32_t row = 0; row < 2; ++row)
        {
            const int32_t* marks = row == 0 ? sameRow : rowBelow;
            const int32_t ty = base.y + y - row;
            if (ty < 0 || ty >= gasHeight)
                continue;
            const int32_t firstX = std::max(0, -base.x);
            const int32_t endX = std::min(static_cast<int32_t>(span), gasWidth - base.x);
            // Indexed from the row's start: base.x may lie left of the lattice.
            const size_t rowStart = static_cast<size_t>(ty) * gasWidth;
            for (int32_t k = firstX; k < endX; ++k)
            {
                const int32_t blocking = marks[k];
                if (blocking == 0)
                    continue;
                GasCell& target = current[rowStart + static_cast<size_t>(base.x + k)];
                if (target.kind < blocking)
                    target.kind = blocking;
                if (!hasMoved)
                    continue;
                const int32_t tx = base.x + k;
                const int32_t sx = tx + shift.x;
                const int32_t sy = ty + shift.y;
                if (sx >= 0 && sy >= 0 && sx < gasWidth && sy < gasHeight)
                    m_gasMoves.emplace_back(ty * gasWidth + tx, current[static_cast<size_t>(sy) * gasWidth + sx].amount);
            }
        }
    }
    // The gas follows the hull (applied after the walk, so that no cell reads a value
    // written in the same walk); then each cell's carried value is written or refreshed.
    for (const auto& move : m_gasMoves)
        current[move.first].amount = move.second;
    GasCell* next = nextLattice.GetData();
    float* carriedGas = m_cellGas.GetArray()->GetData();
    const bool restore = m_gasRestoreFrames >= 1;
    for (int32_t y = 0; y < height; ++y)
    {
        const int32_t gy = base.y + y;
        for (int32_t x = 0; x < width; ++x)
        {
            const int32_t gx = base.x + x;
            if (gx < 0 || gy < 0 || gx >= gasWidth || gy >= gasHeight)
                continue;
            const size_t index = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
            const uint8_t kind = m_gasKinds[index];
            if (kind == SkippedGasKind)
                continue;
            const size_t at = static_cast<size_t>(gy) * gasWidth + gx;
            float& carried = carriedGas[index];
            GasCell& cell = current[at];
            if (restore)
            {
                cell.amount = carried;
                next[at].amount = carried;
            }
            if (kind == 0)
                carried = cell.amount;
            else if (kind == RasterCellSolid || kind == RasterCellSeeThroughSolid)
                carried = -1.0f;
            else if (cell.kind == GasEnclosed || cell.kind == GasEnclosedOther)
                carried = cell.amount;
        }
    }
    if (m_gasClearFrames > 0)
        --m_gasClearFrames;
    // The carried gas is written back until the whole hull has been inside for long enough.
    if (wholeHullInside && m_gasRestoreFrames > 0)
        --m_gasRestoreFrames;
}

// ---------------------------------------------------------------------------------------
// The power and flight network

uint16_t Airship::AddPlaceable(PlaceableObject* placeable, int32_t index)
{
    if (m_cluster && placeable)
        m_cluster->AddPlaceable(placeable);
    if (m_captain && placeable)
        m_captain->AddComponentAssignment(placeable);
    const uint16_t slot = BlockGridObject::AddPlaceable(placeable, index);
    if (slot == NoPlaceableSlot && m_cluster && placeable && placeable->GetCluster() == m_cluster)
        m_cluster->RemovePlaceable(placeable);
    return slot;
}

void Airship::RemovePlaceable(PlaceableObject* placeable)
{
    if (m_captain && placeable)
        m_captain->RemoveAssignment(placeable);
    ReleaseCrewAt(placeable);
    BlockGridObject::RemovePlaceable(placeable);
    if (m_cluster && placeable && placeable->GetCluster() == m_cluster)
        m_cluster->RemovePlaceable(placeable);
    // The caller goes on with the ship after this: it is only queued for destruction.
    DestroyIfEmpty();
}

void Airship::Uninitialize()
{
    if (m_cluster)
        m_cluster->Clear();
    // While the world still names the members.
    UnassignCrew();
    BlockGridObject::Uninitialize();
}

void Airship::UpdatePilotAI(Character* pilot)
{
    if (!pilot || !m_cluster)
        return;
    if (pilot->GetFaction().GetRelation(static_cast<int32_t>(FactionType::Player)) != RelationHostile)
        return;
    m_cluster->SetAIControlled(true);
    delete m_enemyShipAI;
    m_enemyShipAI = ENGINE_NEW EnemyShipAI(this, 3.0f, 6.0f);
}

void Airship::DeleteEnemyShipAI()
{
    delete m_enemyShipAI;
    m_enemyShipAI = nullptr;
}

void Airship::FollowPosition()
{
    if (m_stampRenderObject)
        m_stampRenderObject->Update();
    const Vector3 position = GetPosition();
    if (m_foregroundBatches)
        m_foregroundBatches->SetOffset(position);
    if (m_backgroundBatches)
        m_backgroundBatches->SetOffset(position);
}

void Airship::SetBlockInstance(const IntVector2& coords, BlockInstance cell, bool updateMass)
{
    BlockGridObject::SetBlockInstance(coords, cell, updateMass);
    // The grid may have refused the types: the stored value counts.
    if (IsValidCellCoords(coords))
        ReserveQuadsForCell(GetBlockInstanceOrEmpty(coords));
    m_pathGridDirty = true;
}

void Airship::ReserveStampQuads(uint8_t blockType, int32_t count)
{
    if (m_stampRenderObject)
        m_stampRenderObject->ReserveBlockQuads(count, blockType);
}

void Airship::ReserveQuadsForCell(BlockInstance cell)
{
    if (m_stampRenderObject)
    {
        // The stamp's scene objects hold the ship's blocks by the same census.
        const uint8_t background = cell.GetBackgroundType();
        if (background >= FirstDrawnBackground && background <= LastDrawnBackground)
            ReserveStampQuads(background, GetBackgroundCount(background));
        const uint8_t foreground = cell.GetForegroundType();
        if ((foreground >= FirstDrawnForeground && foreground <= LastDrawnForeground) ||
            (foreground >= FirstStampIsland && foreground <= LastStampIsland))
            ReserveStampQuads(foreground, GetForegroundCount(foreground));
    }
    if (m_backgroundBatches)
    {
        if (cell.IsCraterHole())
            m_backgroundBatches->ReserveBlockQuads(BackgroundBrokenBlockType, GetBackgroundCount(BackgroundBrokenBlockType));
        const uint8_t background = cell.GetBackgroundType();
        if (background >= FirstDrawnBackground && background <= LastDrawnBackground)
            m_backgroundBatches->ReserveBlockQuads(background, GetBackgroundCount(background));
    }
    const uint8_t foreground = cell.GetForegroundType();
    if (m_foregroundBatches && foreground >= FirstDrawnForeground && foreground <= LastDrawnForeground)
        m_foregroundBatches->ReserveBlockQuads(foreground, GetForegroundCount(foreground));
}

void Airship::RecountBlocks()
{
    BlockGridObject::RecountBlocks();
    if (m_backgroundBatches)
        for (int32_t type = 0; type <= LastDrawnBackground; ++type)
            m_backgroundBatches->ReserveBlockQuads(static_cast<uint8_t>(type),
                                                   GetBackgroundCount(static_cast<uint8_t>(type)));
    if (m_foregroundBatches)
        for (int32_t type = FirstDrawnForeground - 1; type <= LastDrawnForeground; ++type)
            m_foregroundBatches->ReserveBlockQuads(static_cast<uint8_t>(type),
                                                   GetForegroundCount(static_cast<uint8_t>(type)));
    if (!m_stampRenderObject)
        return;
    // Background and foreground types share the stamp's reservation call; each scene
    // object only grows the batches it has.
    for (int32_t type = 0; type <= LastDrawnBackground; ++type)
        ReserveStampQuads(static_cast<uint8_t>(type), GetBackgroundCount(static_cast<uint8_t>(type)));
    for (int32_t type = FirstDrawnForeground - 1; type <= LastDrawnForeground; ++type)
        ReserveStampQuads(static_cast<uint8_t>(type), GetForegroundCount(static_cast<uint8_t>(type)));
    for (int32_t type = FirstStampIsland; type <= LastStampIsland; ++type)
        ReserveStampQuads(static_cast<uint8_t>(type), GetForegroundCount(static_cast<uint8_t>(type)));
}

void Airship::Resize(int32_t width, int32_t height)
{
    BlockGridObject::Resize(width, height);
    if (!m_pathFindingGrid)
        return;
    IntVector2 lower;
    IntVector2 upper;
    IntVector2 unused;
    PathFindingGrid::GetCoverageRect(IntVector2(0, 0), lower, unused);
    PathFindingGrid::GetCoverageRect(IntVector2(width - 1, height - 1), unused, upper);
    m_pathFindingGrid->ExpandToInclude(lower, upper);
    m_pathGridDirty = true;
}

IntVector2 Airship::ExpandToInclude(const IntVector2& min, const IntVector2& max)
{
    const IntVector2 shift = BlockGridObject::ExpandToInclude(min, max);
    // The carried gas and the outside marks grow with the cells, so the gas stays in the
    // cells that held it; new cells start empty.
    if (m_cellGas.IsInitialized())
        m_cellGas.Expand(min, max);
    if (m_outsideMask.IsInitialized())
        m_outsideMask.Expand(min, max);
    if (m_pathFindingGrid)
    {
        IntVector2 lower;
        IntVector2 upper;
        IntVector2 unused;
        PathFindingGrid::GetCoverageRect(min, lower, unused);
        PathFindingGrid::GetCoverageRect(max, unused, upper);
        m_pathFindingGrid->ExpandToInclude(lower, upper);
    }
    m_pathGridDirty = true;
    return shift;
}

void Airship::DestroyBlock(const IntVector2& coords, bool keepAsDestroyed, bool keepHidden)
{
    BlockGridObject::DestroyBlock(coords, keepAsDestroyed, keepHidden);
    m_pathGridDirty = true;
    // Nothing keeps an empty hull alive.
    DestroyIfEmpty();
}

void Airship::SetAnchored(bool anchored)
{
    if (anchored == m_isAnchored)
        return;
    Box2DController* controller = dynamic_cast<Box2DController*>(GetController());
    if (!controller)
    {
        ASSERT(false, L"m_Actor must be a Box2D controller.");
        return;
    }
    m_isAnchored = anchored;
    if (anchored)
    {
        controller->SetBodyType(b2_staticBody);
        return;
    }
    controller->SetBodyType(b2_dynamicBody);
    UpdateBodyMass(false);
}

void Airship::SetObjectSpawner(ObjectSpawner* spawner)
{
    ObjectSpawner::Reassign(m_objectSpawner, spawner);
}

void Airship::ForgetObject(GameObject* object)
{
    if (m_captain)
        m_captain->RemoveAssignment(object);
}

bool Airship::IsPlayerActiveShip() const
{
    const DockManager* docks = DockManager::Find();
    return docks && docks->IsActiveDockId(m_dockId);
}

void Airship::SetFaction(FactionType faction)
{
    delete m_captain;
    m_captain = nullptr;
    m_faction.SetFactionId(faction);
    m_faction.ClearRelations();
    ApplyFactionToCrew();
    if (m_faction.GetRelation(static_cast<int32_t>(FactionType::Player)) == RelationHostile)
        m_captain = ENGINE_NEW CaptainAI();
    // The new captain learns the stations already on board.
    if (m_captain)
        for (PlaceableObject* placeable : GetPlaceables())
            if (placeable)
                m_captain->AddComponentAssignment(placeable);
}

void Airship::PostLoad()
{
    BlockGridObject::PostLoad();
    SetVelocity(Vector3(0.0f, 0.0f, 0.0f));
    SetFaction(m_faction.GetFactionId());
    m_lastPosition = GetPosition();
}

void Airship::RegisterProperties()
{
    BlockGridObject::RegisterProperties();
    AddProperty(SerialProperty::ShipWaitingAtDock);
    AddProperty(SerialProperty::ShipAnchored);
    AddProperty(SerialProperty::SingleIslandStampRenderObject);
    AddProperty(SerialProperty::Faction);
    AddProperty(SerialProperty::ShipDockId);
}

void Airship::SerializeProperty(SaveKind saveKind, OutputArchive& archive, SerialProperty property)
{
    switch (property)
    {
    case SerialProperty::ShipWaitingAtDock:
        archive.WriteBool(m_isWaitingAtDock);
        return;
    case SerialProperty::ShipAnchored:
        archive.WriteInt32(m_isAnchored ? 1 : 0);
        return;
    case SerialProperty::SingleIslandStampRenderObject:
        archive.WriteInt8(m_stampRenderObject ? 1 : 0);
        if (m_stampRenderObject)
            m_stampRenderObject->Serialize(archive);
        return;
    case SerialProperty::Faction:
        m_faction.Serialize(archive);
        return;
    case SerialProperty::ShipDockId:
        archive.WriteInt32(m_dockId);
        return;
    default:
        BlockGridObject::SerializeProperty(saveKind, archive, property);
        return;
    }
}

void Airship::UnserializeProperty(InputArchive& archive, SerialProperty property)
{
    switch (property)
    {
    case SerialProperty::ShipWaitingAtDock:
    {
        const bool waiting = archive.ReadBool();
        if (archive.GetStatus() == ArchiveOk)
            m_isWaitingAtDock = waiting;
        return;
    }
    case SerialProperty::ShipAnchored:
    {
        const int32_t anchored = archive.ReadInt32();
        if (archive.GetStatus() == ArchiveOk)
            SetAnchored(anchored == 1);
        return;
    }
    case SerialProperty::SingleIslandStampRenderObject:
        ReadStampRecord(archive);
        return;
    case SerialProperty::Faction:
        // A refused record leaves the faction as it was; what follows it cannot be found.
        if (!m_faction.Unserialize(archive))
            AbandonLoad(archive);
        return;
    case SerialProperty::ShipDockId:
    {
        const int32_t dockId = archive.ReadInt32();
        if (archive.GetStatus() == ArchiveOk)
            m_dockId = dockId;
        return;
    }
    default:
        BlockGridObject::UnserializeProperty(archive, property);
        return;
    }
}

void Airship::ReadStampRecord(InputArchive& archive)
{
    const int8_t hasStamp = archive.ReadInt8();
    if (archive.GetStatus() != ArchiveOk || hasStamp == 0)
        return;
    SingleStampBlockGridRenderObject* stamp = ENGINE_NEW SingleStampBlockGridRenderObject(this);
    if (!stamp)
        return;
    if (!stamp->Unserialize(archive))
    {
        // A cut or refused record: the ship keeps how it was drawn and the rest is not
        // read.
        stamp->RemoveReference();
        AbandonLoad(archive);
        return;
    }
    ReplaceStamp(stamp);
    // The cells come from the archive: the stamp is only drawn.
    m_stampRenderObject->LoadStamp(GetWorld(), GetPosition(), false);
    RecountBlocks();
}

void Airship::ReplaceStamp(SingleStampBlockGridRenderObject* stamp)
{
    delete m_foregroundBatches;
    m_foregroundBatches = nullptr;
    delete m_backgroundBatches;
    m_backgroundBatches = nullptr;
    if (m_stampRenderObject)
        m_stampRenderObject->RemoveReference();
    m_stampRenderObject = stamp;
}
