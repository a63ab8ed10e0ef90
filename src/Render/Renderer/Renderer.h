#pragma once
// The engine component that owns the OpenGL context of the game window. It runs the
// ordered render tasks once per frame and presents the frame, and keeps the GL state the
// drawing code shares: the camera of the pass being drawn, the current world matrix, the
// current blend mode and the texture level-of-detail bias.

#include "Core/Math/Matrix44.h"
#include "Core/STL/STLTypes.h"
#include "Core/Singleton/Singleton.h"
#include "Engine/Component.h"
#include "Engine/Window/ResizeListener.h"
#include "Platform/PlatformWindow.h"

#include <cstdint>
#include <string>

class Camera;
class RenderTask;
class Window;

class Renderer : public Component, public Singleton<Renderer>, public ResizeListener
{
public:
    struct RenderTaskEntry
    {
        RenderTask* task;
        int32_t priority;
    };

    Renderer();
    ~Renderer() override;

    // Creates the context on the window and sets the default GL state.
    void Init() override;
    // Deletes the context.
    void Shutdown() override;
    // Draws one frame.
    void Update(float dt) override;
    // The next Update builds every task's queue but runs only the tasks that run in undrawn
    // frames, and presents nothing. For test harnesses that step minutes of play and read
    // pixels of a few frames only; the program itself draws every frame.
    void SkipDrawingNextFrame() { m_skipNextFrameDrawing = true; }
    // Sets the viewport (a height of 0 counts as 1) and tells the tasks that follow the
    // window's size.
    void OnResize(int32_t width, int32_t height) override;

    // Holds a reference on the window.
    void SetWindow(Window* window);
    Window* GetWindow() const { return m_window; }

    // Takes a reference; tasks run by ascending priority, equal priorities in the order
    // they were added.
    void AddRenderTask(RenderTask* task, int32_t priority);
    // Releases and removes the first entry of the task; nothing when absent.
    void RemoveRenderTask(RenderTask* task);
    const Vector<RenderTaskEntry>& GetRenderTasks() const { return m_renderTasks; }

    // An invalid mode is logged and recorded, without a GL call.
    void SetBlendMode(int32_t mode);
    int32_t GetBlendMode() const { return m_currentBlendMode; }

    Camera* GetCurrentCamera() const { return m_currentCamera; }
    void SetCurrentCamera(Camera* camera) { m_currentCamera = camera; }
    Matrix44& GetCurrentWorldMatrix() { return m_currentWorldMatrix; }
    float GetTextureLODBias() const { return m_textureLODBias; }
    void SetTextureLODBias(float bias) { m_textureLODBias = bias; }

    bool HasContext() const { return m_renderContext != nullptr; }

    // One glGetError: true when there is none. Only the first error of the run is written
    // to the log.
    static bool CheckGLError(const wchar_t* where);

private:
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    bool CreateContext();
    void ReleaseContext();
    void BeginFrame();

    Platform::GLContext m_renderContext = nullptr;
    // The window the context was made for while the renderer holds it (0 when not held).
    Platform::WindowHandle m_deviceContext = 0;
    Window* m_window = nullptr;
    Vector<RenderTaskEntry> m_renderTasks;
    Camera* m_currentCamera = nullptr;
    Matrix44 m_currentWorldMatrix;
    int32_t m_currentBlendMode = -1;
    float m_textureLODBias = 0.0f;
    bool m_skipNextFrameDrawing = false;
};
