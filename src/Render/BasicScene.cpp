#include "Render/BasicScene.h"

void BasicScene::AddToRenderQueue(const Frustum& frustum, RenderQueue* queue)
{
    for (size_t i = 0; i < m_objects.size(); ++i)
        m_objects[i]->AddToRenderQueue(frustum, queue);
}
