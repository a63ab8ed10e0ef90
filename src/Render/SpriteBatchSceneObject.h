#pragma once
// Draws many sprites with one draw call per material: sprites whose materials are copies
// of the same material file share one batch, whose quads are transformed on the processor
// into one dynamic vertex buffer every frame.

#include "Core/STL/STLTypes.h"
#include "Render/MaterialVertexBatcher.h"
#include "Render/SceneObject.h"

#include <cstdint>

class Renderer;
class Sprite;

class SpriteBatchSceneObject : public SceneObject
{
public:
    struct Batch
    {
        MaterialVertexBatcher<PosTexVertex>* batcher;
        Vector<Sprite*> sprites;
    };

    SpriteBatchSceneObject() {}
    ~SpriteBatchSceneObject() override;

    // Files the sprite (not owned) under its material's id; a new batch holds room for
    // capacity sprites.
    void AddObject(Sprite* sprite, int32_t capacity);
    void AddToRenderQueue(const Frustum& frustum, RenderQueue* queue) override;
    void Render(Renderer* renderer);
    // Deletes every batch; the sprites are not touched.
    void Clear();
    // Refills every batch's vertex buffer from its visible sprites.
    void UpdateVertexBuffers(const Frustum& frustum);

    const Vector<Batch*>& GetBatches() const { return m_batches; }

private:
    SpriteBatchSceneObject(const SpriteBatchSceneObject&) = delete;
    SpriteBatchSceneObject& operator=(const SpriteBatchSceneObject&) = delete;

    Vector<Batch*> m_batches;
};
