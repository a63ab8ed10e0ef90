#include "Render/SpriteBatchSceneObject.h"

#include "Core/Memory/MemoryManager.h"
#include "Render/Material/GraphicsMaterial.h"
#include "Render/Quad.h"
#include "Render/Sprite.h"

namespace
{
// How many sprites ahead a quad is fetched (its sprite twice as far).
const size_t PrefetchDistance = 4;

// The quad's six corners and its world matrix, the bytes the transform reads.
void Prefetch(const Quad* quad)
{
    const char* vertices = reinterpret_cast<const char*>(quad->GetVertices());
    __builtin_prefetch(vertices);
    __builtin_prefetch(vertices + sizeof(PosTexVertex) * 5);
    const char* matrix = reinterpret_cast<const char*>(quad->GetWorldMatrixRef().m);
    __builtin_prefetch(matrix);
    __builtin_prefetch(matrix + sizeof(Matrix44) - 1);
}
} // namespace

SpriteBatchSceneObject::~SpriteBatchSceneObject()
{
    Clear();
}

void SpriteBatchSceneObject::AddObject(Sprite* sprite, int32_t capacity)
{
    if (!sprite || !sprite->GetMaterial())
        return;
    const int32_t id = sprite->GetMaterial()->GetId();
    for (size_t i = 0; i < m_batches.size(); ++i)
    {
        GraphicsMaterial* material = m_batches[i]->batcher ? m_batches[i]->batcher->GetMaterial() : nullptr;
        if (material && material->GetId() == id)
        {
            m_batches[i]->sprites.push_back(sprite);
            return;
        }
    }
    Batch* batch = ENGINE_NEW Batch();
    if (!batch)
        return;
    batch->batcher = ENGINE_NEW MaterialVertexBatcher<PosTexVertex>(sprite->GetMaterial()->Clone(), capacity * 6);
    if (!batch->batcher)
    {
        delete batch;
        return;
    }
    batch->sprites.push_back(sprite);
    m_batches.push_back(batch);
}

void SpriteBatchSceneObject::UpdateVertexBuffers(const Frustum& frustum)
{
    for (size_t b = 0; b < m_batches.size(); ++b)
    {
        Batch* batch = m_batches[b];
        MaterialVertexBatcher<PosTexVertex>* batcher = batch->batcher;
        batcher->SetNumToRender(0);
        if (batch->sprites.empty())
            continue;
        batcher->VertexAddBegin();
        if (!batcher->IsMapped())
            continue;
        const size_t count = batch->sprites.size();
        for (size_t s = 0; s < count; ++s)
        {
            // The sprites and their quads lie apart in memory, a few cache misses each:
            // fetched some sprites ahead, their loads overlap the work on this one.
            if (s + 2 * PrefetchDistance < count)
                __builtin_prefetch(batch->sprites[s + 2 * PrefetchDistance]);
            if (s + PrefetchDistance < count)
                if (const Quad* ahead = batch->sprites[s + PrefetchDistance]->GetQuad())
                    Prefetch(ahead);
            Sprite* sprite = batch->sprites[s];
            Quad* quad = sprite->GetQuad();
            if (!quad || !sprite->IsVisibleIn(frustum))
                continue;
            // The six corners go straight into the mapped buffer, transformed here (the sums
            // of Matrix44::Transform, in its order).
            PosTexVertex* out = batcher->VertexAddRun(6);
            if (!out)
                break;
            const float* m = quad->GetWorldMatrixRef().m;
            const PosTexVertex* vertices = quad->GetVertices();
            for (int i = 0; i < 6; ++i)
            {
                const PosTexVertex& v = vertices[i];
                out[i].x = m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w;
                out[i].y = m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w;
                out[i].z = m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w;
                out[i].w = m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w;
                out[i].u = v.u;
                out[i].v = v.v;
            }
        }
        batcher->VertexAddEnd();
    }
}

void SpriteBatchSceneObject::AddToRenderQueue(const Frustum& frustum, RenderQueue* queue)
{
    UpdateVertexBuffers(frustum);
    for (size_t i = 0; i < m_batches.size(); ++i)
        m_batches[i]->batcher->AddToRenderQueue(frustum, queue);
}

void SpriteBatchSceneObject::Render(Renderer* renderer)
{
    for (size_t i = 0; i < m_batches.size(); ++i)
        m_batches[i]->batcher->Render(renderer);
}

void SpriteBatchSceneObject::Clear()
{
    for (size_t i = 0; i < m_batches.size(); ++i)
    {
        delete m_batches[i]->batcher;
        delete m_batches[i];
    }
    m_batches.clear();
}
