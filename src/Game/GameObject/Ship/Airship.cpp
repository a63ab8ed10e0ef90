#include "Game/GameObject/Ship/Airship.h"

#include "Box2D/Box2DController.h"
#include "Core/Archive/InputArchive.h"
#include "Core/Archive/OutputArchive.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/AI/CaptainAI.h"
#include "Game/Dock/DockManager.h"
#include "Game/GameObject/Island/Render/BlockGridSceneObject.h"
#include "Game/World/GameWorld.h"
#include "Game/World/ObjectSpawner.h"
#include "Lua/ScriptTableAccessor.h"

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
} // namespace

Airship::Airship(ScriptTableAccessor& table) : BlockGridObject(table)
{
    SetResizable(true);
    SetUpdateGroup(0);
    Resize(table.GetInt("maxBlocksX", 1, true), table.GetInt("maxBlocksY", 1, true));
    ASSERT(GetWidth() > 0 && GetHeight() > 0, L"Dynamic array 2D not initialized");
    BlockInstance empty;
    empty.SetRevealed(true);
    for (int32_t y = 0; y < GetHeight(); ++y)
        for (int32_t x = 0; x < GetWidth(); ++x)
            WriteCellDirectly(IntVector2(x, y), empty);
    UpdateGridExtents();
    CreateBatchObjects();
}

Airship::Airship(const wchar_t* name) : BlockGridObject(name)
{
    SetResizable(true);
    SetUpdateGroup(0);
}

Airship::Airship(const Airship& other)
    : BlockGridObject(other), m_captain(nullptr), m_faction(other.m_faction), m_dockId(other.m_dockId)
{
    if (other.m_foregroundBatches || other.m_backgroundBatches)
        CreateBatchObjects();
}

Airship::~Airship()
{
    delete m_foregroundBatches;
    delete m_backgroundBatches;
    SetObjectSpawner(nullptr);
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
    // Drawn in the right place before the first update as well.
    FollowPosition();
}

void Airship::Update(float dt)
{
    BlockGridObject::Update(dt);
    FollowPosition();
}

void Airship::FollowPosition()
{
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
}

void Airship::ReserveQuadsForCell(BlockInstance cell)
{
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
}

void Airship::DestroyBlock(const IntVector2& coords, bool keepAsDestroyed, bool keepHidden)
{
    BlockGridObject::DestroyBlock(coords, keepAsDestroyed, keepHidden);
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
