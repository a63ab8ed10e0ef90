/*
 * Paints an area's island stamps into an off-screen colour and depth texture and offers the result
 * as one sprite. The constructor builds a chain of textures, scene, target, queue and task in
 * which links can be missing, so the other methods test for null. The renderer runs the task,
 * AreaRenderObject draws the sprite later, and SetCamera and OnResize just pass values on to the
 * task.
 */
#include "Game/GameObject/Island/Render/AreaBakedLayer.h"

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Engine/Window/Window.h"
#include "Game/GameObject/Island/Render/AreaTextureSceneObject.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/World/GameView.h"
#include "Render/BasicRenderQueue.h"
#include "Render/Quad.h"
#include "Render/RenderTarget/TextureRenderTarget.h"
#include "Render/Renderer/Renderer.h"
#include "Render/SceneRenderTask.h"
#include "Render/Sprite.h"
#include "Render/Texture/Texture.h"
#include "Render/Texture/TextureDescription.h"

namespace
{
const wchar_t* const ScreenMaterialFile = L"../Data/Materials/ScreenTexturedDepthMaterial.lua";
const wchar_t* const ColourTextureName = L"IslandForegroundColor";
const wchar_t* const DepthTextureName = L"IslandForegroundDepth";

// The baked layer's pass: before it builds its queue it takes the camera the main scene
// uses this frame, so both passes see the same view.
class BakedLayerRenderTask : public SceneRenderTask
{
public:
    BakedLayerRenderTask(RenderTarget* target, RenderQueue* queue, SceneObject* scene)
        : SceneRenderTask(target, Clear_Color | Clear_Depth | Clear_Stencil, false, queue, nullptr, scene)
    {
    }

    void BuildQueue() override
    {
        // Set before the base class builds the queue, so that the queue is filled for this frame's
        // camera.
        SetCamera(m_mainCamera ? m_mainCamera : GameView::GetCamera());
        SceneRenderTask::BuildQueue();
    }

    void SetMainCamera(Camera* camera) { m_mainCamera = camera; }

private:
    Camera* m_mainCamera = nullptr;
};

Texture* MakeTexture(const wchar_t* name, int32_t width, int32_t height, bool depth)
{
    return ENGINE_NEW Texture(
        TextureDescription::ForRenderTarget(name, width, height, depth ? TextureFormat::Depth : TextureFormat::RGBA));
}
} // namespace

AreaBakedLayer::AreaBakedLayer(WorldArea* area, int32_t width, int32_t height)
{
    // Returning here leaves each pointer null, the state the other methods and the destructor test
    // for.
    if (!area || area->GetWidth() <= 0 || area->GetHeight() <= 0)
    {
        LogError(L"Dimension 0 area encountered.");
        return;
    }
    // A window not yet sized still gets textures; the first resize corrects them.
    width = width > 0 ? width : 1;
    height = height > 0 ? height : 1;
    m_colourTexture = MakeTexture(ColourTextureName, width, height, false);
    m_depthTexture = MakeTexture(DepthTextureName, width, height, true);
    m_scene = ENGINE_NEW AreaTextureSceneObject(area);

    // Without a GL context (a world run without drawing) there is nothing to draw into.
    Renderer* renderer = Renderer::Find();
    if (renderer && !renderer->HasContext())
        renderer = nullptr;
    if (renderer && m_colourTexture && m_depthTexture && m_scene)
    {
        TextureRenderTarget* target = ENGINE_NEW TextureRenderTarget(m_colourTexture, m_depthTexture);
        BasicRenderQueue* queue = ENGINE_NEW BasicRenderQueue();
        if (target && queue)
        {
            m_task = ENGINE_NEW BakedLayerRenderTask(target, queue, m_scene);
            // With a task made, the queue's creation reference stays with it; without one nothing
            // else would drop it.
            if (!m_task)
                queue->RemoveReference();
        }
        else if (queue)
        {
            queue->RemoveReference();
        }
        // The target's creation reference is dropped in both cases: a task that was made holds the
        // target by its own reference.
        if (target)
            target->RemoveReference();
        if (m_task)
        {
            renderer->AddRenderTask(m_task, TaskPriority);
            m_taskInRenderer = true;
        }
    }

    // Made even when there is no task. Two units wide and high about the origin under an identity
    // transform, it spans -1 to 1 on both axes, the whole screen.
    m_screenSprite = ENGINE_NEW Sprite(ScreenMaterialFile, Vector3(0.0f, 0.0f, 0.0f), 2.0f, 2.0f, 1.0f, 1.0f);
    if (m_screenSprite)
    {
        if (m_colourTexture)
            m_screenSprite->SetTextureParameter("uColorMap", m_colourTexture);
        if (m_depthTexture)
            m_screenSprite->SetTextureParameter("uHeightMap", m_depthTexture);
        m_screenSprite->SetAlphaRef(ScreenSpriteAlphaRef);
        m_screenSprite->SetTransform(Matrix44());
    }

    if (renderer && renderer->GetWindow())
    {
        // The window is held by a reference, so the destructor can unregister from this same
        // window whatever the renderer has by then.
        m_resizeWindow = renderer->GetWindow();
        m_resizeWindow->AddResizeListener(this);
        m_resizeWindow->AddReference();
    }
}

AreaBakedLayer::~AreaBakedLayer()
{
    // Whatever became of the renderer since, the window listened to lets go of the layer.
    if (m_resizeWindow)
    {
        m_resizeWindow->RemoveResizeListener(this);
        m_resizeWindow->RemoveReference();
        m_resizeWindow = nullptr;
    }
    // Detached before the scene is deleted, because the task draws m_scene and the renderer must
    // not run it afterwards.
    DetachFromRenderer();
    delete m_scene;
    m_scene = nullptr;
    if (m_task)
        m_task->RemoveReference();
    m_task = nullptr;
    if (m_colourTexture)
        m_colourTexture->RemoveReference();
    m_colourTexture = nullptr;
    if (m_depthTexture)
        m_depthTexture->RemoveReference();
    m_depthTexture = nullptr;
    delete m_screenSprite;
    m_screenSprite = nullptr;
}

void AreaBakedLayer::OnResize(int32_t width, int32_t height)
{
    // A size of zero, such as a minimised window can report, is dropped, and the textures keep
    // their last size.
    if (m_task && width > 0 && height > 0)
        m_task->OnResize(width, height);
}

void AreaBakedLayer::RenderScreenSprite()
{
    // A zero-size area has no sprite and no textures: nothing to draw.
    if (!m_screenSprite || !m_colourTexture || !m_depthTexture)
        return;
    m_screenSprite->Render(Renderer::Find(), nullptr);
}

void AreaBakedLayer::DetachFromRenderer()
{
    // The flag makes a second call do nothing, so the destructor may follow an explicit detach.
    if (!m_taskInRenderer || !m_task)
        return;
    m_taskInRenderer = false;
    if (Renderer* renderer = Renderer::Find())
        renderer->RemoveRenderTask(m_task);
}

void AreaBakedLayer::SetCamera(Camera* camera)
{
    // The cast holds because the constructor, the one place that makes a task, makes a
    // BakedLayerRenderTask.
    if (m_task)
        static_cast<BakedLayerRenderTask*>(m_task)->SetMainCamera(camera);
}
