#pragma once
// The usual pass: the visible pieces of a scene, seen through a camera, drawn into a
// render target after an optional clear.

#include "Core/Math/Frustum.h"
#include "Render/RenderTask.h"

#include <cstdint>

class Camera;
class RenderQueue;
class RenderTarget;
class SceneObject;

// How a fragment's depth is compared with the stored depth: the fragment is drawn where
// the comparison holds.
enum class DepthFunction : uint8_t
{
    Never,
    Less,
    Equal,
    LessEqual,
    Greater,
    NotEqual,
    GreaterEqual,
    Always,
};

class SceneRenderTask : public RenderTask
{
public:
    // The bits of the clear mask.
    enum ClearFlag : uint32_t
    {
        Clear_Depth = 0x00000100,
        Clear_Stencil = 0x00000400,
        Clear_Color = 0x00004000,
    };

    // Takes a reference on the target and adopts the creator's reference on the queue.
    // clearFlags holds ClearFlag bits (0 = no clear). Camera and scene are not owned.
    SceneRenderTask(RenderTarget* target, uint32_t clearFlags, bool followsWindowSize, RenderQueue* queue,
                    Camera* camera, SceneObject* scene);
    ~SceneRenderTask() override;

    void BuildQueue() override;
    void Render() override;
    // Resizes the target.
    void OnResize(int32_t width, int32_t height) override;

    RenderTarget* GetTarget() const { return m_target; }
    RenderQueue* GetQueue() const { return m_queue; }
    Camera* GetCamera() const { return m_camera; }
    void SetCamera(Camera* camera) { m_camera = camera; }
    SceneObject* GetScene() const { return m_scene; }
    void SetScene(SceneObject* scene) { m_scene = scene; }
    const Frustum& GetFrustum() const { return m_frustum; }

    uint32_t GetClearFlags() const { return m_clearFlags; }
    void SetClearFlags(uint32_t flags) { m_clearFlags = flags; }
    void SetDepthFunction(DepthFunction function) { m_depthFunction = function; }
    void SetClearDepth(float depth) { m_clearDepth = depth; }
    void SetClearColor(float red, float green, float blue, float alpha);
    void SetDepthTest(bool enabled) { m_depthTest = enabled; }
    bool GetDepthTest() const { return m_depthTest; }

private:
    RenderTarget* m_target;
    uint32_t m_clearFlags;
    RenderQueue* m_queue;
    Camera* m_camera;
    Frustum m_frustum;
    SceneObject* m_scene;
    DepthFunction m_depthFunction = DepthFunction::LessEqual;
    float m_clearDepth = 1.0f;
    float m_clearColor[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    bool m_depthTest = true;
};
