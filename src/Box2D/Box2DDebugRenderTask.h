#pragma once
// The render task of the physics debug overlay: asks the world to draw itself into its queue
// for its camera, then draws the queue through that camera with depth testing off. Without a
// camera it does nothing. Nothing adds it to the renderer by default.

#include "Render/RenderTask.h"

class b2World;
class BasicRenderQueue;
class Box2DDebugDraw;
class Camera;

class Box2DDebugRenderTask : public RenderTask
{
public:
    // Installs its draw object as the world's debug draw.
    explicit Box2DDebugRenderTask(b2World* world);
    ~Box2DDebugRenderTask() override;

    Box2DDebugRenderTask(const Box2DDebugRenderTask&) = delete;
    Box2DDebugRenderTask& operator=(const Box2DDebugRenderTask&) = delete;

    // Clears last frame's objects and draws the world for the camera.
    void BuildQueue() override;
    void Render() override;

    // Not owned; null stops the drawing.
    void SetCamera(Camera* camera) { m_camera = camera; }
    Camera* GetCamera() const { return m_camera; }
    // Takes the draw object out of the world and forgets it (the world is going away).
    void DetachWorld();

    BasicRenderQueue* GetQueue() const { return m_queue; }
    Box2DDebugDraw* GetDebugDraw() const { return m_debugDraw; }

private:
    BasicRenderQueue* m_queue = nullptr;
    Camera* m_camera = nullptr;
    b2World* m_world = nullptr;
    Box2DDebugDraw* m_debugDraw = nullptr;
};
