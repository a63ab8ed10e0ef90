/*
 * Runs one pass in two steps: BuildQueue refills the queue with the scene's pieces for the
 * camera's frustum, then Render sets the depth and clear state, binds the target, clears and draws
 * the queue. Camera and scene are plain pointers, so they must stay alive while set here. Without
 * a target, the pass draws into whichever framebuffer is bound.
 */
#include "Render/SceneRenderTask.h"

#include "Render/Camera.h"
#include "Render/OpenGL.h"
#include "Render/RenderQueue.h"
#include "Render/RenderTarget/RenderTarget.h"
#include "Render/Renderer/Renderer.h"
#include "Render/SceneObject.h"

namespace
{
GLenum ToGL(DepthFunction function)
{
    switch (function)
    {
    case DepthFunction::Never: return GL_NEVER;
    case DepthFunction::Less: return GL_LESS;
    case DepthFunction::Equal: return GL_EQUAL;
    case DepthFunction::LessEqual: return GL_LEQUAL;
    case DepthFunction::Greater: return GL_GREATER;
    case DepthFunction::NotEqual: return GL_NOTEQUAL;
    case DepthFunction::GreaterEqual: return GL_GEQUAL;
    case DepthFunction::Always: return GL_ALWAYS;
    }
    return GL_LEQUAL;
}

// Translates bit by bit, so a stray bit in the flags is dropped; glClear rejects a mask with
// unknown bits and would clear nothing.
GLbitfield ClearMask(uint32_t flags)
{
    GLbitfield mask = 0;
    if (flags & SceneRenderTask::Clear_Color)
        mask |= GL_COLOR_BUFFER_BIT;
    if (flags & SceneRenderTask::Clear_Depth)
        mask |= GL_DEPTH_BUFFER_BIT;
    if (flags & SceneRenderTask::Clear_Stencil)
        mask |= GL_STENCIL_BUFFER_BIT;
    return mask;
}
} // namespace

SceneRenderTask::SceneRenderTask(RenderTarget* target, uint32_t clearFlags, bool followsWindowSize,
                                 RenderQueue* queue, Camera* camera, SceneObject* scene)
    : RenderTask(followsWindowSize), m_target(target), m_clearFlags(clearFlags), m_queue(queue), m_camera(camera),
      m_scene(scene)
{
    if (m_target)
        m_target->AddReference();
}

SceneRenderTask::~SceneRenderTask()
{
    if (m_target)
        m_target->RemoveReference();
    if (m_queue)
        m_queue->RemoveReference();
}

void SceneRenderTask::SetClearColor(float red, float green, float blue, float alpha)
{
    m_clearColor[0] = red;
    m_clearColor[1] = green;
    m_clearColor[2] = blue;
    m_clearColor[3] = alpha;
}

void SceneRenderTask::BuildQueue()
{
    // Emptied before the checks, so a pass that has lost its camera or scene does not keep last
    // frame's pieces.
    if (m_queue)
        m_queue->Clear();
    if (!m_camera || !m_scene || !m_queue)
        return;
    m_frustum.SetFromMatrix(m_camera->GetViewProjection());
    m_scene->AddToRenderQueue(m_frustum, m_queue);
}

void SceneRenderTask::Render()
{
    if (!m_camera || !RenderGL::IsGLAvailable())
        return;
    // Disabling the test also stops depth writes.
    if (m_depthTest)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    glClearColor(m_clearColor[0], m_clearColor[1], m_clearColor[2], m_clearColor[3]);
    glClearDepth(m_clearDepth);
    glDepthFunc(ToGL(m_depthFunction));
    if (m_target)
        m_target->Bind();
    // Comes after Bind, so the clear hits this pass's target.
    if (m_clearFlags != 0)
        glClear(ClearMask(m_clearFlags));
    // Set before the queue draws, so drawing code that asks the renderer gets this pass's camera.
    if (Renderer* renderer = Renderer::GetInstance())
        renderer->SetCurrentCamera(m_camera);
    if (m_queue)
        m_queue->Render();
    if (m_target)
        m_target->Unbind();
}

void SceneRenderTask::OnResize(int32_t width, int32_t height)
{
    if (m_target)
        m_target->Resize(width, height);
}
