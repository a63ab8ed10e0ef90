#include "Render/SceneRenderTask.h"

#include "Render/Camera.h"
#include "Render/RenderQueue.h"
#include "Render/RenderTarget/RenderTarget.h"
#include "Render/Renderer/Renderer.h"
#include "Render/SceneObject.h"

static_assert(SceneRenderTask::Clear_Depth == GL_DEPTH_BUFFER_BIT, "the clear flags are the glClear bits");
static_assert(SceneRenderTask::Clear_Stencil == GL_STENCIL_BUFFER_BIT, "the clear flags are the glClear bits");
static_assert(SceneRenderTask::Clear_Color == GL_COLOR_BUFFER_BIT, "the clear flags are the glClear bits");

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
    if (m_depthTest)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    glClearColor(m_clearColor[0], m_clearColor[1], m_clearColor[2], m_clearColor[3]);
    glClearDepth(m_clearDepth);
    glDepthFunc(m_depthFunction);
    if (m_target)
        m_target->Bind();
    if (m_clearFlags != 0)
        glClear(m_clearFlags);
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
