/*
 * Ties a world's debug drawing to a render queue of its own: BuildQueue refills the queue and
 * Render draws it.
 */
#include "Box2D/Box2DDebugRenderTask.h"

#include "Box2D/Box2DDebugDraw.h"
#include "Core/Memory/MemoryManager.h"
#include "Render/BasicRenderQueue.h"
#include "Render/RenderState.h"
#include "Render/Renderer/Renderer.h"

#include <box2d/b2_world.h>

#include <typeinfo>

Box2DDebugRenderTask::Box2DDebugRenderTask(b2World* world) : RenderTask(false), m_world(world)
{
    m_queue = ENGINE_NEW BasicRenderQueue();
    m_debugDraw = ENGINE_NEW Box2DDebugDraw(m_queue);
    if (m_world && m_debugDraw)
        m_world->SetDebugDraw(m_debugDraw);
}

Box2DDebugRenderTask::~Box2DDebugRenderTask()
{
    // Must come before the delete, or the world would keep a pointer to a destroyed draw object.
    DetachWorld();
    delete m_debugDraw;
    if (m_queue)
        m_queue->RemoveReference();
}

void Box2DDebugRenderTask::DetachWorld()
{
    if (m_world)
        m_world->SetDebugDraw(nullptr);
    m_world = nullptr;
}

void Box2DDebugRenderTask::BuildQueue()
{
    if (!m_camera || !m_queue)
        return;
    // Cleared even without a world, so that nothing drawn before DetachWorld stays in the queue.
    m_queue->Clear();
    if (m_world)
        m_world->DebugDraw(m_camera);
}

void Box2DDebugRenderTask::Render()
{
    if (!m_camera || !m_queue)
        return;
    RenderState::SetDepthTest(false);
    if (Renderer* renderer = Renderer::Find())
        renderer->SetCurrentCamera(m_camera);
    m_queue->Render();
}
