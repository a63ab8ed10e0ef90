#include "Game/Picking/PickingRenderTask.h"

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Engine/Input/InputEvent.h"
#include "Engine/Window/Window.h"
#include "Game/GameManager.h"
#include "Game/GameObject/Pickups/PickupObject.h"
#include "Game/Input/GameInput.h"
#include "Game/States/MainGameState.h"
#include "Game/World/GameWorld.h"
#include "Render/Material/GraphicsMaterial.h"
#include "Render/OcclusionQuery.h"
#include "Render/OrthoCamera.h"
#include "Render/RenderObject.h"
#include "Render/RenderQueue.h"
#include "Render/RenderState.h"
#include "Render/RenderTarget/BackBufferRenderTarget.h"
#include "Render/Renderer/Renderer.h"
#include "Render/SceneRenderTask.h"

#include <cstddef>

namespace
{
using Entry = TransparentSortRenderQueue::Entry;

// Pickups hand their quads a record of their own, read here as a picking record.
static_assert(sizeof(PickupRenderObjectData) == sizeof(PickingInfo) &&
                  offsetof(PickupRenderObjectData, id) == offsetof(PickingInfo, objectId) &&
                  offsetof(PickupRenderObjectData, part) == offsetof(PickingInfo, placeableIndex) &&
                  offsetof(PickupRenderObjectData, first) == offsetof(PickingInfo, cellX) &&
                  offsetof(PickupRenderObjectData, second) == offsetof(PickingInfo, cellY),
              "a pickup's record must read as a picking record");

// The candidates hold a reference each, so that a queue cleared in the meantime cannot
// leave them pointing at freed objects.
void Release(Vector<Entry>& entries)
{
    for (const Entry& entry : entries)
        entry.object->RemoveReference();
    entries.clear();
}

// The pickable entries whose bounds contain the point, in queue order.
void Collect(const Vector<Entry>& from, const Vector3& point, Vector<Entry>& to)
{
    for (const Entry& entry : from)
    {
        RenderObject* object = entry.object;
        if (!object || !object->GetRenderObjectData() || !object->GetBoundingBox().Contains(point))
            continue;
        object->AddReference();
        to.push_back(entry);
    }
}

// The main game state when it has a world, a player at the front of the world's
// characters and a camera; null otherwise.
MainGameState* PlayingState()
{
    GameManager* manager = GameManager::Find();
    MainGameState* state = manager ? manager->GetMainGameState() : nullptr;
    GameWorld* world = state ? state->GetWorld() : nullptr;
    if (!world || world->GetPlayers().empty() || !world->GetPlayers()[0] || !state->GetCamera())
        return nullptr;
    return state;
}

// The cursor in normalised screen coordinates (-1..1, y up); the centre of the screen
// while the cursor action is not active.
Vector2 CursorPosition()
{
    Vector2 cursor(0.0f, 0.0f);
    GameManager* manager = GameManager::Find();
    GameInput* input = manager ? manager->GetGameInput() : nullptr;
    if (InputEvent* event = input ? input->FindActiveEvent(GameAction_CursorPosition) : nullptr)
        event->GetVectorValue(cursor);
    return cursor;
}
} // namespace

PickingRenderTask::PickingRenderTask(TransparentSortRenderQueue* queue) : RenderTask(false), m_queue(queue)
{
    if (m_queue)
        m_queue->AddReference();
    m_target = ENGINE_NEW BackBufferRenderTarget(RegionSize, RegionSize);
    m_camera = ENGINE_NEW OrthoCamera(static_cast<float>(RegionSize), static_cast<float>(RegionSize));
    ReserveQueries(1);
}

PickingRenderTask::~PickingRenderTask()
{
    for (OcclusionQuery* query : m_queries)
        delete query;
    m_queries.clear();
    Release(m_blendedCandidates);
    Release(m_opaqueCandidates);
    if (m_queue)
        m_queue->RemoveReference();
    m_queue = nullptr;
    if (m_target)
        m_target->RemoveReference();
    m_target = nullptr;
    // The renderer must not keep drawing through the camera that goes now.
    Renderer* renderer = Renderer::Find();
    if (renderer && m_camera && renderer->GetCurrentCamera() == m_camera)
        renderer->SetCurrentCamera(nullptr);
    delete m_camera;
    m_camera = nullptr;
}

void PickingRenderTask::BuildQueue()
{
    m_pickingInfo.Clear();
    Release(m_blendedCandidates);
    Release(m_opaqueCandidates);

    MainGameState* state = PlayingState();
    if (!state || !m_queue || !m_camera || !m_target)
        return;
    OrthoCamera* mainCamera = state->GetCamera();

    const Vector2 cursor = CursorPosition();
    Vector3 point = mainCamera->ScreenToWorld(cursor.x, cursor.y);
    point.z = 0.0f;

    // The region shows the world at the main camera's scale, so that what is drawn into it
    // lines up with the pixels the scene left there.
    m_camera->SetScale(mainCamera->GetScale());
    Matrix44 transform;
    transform.m[12] = point.x;
    transform.m[13] = point.y;
    transform.m[14] = 0.0f;
    m_camera->SetTransform(transform);

    // The region starts one pixel below and to the left of the cursor's pixel.
    Renderer* renderer = Renderer::Find();
    Window* window = renderer ? renderer->GetWindow() : nullptr;
    m_backBufferWidth = window ? window->GetWidth() : static_cast<int32_t>(mainCamera->GetWindowWidth());
    m_backBufferHeight = window ? window->GetHeight() : static_cast<int32_t>(mainCamera->GetWindowHeight());
    const int32_t halfWidth = m_backBufferWidth / 2;
    const int32_t halfHeight = m_backBufferHeight / 2;
    m_regionX = static_cast<int32_t>(static_cast<float>(halfWidth) * cursor.x) + halfWidth - 1;
    m_regionY = static_cast<int32_t>(static_cast<float>(halfHeight) * cursor.y) + halfHeight - 1;

    Collect(m_queue->GetOpaqueEntries(), point, m_opaqueCandidates);
    Collect(m_queue->GetBlendedEntries(), point, m_blendedCandidates);
}

bool PickingRenderTask::ReserveQueries(size_t count)
{
    while (m_queries.size() < count)
    {
        OcclusionQuery* query = ENGINE_NEW OcclusionQuery();
        if (!query)
            return false;
        if (!query->IsValid())
        {
            delete query;
            return false;
        }
        m_queries.push_back(query);
    }
    return true;
}

void PickingRenderTask::Render()
{
    Renderer* renderer = Renderer::Find();
    const size_t candidates = m_blendedCandidates.size() + m_opaqueCandidates.size();
    if (!renderer || !m_target || candidates == 0 || !ReserveQueries(2 * candidates))
        return;

    RenderState::SetDepthTest(true);
    RenderState::SetColorMask(false, false, false, false);
    RenderState::SetDepthWrites(false);
    RenderState::SetDepthFunction(DepthFunction::Less);
    renderer->SetCurrentCamera(m_camera);
    m_target->SetPosition(m_regionX, m_regionY);
    m_target->Resize(RegionSize, RegionSize);
    m_target->Bind();

    // First in front of the scene's depth, then anywhere in the region; blended objects
    // before opaque ones each time. A lone candidate is drawn for both passes at once, so
    // that no frame waits more often than it has candidates.
    m_drawn.clear();
    Draw(m_blendedCandidates);
    Draw(m_opaqueCandidates);
    const bool together = candidates == 1;
    if (together)
    {
        RenderState::SetDepthTest(false);
        Draw(m_blendedCandidates);
        Draw(m_opaqueCandidates);
    }
    if (!KeepFirstHit(0) && !together)
    {
        const size_t secondPass = m_drawn.size();
        RenderState::SetDepthTest(false);
        Draw(m_blendedCandidates);
        Draw(m_opaqueCandidates);
        KeepFirstHit(secondPass);
    }

    m_target->Unbind();
    // The passes after this one that draw without a target of their own (the physics
    // view) draw into the whole back buffer again.
    m_target->SetPosition(0, 0);
    m_target->Resize(m_backBufferWidth, m_backBufferHeight);
    m_target->Bind();
    RenderState::SetDepthTest(true);
    RenderState::SetDepthWrites(true);
    RenderState::SetColorMask(true, true, true, true);
}

void PickingRenderTask::Draw(const Vector<Entry>& entries)
{
    Renderer* renderer = Renderer::Find();
    for (size_t i = entries.size(); i-- > 0;)
    {
        RenderObject* object = entries[i].object;
        OcclusionQuery* query = m_queries[m_drawn.size()];
        query->Begin();
        if (renderer)
            renderer->GetCurrentWorldMatrix() = object->GetWorldMatrix();
        if (entries[i].material)
            RenderQueue::RenderWithEffects(object, *entries[i].material, true);
        else
            object->Render(nullptr);
        query->End();
        m_drawn.push_back(object);
        ++m_queriesDrawn;
    }
}

bool PickingRenderTask::KeepFirstHit(size_t first)
{
    for (size_t i = first; i < m_drawn.size(); ++i)
    {
        if (!m_queries[i]->IsResultAvailable())
            ++m_queryWaits;
        if (m_queries[i]->GetSampleCount() == 0)
            continue;
        const PickingInfo* info = static_cast<const PickingInfo*>(m_drawn[i]->GetRenderObjectData());
        ASSERT(info != nullptr, L"Objects without picking data shouldn't be rendered by this task.");
        if (info)
            m_pickingInfo = *info;
        return true;
    }
    return false;
}
