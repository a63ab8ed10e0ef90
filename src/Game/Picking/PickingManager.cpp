/*
 * Manages the lifetime of the picking pass and resolves its records to game objects. The manager
 * holds one reference on the task from creation until Shutdown, which is also run before a
 * replacement is made and on destruction. Lookups are static and go by id through the current
 * world, so they need no pass.
 */
#include "Game/Picking/PickingManager.h"

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameManager.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/Picking/PickingRenderTask.h"
#include "Game/States/MainGameState.h"
#include "Game/World/GameWorld.h"
#include "Render/Renderer/Renderer.h"

namespace
{
// The live object of that id in the main game state's world.
GameObject* FindObject(int32_t id)
{
    // An empty record carries -1, so it ends here without a search.
    if (id < 0)
        return nullptr;
    GameManager* manager = GameManager::Find();
    MainGameState* state = manager ? manager->GetMainGameState() : nullptr;
    GameWorld* world = state ? state->GetWorld() : nullptr;
    return world ? world->FindObjectById(id) : nullptr;
}
} // namespace

PickingManager::~PickingManager()
{
    Shutdown();
}

void PickingManager::CreatePickingRenderTask(TransparentSortRenderQueue* queue)
{
    Shutdown();
    m_task = ENGINE_NEW PickingRenderTask(queue);
    if (!m_task)
        return;
    if (Renderer* renderer = Renderer::Find())
        renderer->AddRenderTask(m_task, PickingTaskPriority);
}

void PickingManager::Shutdown()
{
    if (!m_task)
        return;
    // The task leaves the renderer while the manager's reference still keeps it alive.
    if (Renderer* renderer = Renderer::Find())
        renderer->RemoveRenderTask(m_task);
    m_task->RemoveReference();
    // Makes a repeated Shutdown, such as the destructor's, do nothing.
    m_task = nullptr;
}

PickingInfo PickingManager::GetPickingInfo() const
{
    return m_task ? m_task->GetPickingInfo() : PickingInfo();
}

GameObject* PickingManager::GetPickedObject(const PickingInfo& info)
{
    GameObject* object = FindObject(info.objectId);
    // An index of -1 means the object itself was hit. With object 12 and index 3, the result is
    // slot 3 of grid 12.
    if (!object || info.placeableIndex == -1)
        return object;
    if (BlockGridObject* grid = dynamic_cast<BlockGridObject*>(object))
        return grid->GetPlaceableSlots().Get(info.placeableIndex);
    LogError(L"Picking info has a placeable id, but the object isn't a block grid.");
    return object;
}

BlockGridObject* PickingManager::GetPickedBlockGrid(const PickingInfo& info)
{
    return dynamic_cast<BlockGridObject*>(FindObject(info.objectId));
}
