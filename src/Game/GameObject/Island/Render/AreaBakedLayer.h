#pragma once
// The painted foreground of an area's island stamps, drawn every frame (before the main
// scene) by a render task of its own into two window-sized textures, a colour texture
// "IslandForegroundColor" and a depth texture "IslandForegroundDepth". A screen-covering
// sprite puts the picture back on screen where the area render object's stencil allows,
// and the block shaders read the depth texture as "uIslandHeightMap".
//
// The task has no camera of its own: at the start of its pass each frame it takes the
// camera the main scene is drawn with in that same frame (the one handed to SetCamera, or
// else the game's play camera), so the baked picture and the screen sprite line up with
// the blocks drawn afterwards even while the camera moves.
//
// An area of zero width or height gets no textures, task or sprite.

#include "Engine/Window/ResizeListener.h"

#include <cstdint>

class AreaTextureSceneObject;
class Camera;
class SceneRenderTask;
class Sprite;
class Texture;
class Window;
class WorldArea;

class AreaBakedLayer : public ResizeListener
{
public:
    static constexpr int32_t TaskPriority = -2;
    static constexpr float ScreenSpriteAlphaRef = 0.9f;

    // width and height: the renderer window's current size.
    AreaBakedLayer(WorldArea* area, int32_t width, int32_t height);
    ~AreaBakedLayer() override;

    // Resizes the task's target (and with it both textures).
    void OnResize(int32_t width, int32_t height) override;

    // Draws the screen sprite with the current effects (the caller sets the stencil).
    void RenderScreenSprite();
    // Takes the task out of the renderer; the layer draws nothing into its textures
    // afterwards.
    void DetachFromRenderer();
    // The main scene's camera (not owned); null follows the game's play camera.
    void SetCamera(Camera* camera);

    AreaTextureSceneObject* GetScene() const { return m_scene; }
    SceneRenderTask* GetTask() const { return m_task; }
    Texture* GetColourTexture() const { return m_colourTexture; }
    Texture* GetDepthTexture() const { return m_depthTexture; }
    Sprite* GetScreenSprite() const { return m_screenSprite; }

private:
    AreaBakedLayer(const AreaBakedLayer&) = delete;
    AreaBakedLayer& operator=(const AreaBakedLayer&) = delete;

    AreaTextureSceneObject* m_scene = nullptr;
    SceneRenderTask* m_task = nullptr;
    Texture* m_colourTexture = nullptr;
    Texture* m_depthTexture = nullptr;
    Sprite* m_screenSprite = nullptr;
    bool m_taskInRenderer = false;
    // The window that tells the layer of its size (the renderer's at construction), held
    // until the layer goes.
    Window* m_resizeWindow = nullptr;
};
