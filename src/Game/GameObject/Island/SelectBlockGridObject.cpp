/*
 * Moves a cursor-following grid's scene objects and attached object along with it, each frame and
 * at each edit. SetBlockInstance reserves quads in the scene objects as cells are placed, and
 * AddToRenderQueue shifts them to the grid's position just before queuing. The attached object is
 * positioned in Update, and Uninitialize ends its life before the grid's own. The scene objects
 * outlast Uninitialize and go only with the destructor or a replacement.
 */
#include "Game/GameObject/Island/SelectBlockGridObject.h"

#include "Game/GameObject/Island/Render/BlockGridSceneObject.h"
#include "Game/World/GameWorld.h"

SelectBlockGridObject::~SelectBlockGridObject()
{
    delete m_foregroundSceneObject;
    delete m_backgroundSceneObject;
    delete m_attachedObject;
}

void SelectBlockGridObject::AddToRenderQueue(const Frustum& frustum, RenderQueue* queue)
{
    BlockGridObject::AddToRenderQueue(frustum, queue);
    // The block quads are relative to the grid, which follows the cursor.
    if (m_backgroundSceneObject)
        m_backgroundSceneObject->SetOffset(GetPosition());
    if (m_foregroundSceneObject)
        m_foregroundSceneObject->SetOffset(GetPosition());
    if (m_backgroundSceneObject)
        m_backgroundSceneObject->AddToRenderQueue(frustum, queue);
    if (m_foregroundSceneObject)
        m_foregroundSceneObject->AddToRenderQueue(frustum, queue);
    if (m_attachedObject)
        m_attachedObject->AddToRenderQueue(frustum, queue);
}

void SelectBlockGridObject::Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation)
{
    PhysicalObject::Initialize(id, world, position, rotation);
    UpdateBounds();
}

void SelectBlockGridObject::Uninitialize()
{
    // Clearing the pointer keeps the destructor from deleting the object a second time.
    if (m_attachedObject)
    {
        m_attachedObject->Uninitialize();
        delete m_attachedObject;
        m_attachedObject = nullptr;
    }
    BlockGridObject::Uninitialize();
}

void SelectBlockGridObject::Update(float dt)
{
    BlockGridObject::Update(dt);
    GameWorld* world = GetWorld();
    // A pause freezes only the attached object; the grid has already updated. A grid without a
    // world counts as not paused.
    if ((world && world->IsPaused()) || !m_attachedObject)
        return;
    m_attachedObject->SetPosition(GetPosition() + Vector3(0.0f, 0.0f, 1.999f));
    m_attachedObject->Update(dt);
}

void SelectBlockGridObject::SetBlockInstance(const IntVector2& coords, BlockInstance cell, bool updateMass)
{
    BlockGridObject::SetBlockInstance(coords, cell, updateMass);
    const uint8_t background = cell.GetBackgroundType();
    // Counted after the base call, so the new cell is included. Foreground types above 62 reserve
    // nothing here.
    if (m_backgroundSceneObject && background >= 1 && background <= 28)
        m_backgroundSceneObject->ReserveBlockQuads(background, GetBackgroundCount(background));
    const uint8_t foreground = cell.GetForegroundType();
    if (m_foregroundSceneObject && foreground >= 19 && foreground <= 62)
        m_foregroundSceneObject->ReserveBlockQuads(foreground, GetForegroundCount(foreground));
}

void SelectBlockGridObject::SetSceneObjects(BlockGridSceneObject<PosTexColorVertex>* foreground,
                                            BlockGridSceneObject<PosTexColorVertex>* background)
{
    // Passing the current pointer again keeps that object, and passing null just deletes the old
    // one.
    if (foreground != m_foregroundSceneObject)
        delete m_foregroundSceneObject;
    if (background != m_backgroundSceneObject)
        delete m_backgroundSceneObject;
    m_foregroundSceneObject = foreground;
    m_backgroundSceneObject = background;
}

void SelectBlockGridObject::SetAttachedObject(GameObject* attached)
{
    // Without this test, setting the same object again would delete it and then keep the dangling
    // pointer.
    if (attached == m_attachedObject)
        return;
    if (m_attachedObject)
    {
        m_attachedObject->Uninitialize();
        delete m_attachedObject;
    }
    m_attachedObject = attached;
}
