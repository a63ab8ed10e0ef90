/*
 * Passes the queue and frustum on to its objects in list order.
 */
#include "Render/BasicScene.h"

#include <algorithm>

void BasicScene::AddToRenderQueue(const Frustum& frustum, RenderQueue* queue)
{
    for (size_t i = 0; i < m_objects.size(); ++i)
        m_objects[i]->AddToRenderQueue(frustum, queue);
}

bool BasicScene::RemoveSceneObject(SceneObject* object)
{
    Vector<SceneObject*>::iterator found = std::find(m_objects.begin(), m_objects.end(), object);
    if (found == m_objects.end())
        return false;
    // Erasing shifts the later objects down, so their drawing order is unchanged.
    m_objects.erase(found);
    return true;
}
