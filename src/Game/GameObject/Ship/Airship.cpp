#include "Game/GameObject/Ship/Airship.h"

#include "Box2D/Box2DController.h"
#include "Core/Archive/InputArchive.h"
#include "Core/Archive/OutputArchive.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/AI/CaptainAI.h"
#include "Game/AI/Pathfinding/PathFindingGrid.h"
#include "Game/AI/EnemyShipAI.h"
#include "Game/Dock/DockManager.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/GameObject/Ship/ConnectedComponentCluster.h"
#include "Game/GameObject/Island/Render/BlockGridSceneObject.h"
#include "Game/GameObject/Island/Render/SingleStampBlockGridRenderObject.h"
#include "Game/World/GameView.h"
#include "Game/World/GameWorld.h"
#include "Game/World/ObjectSpawner.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/RenderQueue.h"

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
}

void Airship::Update(float dt)
{
    BlockGridObject::Update(dt);
    if (m_pathGridDirty)
    {
        m_pathGridDirty = false;
        if (m_pathFindingGrid)
            m_pathFindingGrid->Rebuild();
    }
    GameWorld* world = GetWorld();
    if (!world || !world->IsPaused())
    {
        if (m_enemyShipAI)
            m_enemyShipAI->Update(dt);
        if (m_cluster)
            m_cluster->Update(dt);
    }
    FollowPosition();
}

// ---------------------------------------------------------------------------------------
// The power and flight network

uint16_t Airship::AddPlaceable(PlaceableObject* placeable, int32_t index)
{
    if (m_cluster && placeable)
        m_cluster->AddPlaceable(placeable);
    const uint16_t slot = BlockGridObject::AddPlaceable(placeable, index);
    if (slot == NoPlaceableSlot && m_cluster && placeable && placeable->GetCluster() == m_cluster)
        m_cluster->RemovePlaceable(placeable);
    return slot;
}

void Airship::RemovePlaceable(PlaceableObject* placeable)
{
    BlockGridObject::RemovePlaceable(placeable);
    if (m_cluster && placeable && placeable->GetCluster() == m_cluster)
        m_cluster->RemovePlaceable(placeable);
}

void Airship::Uninitialize()
{
    if (m_cluster)
        m_cluster->Clear();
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
    GameWorld* world = GetWorld();
    // Nothing keeps an empty hull alive. The world may delete the ship at once (while it
    // destroys objects itself): nothing may follow this call.
    if (world && !IsDestroyed() && IsEmpty())
        world->DestroyObject(this);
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

void Airship::RegisterProperties()
{
    BlockGridObject::RegisterProperties();
    AddProperty(SerialProperty::ShipAnchored);
}

void Airship::SerializeProperty(bool fullSave, OutputArchive& archive, SerialProperty property)
{
    if (property != SerialProperty::ShipAnchored)
    {
        BlockGridObject::SerializeProperty(fullSave, archive, property);
        return;
    }
    archive.WriteInt32(m_isAnchored ? 1 : 0);
}

void Airship::UnserializeProperty(InputArchive& archive, SerialProperty property)
{
    if (property != SerialProperty::ShipAnchored)
    {
        BlockGridObject::UnserializeProperty(archive, property);
        return;
    }
    const int32_t anchored = archive.ReadInt32();
    if (archive.GetStatus() == ArchiveOk)
        SetAnchored(anchored != 0);
}
