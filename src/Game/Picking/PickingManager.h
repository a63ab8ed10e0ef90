#pragma once
// What lies under the mouse cursor. The manager owns the picking pass (a render task that
// draws the scene's pickable objects under the cursor one by one and keeps the first that
// shows) and turns the pass's record into the game object or placeable it names:
//
//   const PickingInfo& info = manager->GetPickingRenderTask()->GetPickingInfo();
//   if (GameObject* object = PickingManager::GetPickedObject(info)) ...
//
// The main game state creates the pass when it is built; the program's shutdown removes
// it from the renderer before the game manager goes.

#include "Core/Singleton/Singleton.h"
#include "Game/GameObject/PickingInfo.h"

#include <cstdint>

class BlockGridObject;
class GameObject;
class PickingRenderTask;
class TransparentSortRenderQueue;

class PickingManager : public Singleton<PickingManager>
{
public:
    // The renderer's place for the picking pass: after the scene, before the pages.
    static constexpr int32_t PickingTaskPriority = 5;

    PickingManager() {}
    // Releases a pass that the shutdown has not released.
    ~PickingManager() override;

    // Creates the pass over the queue (the pass takes a reference on it) and adds it to the
    // renderer. A pass made before is removed and released first.
    void CreatePickingRenderTask(TransparentSortRenderQueue* queue);
    // Removes the pass from the renderer and releases it; nothing without one.
    void Shutdown();

    // Null before CreatePickingRenderTask and after Shutdown.
    PickingRenderTask* GetPickingRenderTask() const { return m_task; }
    // The record of the last drawn frame; all -1 without a pass.
    PickingInfo GetPickingInfo() const;

    // The object the record names in the main game state's world, or the placeable when it
    // names one of a grid's placeables; null for an empty record, a missing or destroyed
    // object, or a placeable index out of range.
    static GameObject* GetPickedObject(const PickingInfo& info);
    // The block grid the record names (its placeable index and cell are not looked at);
    // null when the object is missing or is not a grid.
    static BlockGridObject* GetPickedBlockGrid(const PickingInfo& info);

private:
    PickingManager(const PickingManager&) = delete;
    PickingManager& operator=(const PickingManager&) = delete;

    PickingRenderTask* m_task = nullptr;
};
