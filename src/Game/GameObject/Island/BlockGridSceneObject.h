#pragma once
// The drawing of one layer of a block grid: one vertex batch per block type, six
// vertices a block. So far it keeps the capacity of each batch; filling and drawing the
// batches come with the grid renderer.

#include "Core/STL/STLTypes.h"
#include "Render/SceneObject.h"

#include <cstdint>

class BlockGridSceneObject : public SceneObject
{
public:
    static constexpr int32_t VerticesPerQuad = 6;

    BlockGridSceneObject() {}
    ~BlockGridSceneObject() override {}

    void AddToRenderQueue(const Frustum& frustum, RenderQueue* queue) override
    {
        (void)frustum;
        (void)queue;
    }

    // Gives the type a batch (capacity 0) when it has none.
    void AddBatch(uint8_t blockType) { m_batchCapacities.emplace(blockType, 0); }
    bool HasBatch(uint8_t blockType) const { return m_batchCapacities.count(blockType) != 0; }
    // Makes the type's batch hold count quads, doubling its capacity (in vertices) until
    // it fits; nothing when the type has no batch.
    void ReserveBlockQuads(uint8_t blockType, int32_t count);
    // In vertices; 0 without a batch.
    int32_t GetBatchCapacity(uint8_t blockType) const;

private:
    BlockGridSceneObject(const BlockGridSceneObject&) = delete;
    BlockGridSceneObject& operator=(const BlockGridSceneObject&) = delete;

    Map<uint8_t, int32_t> m_batchCapacities;
};
