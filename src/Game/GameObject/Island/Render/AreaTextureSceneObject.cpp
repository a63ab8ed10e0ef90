/*
 * Gathers the foreground sprites of an area's island stamps into sprite batches and queues them
 * for the baked layer's pass. The stamps are collected once, in the constructor, so one added to
 * the area later is not picked up. Each pass then compares its frustum with the last one written
 * for and refreshes the vertices if they differ.
 */
#include "Game/GameObject/Island/Render/AreaTextureSceneObject.h"

#include "Core/Memory/MemoryManager.h"
#include "Render/MaterialVertexBatcher.h"
#include "Game/GameObject/Island/IslandStamp.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Render/SpriteBatchSceneObject.h"

AreaTextureSceneObject::AreaTextureSceneObject(WorldArea* area) : m_area(area)
{
    m_sprites = ENGINE_NEW SpriteBatchSceneObject();
    if (!m_sprites || !area)
        return;
    // Room for every stamp in each batch: a batch never holds more sprites than that.
    const int32_t capacity = static_cast<int32_t>(area->GetIslandStamps().size());
    for (IslandStamp* stamp : area->GetIslandStamps())
        if (stamp && stamp->GetSprite())
            m_sprites->AddObject(stamp->GetSprite(), capacity);
}

AreaTextureSceneObject::~AreaTextureSceneObject()
{
    delete m_sprites;
}

void AreaTextureSceneObject::AddToRenderQueue(const Frustum& frustum, RenderQueue* queue)
{
    if (!m_sprites)
        return;
    // The stamps stand still: their vertices are written again only when the view moved.
    bool moved = !m_hasView;
    // The planes are compared exactly, so the smallest camera movement counts; the loop stops at
    // the first difference.
    for (int i = 0; i < Frustum::PlaneCount && !moved; ++i)
    {
        const Vector4& a = frustum.planes[i];
        const Vector4& b = m_lastView.planes[i];
        moved = a.x != b.x || a.y != b.y || a.z != b.z || a.w != b.w;
    }
    if (moved)
    {
        m_sprites->UpdateVertexBuffers(frustum);
        m_lastView = frustum;
        m_hasView = true;
    }
    // Queued on each call, moved or not.
    for (SpriteBatchSceneObject::Batch* batch : m_sprites->GetBatches())
        if (batch && batch->batcher)
            batch->batcher->AddToRenderQueue(frustum, queue);
}
