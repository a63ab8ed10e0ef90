/*
 * Owns the window's GL context and drives the frame. Init makes the context, loads the entry
 * points through GLEW and publishes the outcome with SetGLAvailable; the drawing paths ask
 * IsGLAvailable before calling GL, so the program can run on without a picture. Update resets the
 * shared state, then lets the tasks build and draw in the order AddRenderTask keeps sorted.
 * SetWindow has to come before Init, because the context is made from the window's handle.
 */
#include "Render/Renderer/Renderer.h"

#include "Core/Assert.h"
#include "Core/RefObject.h"
#include "Engine/Window/Window.h"
#include "Render/OpenGL.h"
#include "Render/RenderTask.h"
#include "Render/Renderer/BlendMode.h"

#include <algorithm>

namespace
{
// Set by the first GL error written to the log; later errors are only returned.
bool s_glErrorReported = false;

const char* GLErrorText(GLenum code)
{
    switch (code)
    {
    case GL_INVALID_ENUM: return "invalid enumerant";
    case GL_INVALID_VALUE: return "invalid value";
    case GL_INVALID_OPERATION: return "invalid operation";
    case GL_STACK_OVERFLOW: return "stack overflow";
    case GL_STACK_UNDERFLOW: return "stack underflow";
    case GL_OUT_OF_MEMORY: return "out of memory";
    case GL_INVALID_FRAMEBUFFER_OPERATION: return "invalid framebuffer operation";
    default: return "unknown error";
    }
}

// Strictly less, as std::stable_sort requires: equal priorities compare false both ways and so
// keep their order.
bool HasLowerPriority(const Renderer::RenderTaskEntry& a, const Renderer::RenderTaskEntry& b)
{
    return a.priority < b.priority;
}
} // namespace

Renderer::Renderer()
{
}

Renderer::~Renderer()
{
    // Gives back the references AddRenderTask took. This comes before ReleaseContext, so a task
    // destroyed here still finds the context, unless Shutdown has already released it.
    for (size_t i = 0; i < m_renderTasks.size(); ++i)
        m_renderTasks[i].task->RemoveReference();
    m_renderTasks.clear();
    if (m_deviceContext)
        ReleaseContext();
    if (m_window)
    {
        // No resize reaches the renderer once it is gone.
        m_window->RemoveResizeListener(this);
        m_window->RemoveReference();
        m_window = nullptr;
    }
}

void Renderer::SetWindow(Window* window)
{
    // A window left behind no longer tells this renderer of its size.
    if (m_window && m_window != window)
        m_window->RemoveResizeListener(this);
    // The old window may be destroyed with this reference, so the listener is removed before it.
    ReplaceReference(m_window, window);
}

void Renderer::Init()
{
    ASSERT(m_window != nullptr, L"PC OpenGL renderer requires a Window object");
    // A missing window carries on as handle 0: CreateContext then fails, nothing is loaded, and GL
    // ends up marked unavailable.
    const Platform::WindowHandle windowHandle = m_window ? m_window->GetHandle() : 0;
    ASSERT(windowHandle != 0, L"Window handle is NULL");
    // The context is made for the window itself; holding the handle stands for holding its
    // drawing surface.
    m_deviceContext = windowHandle;
    ASSERT(m_deviceContext != 0, L"Could not get window Device Context");

    bool current = CreateContext();
    bool loaded = false;
    if (current)
    {
        // Must be set before glewInit: it makes GLEW look up entry points even where the driver
        // does not list the extension.
        glewExperimental = GL_TRUE;
        GLenum result = glewInit();
        // An EGL context has no GLX display, yet the GL entry points are loaded.
        loaded = (result == GLEW_OK || result == GLEW_ERROR_NO_GLX_DISPLAY);
        // glewInit may leave an error behind from probing; it is not ours.
        if (loaded)
            glGetError();
    }
    bool supported = loaded && glewIsSupported("GL_VERSION_2_0");
    if (!supported)
        LogError(L"This game requires OpenGL 2.0 support to run correctly.");
    // Without the entry points (or without 2.0) every GL call would crash: the game goes
    // on without drawing.
    RenderGL::SetGLAvailable(current && supported);
    if (!RenderGL::IsGLAvailable())
        return;

    // Magenta stays the clear colour until other code sets one, as SceneRenderTask::Render does
    // for its pass.
    glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
    glClearDepth(1.0);
    glClearStencil(0);
    glDepthFunc(GL_LESS);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    SetBlendMode(BlendAlpha);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
}

// Both failure paths release before asserting, so a false result leaves neither a context nor a
// window handle held.
bool Renderer::CreateContext()
{
    m_renderContext = m_deviceContext ? Platform::CreateGLContext(m_deviceContext) : nullptr;
    if (!m_renderContext)
    {
        ReleaseContext();
        ASSERT(false, L"Could not create OpenGL Render Context");
        return false;
    }
    if (!Platform::MakeGLContextCurrent(m_deviceContext, m_renderContext))
    {
        ReleaseContext();
        ASSERT(false, L"Could not make Render Context current");
        return false;
    }
    return true;
}

// m_deviceContext doubles as the mark that there is something to release, so a second call does
// nothing. GL is marked unavailable first, and the context stops being current before it is
// deleted.
void Renderer::ReleaseContext()
{
    if (!m_deviceContext)
        return;
    RenderGL::SetGLAvailable(false);
    Platform::MakeGLContextCurrent(m_deviceContext, nullptr);
    if (m_renderContext)
    {
        Platform::DeleteGLContext(m_renderContext);
        m_renderContext = nullptr;
    }
    m_deviceContext = 0;
}

void Renderer::Shutdown()
{
    ReleaseContext();
}

void Renderer::Update(float)
{
    // Read and cleared before the early return, so a request lasts for one Update even if that one
    // draws nothing.
    const bool skipDrawing = m_skipNextFrameDrawing;
    m_skipNextFrameDrawing = false;
    if (!m_window || m_window->ShouldQuit())
        return;
    // A minimised or hidden window shows nothing: its frames are not drawn.
    if (RenderGL::IsGLAvailable() && Platform::IsNativeWindowVisible(m_deviceContext))
    {
        BeginFrame();
        for (size_t i = 0; i < m_renderTasks.size(); ++i)
        {
            RenderTask* task = m_renderTasks[i].task;
            // A task builds and draws before the next one builds, so a later task can rely on what
            // earlier ones drew.
            task->BuildQueue();
            if (!skipDrawing || task->RunsInUndrawnFrames())
                task->Render();
        }
        if (!skipDrawing)
            Platform::SwapWindowBuffers(m_deviceContext);
    }
    m_window->UpdateCursorClip();
}

// Clears what the last frame's tasks left behind; the camera stays null until a pass sets its own.
// SetTextureLODBias only stores its value, which reaches GL here, for the active texture unit.
void Renderer::BeginFrame()
{
    m_currentCamera = nullptr;
    m_currentWorldMatrix.SetIdentity();
    SetBlendMode(BlendDisable);
    glTexEnvf(GL_TEXTURE_FILTER_CONTROL, GL_TEXTURE_LOD_BIAS, m_textureLODBias);
}

void Renderer::OnResize(int32_t width, int32_t height)
{
    if (RenderGL::IsGLAvailable())
        glViewport(0, 0, width, height == 0 ? 1 : height);
    // The tasks get the size as it came, so a height of 0 reaches them unchanged.
    for (size_t i = 0; i < m_renderTasks.size(); ++i)
    {
        RenderTask* task = m_renderTasks[i].task;
        if (task->FollowsWindowSize())
            task->OnResize(width, height);
    }
}

void Renderer::AddRenderTask(RenderTask* task, int32_t priority)
{
    if (!task)
        return;
    task->AddReference();
    RenderTaskEntry entry = {task, priority};
    m_renderTasks.push_back(entry);
    // Adding priority 10 to a list of 10 and 20 puts the new task second. Add and remove tasks
    // between frames: Update walks the list by index, and a change from inside a task could make
    // it skip one or run one twice.
    std::stable_sort(m_renderTasks.begin(), m_renderTasks.end(), HasLowerPriority);
}

void Renderer::RemoveRenderTask(RenderTask* task)
{
    for (size_t i = 0; i < m_renderTasks.size(); ++i)
    {
        if (m_renderTasks[i].task == task)
        {
            // One entry holds one reference, so a task added twice has to be removed twice.
            task->RemoveReference();
            m_renderTasks.erase(m_renderTasks.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

// Only a change of mode reaches GL. Code that sets blending directly in GL leaves
// m_currentBlendMode out of step, and a later call with the recorded mode then does nothing.
void Renderer::SetBlendMode(int32_t mode)
{
    if (mode == m_currentBlendMode)
        return;
    if (mode < BlendModeFirst || mode >= BlendModeEnd)
    {
        LogError(L"Invalid blend mode: %d", mode);
        m_currentBlendMode = mode;
        return;
    }
    if (RenderGL::IsGLAvailable())
    {
        if (mode == BlendDisable)
        {
            glDisable(GL_BLEND);
        }
        else
        {
            if (m_currentBlendMode == BlendDisable || m_currentBlendMode == -1)
                glEnable(GL_BLEND);
            // The first factor scales the new colour, the second the stored one, and the results
            // are added. For a new 0.4 with alpha 0.5 over a stored 0.8, BlendAlpha gives 0.2 +
            // 0.4 = 0.6, BlendAlphaAdditive 0.2 + 0.8 = 1.0, BlendMultiply 0.32 and BlendInvert
            // 0.4 * 0.2 = 0.08.
            switch (mode)
            {
            case BlendAlpha:
            case BlendAlphaRef: glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA); break;
            case BlendPremultipliedAlpha: glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
            case BlendMultiply: glBlendFunc(GL_DST_COLOR, GL_ZERO); break;
            case BlendAdditive: glBlendFunc(GL_ONE, GL_ONE); break;
            case BlendAlphaAdditive: glBlendFunc(GL_SRC_ALPHA, GL_ONE); break;
            case BlendInvert: glBlendFunc(GL_ONE_MINUS_DST_COLOR, GL_ZERO); break;
            default: break;
            }
        }
    }
    m_currentBlendMode = mode;
}

bool Renderer::CheckGLError(const wchar_t* where)
{
    if (!RenderGL::IsGLAvailable())
        return true;
    // glGetError takes one recorded error and clears it, so an error left by earlier code is
    // reported under this caller's name.
    GLenum code = glGetError();
    if (code == GL_NO_ERROR)
        return true;
    if (!s_glErrorReported)
    {
        s_glErrorReported = true;
        LogError(L"%s failed (0x%x):  %S.\n", where ? where : L"", static_cast<unsigned>(code), GLErrorText(code));
    }
    return false;
}
