/*
 * Gathers the sprites of an area's island stamps into one batch on construction, then forwards
 * render calls to it; stamps added to the area later are not picked up.
 */
#include "Game/GameObject/Island/AreaTextureSceneObject.h"

#include "Core/Memory/MemoryManager.h"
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
    // Stamps without a sprite still count towards the capacity: 5 stamps, 2 of them without, add 3
    // sprites with capacity 5.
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
    if (m_sprites)
        m_sprites->AddToRenderQueue(frustum, queue);
}
