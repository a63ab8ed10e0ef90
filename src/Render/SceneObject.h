#pragma once
// Anything that can put drawable pieces into a render queue: pages, sprites, models, whole
// scenes.

class Frustum;
class RenderQueue;

class SceneObject
{
public:
    virtual ~SceneObject() {}
    // Adds the pieces that fall inside the pass's view volume to the queue.
    virtual void AddToRenderQueue(const Frustum& frustum, RenderQueue* queue) = 0;
};
