// The renderer on a real context: start-up state, blend-mode GL state, frames, the
// viewport on resize, the window's resizes it is told of, and the one-shot GL error report.

#include "../RenderTestSupport.h"

#include "Engine/Window/ResizeListener.h"
#include "Platform/PlatformTestHooks.h"
#include "Render/OpenGL.h"
#include "Render/RenderTarget/BackBufferRenderTarget.h"
#include "Render/RenderTask.h"
#include "Render/Renderer/BlendMode.h"

#include <algorithm>

namespace
{
// Drives a live renderer and reads the outcome back from GL state, from the renderer's getters and
// from the error log. The task declared here does no drawing: it counts the queue-building and
// drawing calls, so the frame test can tell whether a frame ran its tasks. The fixture adds
// nothing of its own; renderer, window and bringUp come from the base fixture. Steps that end the
// context, the window or the renderer come after the checks that need them alive.
class CountingTask : public RenderTask
{
public:
    CountingTask() : RenderTask(false) {}
    void BuildQueue() override { ++built; }
    void Render() override { ++drawn; }
    int built = 0;
    int drawn = 0;
};

// Returns x, y, width and height as a vector, so one comparison checks all four and a failure
// prints them together.
std::vector<int> Viewport()
{
    GLint v[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, v);
    return {v[0], v[1], v[2], v[3]};
}
} // namespace

class RendererGLTest : public RenderManagersTest
{
};

TEST_F(RendererGLTest, InitSetsTheDefaultState)
{
    EXPECT_TRUE(renderer->HasContext());
    GLfloat clear[4] = {0, 0, 0, 0};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    // Red and blue at 1 with green at 0 make the clear colour magenta.
    EXPECT_FLOAT_EQ(clear[0], 1.0f);
    EXPECT_FLOAT_EQ(clear[1], 0.0f);
    EXPECT_FLOAT_EQ(clear[2], 1.0f);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    GLint depthFunc = 0, stencilBits = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
    EXPECT_EQ(depthFunc, GL_LESS);
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    EXPECT_EQ(stencilBits, 8);
    EXPECT_EQ(renderer->GetBlendMode(), BlendAlpha);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(Viewport(), (std::vector<int>{0, 0, WindowSize, WindowSize}));
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();

    // Shutdown has to follow the GL queries above, which need a current context. Afterwards both
    // the renderer and the GL wrapper must report that there is none.
    renderer->Shutdown();
    EXPECT_FALSE(renderer->HasContext());
    EXPECT_FALSE(RenderGL::IsGLAvailable());
}

TEST_F(RendererGLTest, BlendModesSetBlendingAndFactors)
{
    struct Case
    {
        int mode;
        bool enabled;
        GLint source, destination;
    };
    // The order is part of the test. The second BlendDisable follows modes that turned blending
    // on, and the closing BlendInvert must turn it on again from off. That last entry is also the
    // recorded mode on which the check after the loop relies.
    const Case cases[] = {
        {BlendDisable, false, -1, -1},
        {BlendMultiply, true, GL_DST_COLOR, GL_ZERO},
        {BlendAdditive, true, GL_ONE, GL_ONE},
        {BlendAlpha, true, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA},
        {BlendPremultipliedAlpha, true, GL_ONE, GL_ONE_MINUS_SRC_ALPHA},
        {BlendAlphaRef, true, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA},
        {BlendAlphaAdditive, true, GL_SRC_ALPHA, GL_ONE},
        {BlendInvert, true, GL_ONE_MINUS_DST_COLOR, GL_ZERO},
        {BlendDisable, false, -1, -1},
        {BlendInvert, true, GL_ONE_MINUS_DST_COLOR, GL_ZERO},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(BlendModeToString(c.mode));
        renderer->SetBlendMode(c.mode);
        EXPECT_EQ(glIsEnabled(GL_BLEND) == GL_TRUE, c.enabled);
        // A source of -1 marks a mode with blending off, where no factors are compared.
        if (c.source != -1)
        {
            GLint source = 0, destination = 0;
            glGetIntegerv(GL_BLEND_SRC_RGB, &source);
            glGetIntegerv(GL_BLEND_DST_RGB, &destination);
            EXPECT_EQ(source, c.source);
            EXPECT_EQ(destination, c.destination);
        }
    }
    // Asking for the recorded mode again makes no GL call: a change made behind the
    // renderer's back stays.
    glDisable(GL_BLEND);
    // BlendInvert is still recorded from the last case, so this call must return without enabling
    // blending again.
    renderer->SetBlendMode(BlendInvert);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(RendererGLTest, FramesRunTasksUntilTheWindowIsDestroyed)
{
    CountingTask* task = ENGINE_NEW CountingTask();
    renderer->AddRenderTask(task, 0);
    // The blend mode and the world matrix are changed first, so the checks after Update can tell a
    // reset from values that were never touched. Element 12 of the matrix is the x translation,
    // which is 0 in the identity.
    renderer->SetBlendMode(BlendAdditive);
    renderer->GetCurrentWorldMatrix().m[12] = 5.0f;
    renderer->Update(0.016f);
    EXPECT_EQ(task->built, 1);
    EXPECT_EQ(task->drawn, 1);
    // Every frame starts with blending off, no camera and the identity world matrix.
    EXPECT_EQ(renderer->GetBlendMode(), BlendDisable);
    EXPECT_EQ(renderer->GetCurrentCamera(), nullptr);
    EXPECT_FLOAT_EQ(renderer->GetCurrentWorldMatrix().m[12], 0.0f);

    Platform::DestroyNativeWindow(m_window->GetHandle());
    // The second Update proves something only if the window really reports quitting; both counters
    // must then stay at 1.
    ASSERT_TRUE(m_window->ShouldQuit());
    renderer->Update(0.016f);
    EXPECT_EQ(task->built, 1);
    EXPECT_EQ(task->drawn, 1);
    task->RemoveReference();
}

TEST_F(RendererGLTest, ResizeSetsTheViewportWithAtLeastOneRow)
{
    // A height of 0 is raised to 1, so 40 x 0 gives the viewport 0, 0, 40, 1.
    renderer->OnResize(40, 0);
    EXPECT_EQ(Viewport(), (std::vector<int>{0, 0, 40, 1}));
    BackBufferRenderTarget* target = ENGINE_NEW BackBufferRenderTarget(WindowSize, WindowSize);
    target->Resize(30, 0);
    // Bind puts the target's own size into the viewport, so it has to follow Resize: 30 x 0
    // arrives as 30 x 1.
    target->Bind();
    EXPECT_EQ(Viewport(), (std::vector<int>{0, 0, 30, 1}));
    target->RemoveReference();
}

TEST_F(RendererGLTest, OnlyTheFirstGLErrorOfTheRunIsLogged)
{
    EXPECT_TRUE(Renderer::CheckGLError(L"Nothing"));
    // 0x7FFF is no GL capability, so the call raises GL_INVALID_ENUM, the 0x500 expected in the
    // log below.
    glEnable(0x7FFF);
    EXPECT_FALSE(Renderer::CheckGLError(L"First"));
    glBindTexture(0x7FFF, 0);
    // The second error still makes the check return false; just its log entry is held back, which
    // leaves one entry in all.
    EXPECT_FALSE(Renderer::CheckGLError(L"Second"));
    std::vector<std::string> entries = ErrorLogEntries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_NE(ReadErrorLog().find(" First failed (0x500):  invalid enumerant.\n"), std::string::npos) << ReadErrorLog();
}

// The program has the window tell the renderer of its size changes. A renderer given
// another window, or one that goes while its window stays, is told no more: a resize
// afterwards reaches nothing that is gone.
TEST_F(RendererGLTest, ARendererThatLeavesItsWindowIsToldOfNoMoreResizes)
{
    // Counts the entries instead of searching for one, so a double registration would show up as
    // 2.
    const auto listensTo = [this](Window* window) {
        const auto& listeners = window->GetResizeListeners();
        return std::count(listeners.begin(), listeners.end(), static_cast<ResizeListener*>(renderer));
    };
    bringUp.Start(GameBringUp::Set().With(GameBringUp::Entry::ResizeListener));
    ASSERT_EQ(1, listensTo(m_window));

    Window* other = ENGINE_NEW Window(L"Other window", 32, 32, false);
    ASSERT_NE(nullptr, other);
    renderer->SetWindow(other);
    EXPECT_EQ(0, listensTo(m_window));
    // The renderer goes back to the first window before the test releases the other one.
    renderer->SetWindow(m_window);
    other->RemoveReference();

    // Registered by hand, so that the take-down below has a listener entry to clear from the
    // window.
    m_window->AddResizeListener(renderer);
    bringUp.TakeDown(GameBringUp::Set()
                         .With(GameBringUp::Entry::Renderer)
                         .With(GameBringUp::Entry::TextureManager)
                         .With(GameBringUp::Entry::MaterialManager));
    // The take-down has ended the renderer, so the fixture's pointer is cleared and cannot be used
    // again.
    renderer = nullptr;
    EXPECT_TRUE(m_window->GetResizeListeners().empty());
    ASSERT_TRUE(Platform::Test::PushResize(m_window->GetHandle(), 80, 48));
    // The pushed resize is delivered by this update. The new size of 80 x 48 shows that the
    // message did arrive, with no listener left to be called.
    WindowMessenger::GetInstance()->Update(0.0f);
    EXPECT_EQ(80, m_window->GetWidth());
    EXPECT_EQ(48, m_window->GetHeight());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}
