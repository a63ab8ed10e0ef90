/*
 * Runs a flying block grid by letting the grid act first and then bringing the ship's own helpers
 * into line. Cell changes mark the path-finding grid as dirty, and the next update rebuilds it
 * once. While the world runs, an update applies the wind, drives the enemy AI, the network and the
 * captain, prunes girders, exchanges gas and moves the drawing. The loss of the last cell leads to
 * DestroyIfEmpty, which asks the world at once or leaves a mark for the next update. The ship's
 * faction decides whether it has a captain, the pilot's faction whether an enemy AI takes over.
 */
#include "Game/GameObject/Ship/Airship.h"

#include "Box2D/Box2DController.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/AI/Ships/CaptainAI.h"
#include "Game/AI/Pathfinding/PathFindingGrid.h"
#include "Game/AI/Ships/EnemyShipAI.h"
#include "Game/Controllers/ShipController.h"
#include "Game/Dock/DockManager.h"
#include "Game/Events/GameplayEventChannel.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/GameObject/Ship/ConnectedComponentCluster.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/World/GameView.h"
#include "Game/World/GameWorld.h"
#include "Game/World/ObjectSpawner.h"
#include "Lua/ScriptTableAccessor.h"


const Vector2 Airship::ForegroundQuadSize(4.61f, 2.7f);
const Vector2 Airship::ForegroundQuadOffset(-2.65f, 0.55f);
const Vector2 Airship::BackgroundQuadSize(1.5f, 1.46f);
const Vector2 Airship::BackgroundQuadOffset(-4.0f, 1.0f);

Airship::Airship(ScriptTableAccessor& table) : BlockGridObject(table)
{
    SetResizable(true);
    SetUpdateGroup(0);
    // Made before Resize, which returns early without it and would not report the new size to it.
    m_pathFindingGrid = ENGINE_NEW PathFindingGrid(this);
    Resize(table.GetInt("maxBlocksX", 1, true), table.GetInt("maxBlocksY", 1, true));
    m_corpse = table.GetBool("isCorpse", false, false);
    ASSERT(GetWidth() > 0 && GetHeight() > 0, L"Dynamic array 2D not initialized");
    BlockInstance empty;
    empty.SetRevealed(true);
    // With maxBlocksX 3 and maxBlocksY 2 this writes six empty cells, row by row.
    for (int32_t y = 0; y < GetHeight(); ++y)
        for (int32_t x = 0; x < GetWidth(); ++x)
            WriteCellDirectly(IntVector2(x, y), empty);
    UpdateGridExtents();
    ScriptTableAccessor stamp;
    // Either the stamp or the batches are created, not both; UsesRevealing later answers by
    // whether the stamp object exists.
    if (table.GetTable("islandStamp", stamp))
        m_drawing.CreateStampRenderObject(stamp);
    else
        m_drawing.CreateBatchObjects();
    m_cluster = ENGINE_NEW ConnectedComponentCluster(table, this);
}

Airship::Airship(const wchar_t* name) : BlockGridObject(name)
{
    SetResizable(true);
    SetUpdateGroup(0);
    m_pathFindingGrid = ENGINE_NEW PathFindingGrid(this);
    m_cluster = ENGINE_NEW ConnectedComponentCluster(this);
}

// Riders, spawner, captain and enemy AI are not taken over. The destructor deletes the two AIs and
// releases the spawner, so sharing the pointers would end them twice. The path-finding grid and
// the network are made anew because each works on the ship it was given.
Airship::Airship(const Airship& other)
    : BlockGridObject(other), m_captain(nullptr), m_faction(other.m_faction), m_dockId(other.m_dockId),
      m_corpse(other.m_corpse)
{
    if (other.m_drawing.GetForegroundBatches() || other.m_drawing.GetBackgroundBatches())
        m_drawing.CreateBatchObjects();
    m_pathFindingGrid = ENGINE_NEW PathFindingGrid(this);
    if (other.m_cluster)
        m_cluster = ENGINE_NEW ConnectedComponentCluster(*other.m_cluster, this);
    // The gas carried by the original is not copied; the arrays only get the size of the copied
    // grid.
    FitCellArrays();
}

Airship::~Airship()
{
    m_drawing.DeleteDrawObjects();
    delete m_pathFindingGrid;
    SetObjectSpawner(nullptr);
    delete m_enemyShipAI;
    m_enemyShipAI = nullptr;
    delete m_captain;
    m_captain = nullptr;
    // The placeables outlive this part of the ship: none may keep a link to the network.
    for (PlaceableObject* placeable : GetPlaceableSlots().GetSlots())
        if (placeable && placeable->GetCluster() == m_cluster)
            placeable->SetCluster(nullptr);
    // Deleted after the loop, which needs the pointer to tell this network's placeables from those
    // linked to another one.
    delete m_cluster;
    m_cluster = nullptr;
}

void Airship::AddToRenderQueue(const Frustum& frustum, RenderQueue* queue)
{
    BlockGridObject::AddToRenderQueue(frustum, queue);
    m_drawing.AddToRenderQueue(frustum, queue);
}

void Airship::Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation)
{
    BlockGridObject::Initialize(id, world, position, rotation);
    RecountBlocks();
    m_drawing.Initialize(world, position);
    m_lastPosition = GetPosition();
    if (!world)
        return;
    m_spawnTime = world->GetWorldTime();
    // Raised last, so that listeners find the ship with its batches, position and spawn time set.
    // Without a world there is neither a time nor an event.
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
    m_dockWait.Update(dt);
    // Done ahead of the pause test, so cells changed while the world is paused reach the
    // path-finding grid too. Ten changes between two updates cost one rebuild.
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
        m_drawing.FollowPosition();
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
    m_drawing.FollowPosition();
    // Written last: until here the field holds the place where the previous unpaused update ended.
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
    // The negated comparison also turns away a NaN, which a plain test for zero or less would let
    // through.
    if (!(force > 0.0f))
        return;
    const Vector3 wind = descriptor.GetWindVelocity();
    const float speed = wind.Length();
    if (!(speed > 0.0f))
        return;
    // The speed was tested above, so this never divides by zero. A wind of (3, 4, 0) has speed 5
    // and direction (0.6, 0.8, 0); a ship moving at (5, 0, 0) makes 3 along it and is still
    // pushed.
    const Vector3 direction = wind / speed;
    // A ship already as fast as the wind along it is not pushed further.
    if (speed <= Vector3::Dot(GetVelocity(), direction))
        return;
    // Scaling by the mass gives light and heavy ships the same change of speed: a force of 0.5 on
    // a mass of 200 is an impulse of 100, which adds 0.5.
    controller->ApplyLinearImpulse(direction * (controller->GetMass() * force), GetPosition());
}

bool Airship::DestroyIfEmpty()
{
    GameWorld* world = GetWorld();
    if (!world || IsDestroyed() || !IsEmpty())
    {
        // Withdraws an earlier mark as well: a ship found empty during a deletion pass that has
        // gained a cell since then lives on.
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
    // Weight 100 and lift 80 leave 20 for the engines, so the vertical force must exceed 20. With
    // lift 150 the difference is held at 0, and spare lift does not replace the thrust: some
    // vertical force is still required.
    const float unsupported = std::max(m_cluster->GetWeight() - m_cluster->GetLift(), 0.0f);
    return m_cluster->GetHorizontalAvailableForce() > 0.0f && m_cluster->GetVerticalAvailableForce() > unsupported;
}

bool Airship::IsInView() const
{
    const AABB& box = GetWorldBounds();
    // A box whose minimum lies beyond its maximum, or that holds a NaN, gives no usable sphere;
    // the ship then counts as visible.
    if (!(box.min.x <= box.max.x) || !(box.min.y <= box.max.y))
        return true;
    return GameView::IsSphereInView(box.GetCentre(), box.GetSize().Length());
}

// ---------------------------------------------------------------------------------------
// The per-cell arrays of the gas exchange and the connectivity walks

void Airship::FitCellArrays()
{
    const int32_t width = GetWidth();
    const int32_t height = GetHeight();
    if (width <= 0 || height <= 0)
        return;
    // Resized only when the size differs, because resizing loses the contents: repeated calls on
    // an unchanged grid keep the carried gas.
    if (!m_cellGas.IsInitialized() || m_cellGas.GetWidth() != width || m_cellGas.GetHeight() != height)
        m_cellGas.Resize(width, height);
    if (!m_outsideMask.IsInitialized() || m_outsideMask.GetWidth() != width || m_outsideMask.GetHeight() != height)
        m_outsideMask.Resize(width, height);
}

// ---------------------------------------------------------------------------------------
// The power and flight network

uint16_t Airship::AddPlaceable(PlaceableObject* placeable, int32_t index)
{
    if (m_cluster && placeable)
        m_cluster->AddPlaceable(placeable);
    const uint16_t slot = BlockGridObject::AddPlaceable(placeable, index);
    // Once it has its slot: the captain's link names the placeable by it.
    if (m_captain && placeable && slot != NoPlaceableSlot)
        m_captain->AddComponentAssignment(placeable);
    // The test of the link skips a placeable that the network did not take in the first place.
    if (slot == NoPlaceableSlot && m_cluster && placeable && placeable->GetCluster() == m_cluster)
        m_cluster->RemovePlaceable(placeable);
    return slot;
}

void Airship::RemovePlaceable(PlaceableObject* placeable)
{
    // Runs before the grid frees the slot, since the captain's link names the placeable by it.
    if (m_captain && placeable)
        m_captain->RemoveAssignment(placeable);
    m_crew.ReleaseAt(placeable);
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
    m_crew.UnassignAll();
    BlockGridObject::Uninitialize();
}

void Airship::UpdatePilotAI(Character* pilot)
{
    if (!pilot || !m_cluster)
        return;
    // The pilot's own faction counts here, not the ship's. Any other pilot leaves an existing
    // enemy AI as it is; DeleteEnemyShipAI removes that.
    if (pilot->GetFaction().GetRelation(static_cast<int32_t>(FactionType::Player)) != RelationHostile)
        return;
    m_cluster->SetAIControlled(true);
    delete m_enemyShipAI;
    m_enemyShipAI = ENGINE_NEW EnemyShipAI(this, 3.0f, 6.0f);
}

void Airship::EndTransition(int32_t transitionKind)
{
    BlockGridObject::EndTransition(transitionKind);
    HoldWhereItIs();
    // The new area's listeners forgot everything of the area left: they hear of it again.
    GameWorld* world = GetWorld();
    if (!world)
        return;
    GameplayEvent arrived(GameplayEventType::ShipArrived, this);
    arrived.world = world;
    // The arrival time goes only into the event; m_spawnTime, and the danger value taken from it,
    // stay as they were.
    arrived.amount = world->GetWorldTime();
    GameplayEventChannel::RaiseInGame(arrived);
}

void Airship::HoldWhereItIs()
{
    if (ShipController* controller = m_cluster ? m_cluster->GetShipController() : nullptr)
        controller->OnOwnerPutDown();
}

void Airship::DeleteEnemyShipAI()
{
    delete m_enemyShipAI;
    // Update tests this pointer and the destructor deletes it, so it must not be left dangling.
    m_enemyShipAI = nullptr;
}

void Airship::SetBlockInstance(const IntVector2& coords, BlockInstance cell, bool updateMass)
{
    BlockGridObject::SetBlockInstance(coords, cell, updateMass);
    // The grid may have refused the types: the stored value counts.
    if (IsValidCellCoords(coords))
        m_drawing.ReserveQuadsForCell(GetBlockInstanceOrEmpty(coords));
    // Set even when the grid refused the write, which then costs one extra rebuild.
    m_pathGridDirty = true;
}

void Airship::RecountBlocks()
{
    BlockGridObject::RecountBlocks();
    m_drawing.ReserveCensusQuads();
}

void Airship::Resize(int32_t width, int32_t height)
{
    BlockGridObject::Resize(width, height);
    if (!m_pathFindingGrid)
        return;
    m_pathFindingGrid->OnGridResized();
    m_pathGridDirty = true;
}

IntVector2 Airship::ExpandToInclude(const IntVector2& min, const IntVector2& max)
{
    // The gas, the marks and the cells must grow by the same two corners, or one coordinate would
    // mean different cells in each.
    const IntVector2 shift = BlockGridObject::ExpandToInclude(min, max);
    // The carried gas and the outside marks grow with the cells, so the gas stays in the
    // cells that held it; new cells start empty.
    if (m_cellGas.IsInitialized())
        m_cellGas.Expand(min, max);
    if (m_outsideMask.IsInitialized())
        m_outsideMask.Expand(min, max);
    if (m_pathFindingGrid)
        m_pathFindingGrid->OnGridResized();
    m_pathGridDirty = true;
    return shift;
}

void Airship::DestroyBlock(const IntVector2& coords, bool keepAsDestroyed, bool keepHidden)
{
    BlockGridObject::DestroyBlock(coords, keepAsDestroyed, keepHidden);
    // Callers must expect the ship to be gone or marked for destruction on return, if this was its
    // last cell.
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
    // Box2D treats a static body as having no mass, so the ship's mass is set again once the body
    // is dynamic.
    UpdateBodyMass(false);
}

void Airship::SetObjectSpawner(ObjectSpawner* spawner)
{
    ObjectSpawner::Reassign(m_objectSpawner, spawner);
}

void Airship::ForgetObject(GameObject* object)
{
    // Drops only the captain's link; crew and network links of a placeable are undone in
    // RemovePlaceable.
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
    // Runs even when the faction stays the same, so each call discards the captain and whatever it
    // had assigned.
    delete m_captain;
    m_captain = nullptr;
    m_faction.SetFactionId(faction);
    // Must come before GetRelation below: relations left from the previous side could otherwise
    // decide whether a captain is made.
    m_faction.ClearRelations();
    m_crew.ApplyShipFaction();
    if (m_faction.GetRelation(static_cast<int32_t>(FactionType::Player)) == RelationHostile)
        // The new captain learns the stations already on board.
        m_captain = ENGINE_NEW CaptainAI(this);
}

void Airship::PostLoad()
{
    BlockGridObject::PostLoad();
    SetVelocity(Vector3(0.0f, 0.0f, 0.0f));
    SetFaction(m_faction.GetFactionId());
    // Taken again because the value from Initialize may be older than the loaded position.
    m_lastPosition = GetPosition();
}

void Airship::RegisterProperties()
{
    // The order of registration is the order in the record, so the grid's data precedes the
    // ship's.
    BlockGridObject::RegisterProperties();
    m_archive.RegisterProperties();
}

void Airship::SerializeProperty(SaveKind saveKind, OutputArchive& archive, SerialProperty property)
{
    // A false result means the tag belongs to the grid. The helper must have written nothing by
    // then, or the grid's data would follow stray bytes.
    if (!m_archive.SerializeProperty(archive, property))
        BlockGridObject::SerializeProperty(saveKind, archive, property);
}

void Airship::UnserializeProperty(InputArchive& archive, SerialProperty property)
{
    // The same holds for reading: no byte may be consumed before the tag is passed on. A tag
    // unknown to every class ends at SerializeObject, and reading of the record stops there.
    if (!m_archive.UnserializeProperty(archive, property))
        BlockGridObject::UnserializeProperty(archive, property);
}
