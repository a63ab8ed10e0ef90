// Text layout of a page of about 5,000 glyphs in the game's baked font: the word-wrapped
// layout of a 700-pixel column (glyphs per millisecond = items per second / 1000), and
// the layout and drawing of the same page (wall time, the software renderer's threads
// included).
//
// Run from the repository's bin/ folder (data from "../Data/") under a display:
//   cd bin && xvfb-run -a ../build/bench/TextBench

#include "BenchSupport.h"
#include "Core/Math/Frustum.h"
#include "Core/Memory/MemoryManager.h"
#include "Render/BasicRenderQueue.h"
#include "Render/Font/Font.h"
#include "Render/Font/FontManager.h"
#include "Render/OrthoCamera.h"
#include "Render/RenderTestHooks.h"
#include "Render/Renderer/Renderer.h"
#include "Render/TextRenderTextureObject.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
// Lays out one fixed page of text over and over, first alone and then with its drawing. Stage
// opens the GL context with the font manager and builds the camera, the queue and the text object.
// The benchmarks reach them through g_stage, which main passes to RunStage. Both work on the same
// text object, whose string and box stay as Start left them, so each iteration repeats the same
// work.
const int ViewSize = 512;

struct Stage
{
    BenchSupport::GLStage gl;
    OrthoCamera* camera = nullptr;
    TextRenderTextureObject* text = nullptr;
    BasicRenderQueue* queue = nullptr;
    size_t glyphs = 0;

    bool Start()
    {
        if (!gl.Open(L"Text bench", ViewSize, ViewSize,
                     GameBringUp::Rendering().With(GameBringUp::Entry::FontManager)))
            return false;
        Renderer* renderer = Renderer::GetInstance();
        camera = ENGINE_NEW OrthoCamera(static_cast<float>(ViewSize), static_cast<float>(ViewSize));
        camera->SetScale(Vector2(1.0f, 1.0f));
        renderer->SetCurrentCamera(camera);
        queue = ENGINE_NEW BasicRenderQueue();
        FontDescription font{L"Sans16", L"../Data/Text/Font/DejaVuSans16.fnt", L"../Data/Text/Font/DejaVuSans16.tga"};
        text = ENGINE_NEW TextRenderTextureObject(&font);
        if (!text || !text->GetFont())
            return false;
        std::wstring page;
        const std::wstring sentence = L"The quick brown fox jumps over the lazy dog while the airship drifts east. ";
        // The sentence has 75 characters, so the length first divides by 7 at 525 and a line break
        // follows; after that one comes every four sentences. The loop ends at 5041 characters, 16
        // of them line breaks, and glyphs counts them all, spaces and breaks included.
        while (page.size() < 5000)
        {
            page += sentence;
            if (page.size() % 7 == 0)
                page += L"\n";
        }
        glyphs = page.size();
        text->SetText(page);
        text->SetBoxSize(700.0f, 100000.0f);
        text->SetWordWrap(true);
        text->SetJustification(TextRenderTextureObject::JustifyLeft, TextRenderTextureObject::JustifyTop);
        return true;
    }

    void Stop()
    {
        // Start can fail half way, so each pointer may still be null here. The context closes
        // last, after the objects that draw through it are released.
        if (text)
            text->RemoveReference();
        if (queue)
            queue->RemoveReference();
        delete camera;
        gl.Close();
    }
};

Stage* g_stage = nullptr;

void LayoutPage(benchmark::State& state)
{
    for (auto _ : state)
    {
        g_stage->text->UpdateLayout();
        benchmark::DoNotOptimize(g_stage->text->GetLines().data());
    }
    state.counters["glyphs"] = static_cast<double>(g_stage->glyphs);
    state.counters["lines"] = static_cast<double>(g_stage->text->GetLines().size());
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(g_stage->glyphs));
}
BENCHMARK(LayoutPage)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);

void LayoutAndDrawPage(benchmark::State& state)
{
    for (auto _ : state)
    {
        g_stage->text->UpdateLayout();
        g_stage->queue->Add(g_stage->text, g_stage->text->GetMaterial());
        g_stage->queue->Render();
        // Without this the queue would still hold the page when the next iteration adds it again.
        g_stage->queue->Clear();
        // Waiting inside the timed loop charges the drawing to the iteration that asked for it.
        RenderGL::Test::Finish();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(g_stage->glyphs));
}
BENCHMARK(LayoutAndDrawPage)->Apply(BenchSupport::SteadyLongWall)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunStage(argc, argv, g_stage,
                                  "TextBench: no GL context or no baked font (run from bin/ under a display)");
}
