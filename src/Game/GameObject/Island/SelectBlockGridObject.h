#pragma once
// A block grid that keeps block-drawing scene objects of its own, one for the
// foreground and one for the background, and may carry one attached object that rides
// just in front of it. All three are optional and owned; the grid works without them.

#include "Game/GameObject/Island/BlockGridObject.h"
#include "Render/VertexTypes.h"

template <typename VertexType>
class BlockGridSceneObject;

class SelectBlockGridObject : public BlockGridObject
{
public:
    explicit SelectBlockGridObject(ScriptTableAccessor& table) : BlockGridObject(table) {}
    explicit SelectBlockGridObject(const wchar_t* name) : BlockGridObject(name) {}
    // Deletes the two scene objects and the attached object.
    ~SelectBlockGridObject() override;

    void AddToRenderQueue(const Frustum& frustum, RenderQueue* queue) override;
    // The grid's own, then its bounds.
    void Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation) override;
    // The attached object is uninitialised and deleted first.
    void Uninitialize() override;
    // The grid's own; then the attached object is moved just in front of the grid and
    // updated, unless the world is paused.
    void Update(float dt) override;
    // The grid's own; then the scene objects make room for every block of the cell's types.
    void SetBlockInstance(const IntVector2& coords, BlockInstance cell, bool updateMass) override;
    using BlockGridObject::SetBlockInstance;

    // Take ownership, deleting what was there.
    void SetSceneObjects(BlockGridSceneObject<PosTexColorVertex>* foreground, BlockGridSceneObject<PosTexColorVertex>* background);
    void SetAttachedObject(GameObject* attached);

    BlockGridSceneObject<PosTexColorVertex>* GetForegroundSceneObject() const { return m_foregroundSceneObject; }
    BlockGridSceneObject<PosTexColorVertex>* GetBackgroundSceneObject() const { return m_backgroundSceneObject; }
    GameObject* GetAttachedObject() const { return m_attachedObject; }

private:
    SelectBlockGridObject(const SelectBlockGridObject&) = delete;
    SelectBlockGridObject& operator=(const SelectBlockGridObject&) = delete;

    BlockGridSceneObject<PosTexColorVertex>* m_foregroundSceneObject = nullptr;
    BlockGridSceneObject<PosTexColorVertex>* m_backgroundSceneObject = nullptr;
    GameObject* m_attachedObject = nullptr;
};
