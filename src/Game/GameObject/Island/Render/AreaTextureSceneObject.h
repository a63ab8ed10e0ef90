#pragma once
// The scene of an area's baked layer: one sprite batch holding the foreground picture of
// every island stamp of the area, in the area's stamp order. Stamps do not move, so the
// batch's vertices are written again only when the view changes.

#include "Core/Math/Frustum.h"
#include "Render/SceneObject.h"

#include <cstdint>

class SpriteBatchSceneObject;
class WorldArea;

class AreaTextureSceneObject : public SceneObject
{
public:
    explicit AreaTextureSceneObject(WorldArea* area);
    ~AreaTextureSceneObject() override;

    // Queues the sprite batch; its vertices are rewritten only when the view changed.
    void AddToRenderQueue(const Frustum& frustum, RenderQueue* queue) override;

    SpriteBatchSceneObject* GetSprites() const { return m_sprites; }
    WorldArea* GetArea() const { return m_area; }

private:
    AreaTextureSceneObject(const AreaTextureSceneObject&) = delete;
    AreaTextureSceneObject& operator=(const AreaTextureSceneObject&) = delete;

    SpriteBatchSceneObject* m_sprites = nullptr;
    WorldArea* m_area;
    Frustum m_lastView;
    bool m_hasView = false;
};
