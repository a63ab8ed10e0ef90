// Costs of the UI for a page of 500 elements (a long scroll list of images with its bar):
// one UIManager update with mouse input (event pass, hit tests, list synchronisation), the
// container's layout of its items, and the draw submission of the UI pass (the pages'
// queue building, with the stencil clip objects), and a whole rendered frame of the page
// (wall time: the software renderer draws on threads of its own). Run from bin/ under a
// display.

#include "BenchSupport.h"
#include "Core/Math/Frustum.h"
#include "Core/Memory/MemoryManager.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/Input/Keyboard/WindowsKeyboard.h"
#include "Engine/Input/Mouse/WindowsMouse.h"
#include "Engine/Window/Window.h"
#include "Render/BasicRenderQueue.h"
#include "Render/Material/MaterialManager.h"
#include "Render/OrthoCamera.h"
#include "Render/RenderTestHooks.h"
#include "Render/Renderer/Renderer.h"
#include "UI/UIContainer.h"
#include "UI/UIManager.h"
#include "UI/UIPage.h"
#include "UI/UIScrollableList.h"

#include <benchmark/benchmark.h>

namespace
{
const char* const BenchPage = "../Data/UI/Pages/UIBenchListPage.lua";

struct Stage
{
    BenchSupport::GLStage gl;
    Window* window = nullptr;
    WindowsKeyboard* keyboard = nullptr;
    WindowsMouse* mouse = nullptr;
    InputSystem* input = nullptr;
    UIManager* ui = nullptr;
    UIScrollableList* list = nullptr;
    BasicRenderQueue* queue = nullptr;
    Frustum frustum;
    int elementCount = 0;

    static int CountElements(UIElement* element)
    {
        int count = 1;
        for (UIElement* child : element->GetChildren())
            count += CountElements(child);
        return count;
    }

    bool Start()
    {
        if (!gl.OpenWindow(L"UI bench", 800, 600, GameBringUp::Rendering().With(GameBringUp::Entry::UIManager)))
            return false;
        window = gl.GetWindow();
        keyboard = ENGINE_NEW WindowsKeyboard();
        mouse = ENGINE_NEW WindowsMouse();
        window->RegisterKeyboard(keyboard);
        window->RegisterMouse(mouse);
        if (!gl.StartRenderer())
            return false;
        ui = UIManager::GetInstance();
        input = ENGINE_NEW InputSystem();
        input->RegisterDevice(keyboard);
        input->RegisterDevice(mouse);
        ui->SetInputSystem(input);
        ui->RegisterInputEvents();
        ui->ShowPage(BenchPage);
        UIPage* page = ui->GetPage(BenchPage);
        if (!page)
            return false;
        list = page->FindElementT<UIScrollableList>(L"BenchList", true);
        if (!list || !list->GetContainer())
            return false;
        for (UIElement* element : page->GetElements())
            elementCount += CountElements(element);
        queue = ENGINE_NEW BasicRenderQueue();
        frustum.SetFromMatrix(ui->GetCamera()->GetViewProjection());
        ui->Update(1.0f / 60.0f);
        return true;
    }

    void Stop()
    {
        if (queue)
            queue->RemoveReference();
        // The managers shut down before the input they use goes; they go with the window.
        BenchSupport::BringUp().Shutdown();
        ui = nullptr;
        if (input)
        {
            input->ClearEvents();
            input->ClearDevices();
            delete input;
        }
        if (window)
        {
            if (keyboard)
                window->UnregisterKeyboard(keyboard);
            if (mouse)
                window->UnregisterMouse(mouse);
        }
        gl.Close();
        if (keyboard)
            keyboard->RemoveReference();
        if (mouse)
            mouse->RemoveReference();
    }
};

Stage* g_stage = nullptr;

// One frame of input and update: the cursor moves over the list, the wheel turns every
// other frame, the left button goes down and up over the items.
void UIManagerUpdate(benchmark::State& state)
{
    Stage& s = *g_stage;
    int frame = 0;
    for (auto _ : state)
    {
        const float y = -0.4f + 0.8f * static_cast<float>(frame % 50) / 50.0f;
        s.mouse->OnMouseMove(-0.1f, y);
        if (frame % 2 == 0)
            s.mouse->OnMouseWheel(MouseAction_Wheel, frame % 4 == 0 ? -1.0f : 1.0f);
        if (frame % 10 == 0)
            s.mouse->OnMouseButton(MouseAction_LeftButton, (frame / 10) % 2 == 0);
        s.keyboard->Update();
        s.mouse->Update();
        s.ui->Update(1.0f / 60.0f);
        ++frame;
    }
    state.counters["elements"] = static_cast<double>(s.elementCount);
}
BENCHMARK(UIManagerUpdate)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);

void ContainerLayout(benchmark::State& state)
{
    UIContainer* container = g_stage->list->GetContainer();
    for (auto _ : state)
        container->Layout();
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(container->GetChildren().size()));
}
BENCHMARK(ContainerLayout)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);

// The UI pass's queue building for the page, then the queue emptied.
void DrawSubmission(benchmark::State& state)
{
    Stage& s = *g_stage;
    size_t queued = 0;
    for (auto _ : state)
    {
        s.ui->AddToRenderQueue(s.frustum, s.queue);
        queued = s.queue->GetEntries().size();
        s.queue->Clear();
    }
    state.counters["queued"] = static_cast<double>(queued);
}
BENCHMARK(DrawSubmission)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);

// A whole rendered frame of the UI pass (queue, stencil clip, draw calls, finish).
void RenderedFrame(benchmark::State& state)
{
    for (auto _ : state)
    {
        Renderer::GetInstance()->Update(0.0f);
        RenderGL::Test::Finish();
    }
}
BENCHMARK(RenderedFrame)->Apply(BenchSupport::SteadyLongWall)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunStage(argc, argv, g_stage,
                                  "UIBench: no GL context or no bench page (run from bin/ under a display)");
}
