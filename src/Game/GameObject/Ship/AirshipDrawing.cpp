/*
 * Draws a ship through a stamp render object or through separate background and foreground quad
 * batches, the stamp taking precedence when it exists. Once the draw objects are created,
 * Initialize fills the batches or loads the stamp, FollowPosition keeps them at the ship's place,
 * and AddToRenderQueue submits them. The reserve methods size quad storage from the block counts
 * the ship keeps, so those counts must be current before they run. The batches are owned outright
 * and deleted, while the stamp is held by one reference and released.
 */
#include "Game/GameObject/Ship/AirshipDrawing.h"

#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Island/Render/BlockGridSceneObject.h"
#include "Game/GameObject/Island/Render/SingleStampBlockGridRenderObject.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/World/GameView.h"
#include "Render/RenderQueue.h"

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

AirshipDrawing::~AirshipDrawing()
{
    DeleteDrawObjects();
}

// Each pointer is nulled after its release, so the call can be repeated, and the methods that test
// the pointers then find nothing to draw.
void AirshipDrawing::DeleteDrawObjects()
{
    delete m_foregroundBatches;
    m_foregroundBatches = nullptr;
    delete m_backgroundBatches;
    m_backgroundBatches = nullptr;
    if (m_stampRenderObject)
        m_stampRenderObject->RemoveReference();
    m_stampRenderObject = nullptr;
}

void AirshipDrawing::AddToRenderQueue(const Frustum& frustum, RenderQueue* queue)
{
    // A ship with a stamp returns before its batches, so its blocks are not queued twice.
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

void AirshipDrawing::Initialize(GameWorld* world, const Vector3* position)
{
    // Once: a ship initialised again keeps the batches it has.
    if (m_foregroundBatches && m_foregroundBatches->GetBatches().empty())
        m_foregroundBatches->AddTypeBatches(FirstDrawnForeground, LastDrawnForeground, Airship::InitialQuadCapacity);
    if (m_backgroundBatches && m_backgroundBatches->GetBatches().empty())
        m_backgroundBatches->AddTypeBatches(FirstDrawnBackground, LastDrawnBackground, Airship::InitialQuadCapacity);
    // A ship built from its file is stamped whole; one read back keeps its cells.
    if (m_stampRenderObject && !m_stampRenderObject->GetStamp())
    {
        // The true flag stamps the blocks into the ship, which is why they are counted again
        // afterwards; ReadStampRecord passes false because its cells come from the archive.
        m_stampRenderObject->LoadStamp(world, position ? *position : m_ship.GetPosition(), true);
        m_ship.RecountBlocks();
    }
    // Drawn in the right place before the first update as well.
    FollowPosition();
}

// Block types are added later by Initialize. Both pointers are overwritten without a delete, so
// they must be null on entry.
void AirshipDrawing::CreateBatchObjects()
{
    m_foregroundBatches = ENGINE_NEW BlockBatches(Airship::ForegroundQuadOffset, &m_ship, Airship::ForegroundQuadSize,
                                                  ForegroundBatch, nullptr, 0.0f);
    m_backgroundBatches = ENGINE_NEW BlockBatches(Airship::BackgroundQuadOffset, &m_ship, Airship::BackgroundQuadSize,
                                                  BackgroundBatch, nullptr, BackgroundBlockDepth);
}

// The stamp may still be unloaded after this; Initialize loads it when GetStamp answers null.
void AirshipDrawing::CreateStampRenderObject(ScriptTableAccessor& table)
{
    m_stampRenderObject = ENGINE_NEW SingleStampBlockGridRenderObject(table, &m_ship);
}

void AirshipDrawing::FollowPosition()
{
    if (m_stampRenderObject)
        m_stampRenderObject->Update();
    const Vector3 position = m_ship.GetPosition();
    if (m_foregroundBatches)
        m_foregroundBatches->SetOffset(position);
    if (m_backgroundBatches)
        m_backgroundBatches->SetOffset(position);
}

void AirshipDrawing::ReserveStampQuads(uint8_t blockType, int32_t count)
{
    if (m_stampRenderObject)
        m_stampRenderObject->ReserveBlockQuads(count, blockType);
}

// Makes room for the types of one cell. Each reservation passes the ship's total for the type, not
// an increment, so the ship's counts must already include the cell.
void AirshipDrawing::ReserveQuadsForCell(BlockInstance cell)
{
    if (m_stampRenderObject)
    {
        // The stamp's scene objects hold the ship's blocks by the same census.
        const uint8_t background = cell.GetBackgroundType();
        if (background >= FirstDrawnBackground && background <= LastDrawnBackground)
            ReserveStampQuads(background, m_ship.GetBackgroundCount(background));
        const uint8_t foreground = cell.GetForegroundType();
        // Island types go to the stamp alone: foreground 70 is reserved here but not in the
        // batches below, 40 qualifies for both, and 63 or 64 for neither.
        if ((foreground >= FirstDrawnForeground && foreground <= LastDrawnForeground) ||
            (foreground >= FirstStampIsland && foreground <= LastStampIsland))
            ReserveStampQuads(foreground, m_ship.GetForegroundCount(foreground));
    }
    if (m_backgroundBatches)
    {
        // A crater hole is reserved under its own type in addition to the cell's background type,
        // so one cell can lead to two reservations here.
        if (cell.IsCraterHole())
            m_backgroundBatches->ReserveBlockQuads(BackgroundBrokenBlockType, m_ship.GetBackgroundCount(BackgroundBrokenBlockType));
        const uint8_t background = cell.GetBackgroundType();
        if (background >= FirstDrawnBackground && background <= LastDrawnBackground)
            m_backgroundBatches->ReserveBlockQuads(background, m_ship.GetBackgroundCount(background));
    }
    const uint8_t foreground = cell.GetForegroundType();
    if (m_foregroundBatches && foreground >= FirstDrawnForeground && foreground <= LastDrawnForeground)
        m_foregroundBatches->ReserveBlockQuads(foreground, m_ship.GetForegroundCount(foreground));
}

// Takes over the caller's reference to the stamp, so the caller must not release it afterwards.
// The batches go too, leaving the stamp to draw the ship.
void AirshipDrawing::ReplaceStamp(SingleStampBlockGridRenderObject* stamp)
{
    delete m_foregroundBatches;
    m_foregroundBatches = nullptr;
    delete m_backgroundBatches;
    m_backgroundBatches = nullptr;
    if (m_stampRenderObject)
        m_stampRenderObject->RemoveReference();
    m_stampRenderObject = stamp;
}

// Does for the whole ship what ReserveQuadsForCell does for one cell, passing the total of each
// type in the ranges; for use after the counts changed in bulk.
void AirshipDrawing::ReserveCensusQuads()
{
    if (m_backgroundBatches)
        for (int32_t type = 0; type <= LastDrawnBackground; ++type)
            m_backgroundBatches->ReserveBlockQuads(static_cast<uint8_t>(type),
                                                   m_ship.GetBackgroundCount(static_cast<uint8_t>(type)));
    // Starts one below the first drawn type, so types 18 to 62 are passed, while
    // ReserveQuadsForCell begins at 19.
    if (m_foregroundBatches)
        for (int32_t type = FirstDrawnForeground - 1; type <= LastDrawnForeground; ++type)
            m_foregroundBatches->ReserveBlockQuads(static_cast<uint8_t>(type),
                                                   m_ship.GetForegroundCount(static_cast<uint8_t>(type)));
    if (!m_stampRenderObject)
        return;
    // Background and foreground types share the stamp's reservation call; each scene
    // object only grows the batches it has.
    for (int32_t type = 0; type <= LastDrawnBackground; ++type)
        ReserveStampQuads(static_cast<uint8_t>(type), m_ship.GetBackgroundCount(static_cast<uint8_t>(type)));
    for (int32_t type = FirstDrawnForeground - 1; type <= LastDrawnForeground; ++type)
        ReserveStampQuads(static_cast<uint8_t>(type), m_ship.GetForegroundCount(static_cast<uint8_t>(type)));
    for (int32_t type = FirstStampIsland; type <= LastStampIsland; ++type)
        ReserveStampQuads(static_cast<uint8_t>(type), m_ship.GetForegroundCount(static_cast<uint8_t>(type)));
}
