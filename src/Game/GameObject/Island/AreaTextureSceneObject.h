#pragma once
// The scene of an area's baked layer: one sprite batch holding the foreground picture of
// every island stamp of the area, in the area's stamp order.

#include "Render/SceneObject.h"

#include <cstdint>

class SpriteBatchSceneObject;
class WorldArea;

class AreaTextureSceneObject : public SceneObject
{
public:
    explicit AreaTextureSceneObject(WorldArea* area);
    ~AreaTextureSceneObject() override;

    // Passed on to the sprite batch unchanged.
    void AddToRenderQueue(const Frustum& frustum, RenderQueue* queue) override;

    SpriteBatchSceneObject* GetSprites() const { return m_sprites; }
    WorldArea* GetArea() const { return m_area; }

private:
    AreaTextureSceneObject(const AreaTextureSceneObject&) = delete;
    AreaTextureSceneObject& operator=(const AreaTextureSceneObject&) = delete;

    SpriteBatchSceneObject* m_sprites = nullptr;
    WorldArea* m_area;
};
