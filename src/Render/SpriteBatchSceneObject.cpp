#include "Render/SpriteBatchSceneObject.h"

#include "Core/Memory/MemoryManager.h"
#include "Platform/PlatformSimd.h"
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

// The quad's six vertices multiplied by its world matrix, written to out. A quad has four
// corners: vertices 3 and 5 repeat 1 and 2 (Quad::SetVertices), so four are transformed and
// two copied. Each position is the sums of Matrix44::Transform in its order (x m0 + y m4 +
// z m8 + w m12, and so on), the four components at once: each lane rounds as the scalar
// sum does, so the corners are the same bits as transformed one by one. Only the finished
// vertices are stored: the mapped buffer is written, never read.
void WriteTransformedCorners(const Quad& quad, PosTexVertex* out)
{
    const float* m = quad.GetWorldMatrixRef().m;
    const __m128 column0 = _mm_loadu_ps(m);
    const __m128 column1 = _mm_loadu_ps(m + 4);
    const __m128 column2 = _mm_loadu_ps(m + 8);
    const __m128 column3 = _mm_loadu_ps(m + 12);
    const PosTexVertex* in = quad.GetVertices();
    const int corners[4] = {0, 1, 2, 4};
    __m128 position[4];
    int16_t u[4];
    int16_t v[4];
    for (int k = 0; k < 4; ++k)
    {
        const PosTexVertex& corner = in[corners[k]];
        position[k] = _mm_add_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(column0, _mm_set1_ps(corner.x)),
                                                       _mm_mul_ps(column1, _mm_set1_ps(corner.y))),
                                            _mm_mul_ps(column2, _mm_set1_ps(corner.z))),
                                 _mm_mul_ps(column3, _mm_set1_ps(corner.w)));
        u[k] = corner.u;
        v[k] = corner.v;
    }
    // Vertex i of the quad is corner cornerOf[i].
    const int cornerOf[6] = {0, 1, 2, 1, 3, 2};
    for (int i = 0; i < 6; ++i)
    {
        _mm_storeu_ps(&out[i].x, position[cornerOf[i]]);
        out[i].u = u[cornerOf[i]];
        out[i].v = v[cornerOf[i]];
    }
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
            PosTexVertex* out = batcher->VertexAddRun(6);
            if (!out)
                break;
            WriteTransformedCorners(*quad, out);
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
