// The item tooltip's ShowItem, called every frame while the mouse rests on an icon: for
// the item it already shows (it only measures and moves) against a new item (its four texts
// set again and its state asked for). Run from bin/ under a display.

#include "BenchSupport.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/Items/InventoryItem.h"
#include "Game/Items/InventorySetupInfo.h"
#include "Game/UI/GameUIClasses.h"
#include "Game/UI/Inventory/ToolTip.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"
#include "UI/TextJustify.h"
#include "UI/UIManager.h"
#include "UI/UIPage.h"

#include <benchmark/benchmark.h>

namespace
{
// Times a tooltip's ShowItem in two ways, with the same item every frame and with two items in
// turn. Stage builds what both need: a GL window, a page made from this Lua text, the tooltip
// found in that page and two items. The text leaves the page's description in the script's
// globals, from which Start creates the page. Both benchmarks reach the one stage through g_stage
// and, after their loops, check which item the tooltip ended on.
const char* const ToolTipPage = "dofile('../Data/UI/Parts/ToolTip.lua')"
                                " objectType = 'UIPage' name = 'Tips' elements = { PageToolTipElement() }";

// The name serves as both key and display name; price and weight are the same for every item, so
// two items differ only in name and description. The caller owns the result.
InventoryItem* MakeItem(const wchar_t* name, const wchar_t* description)
{
    InventorySetupInfo setup;
    setup.name = name;
    setup.itemDisplayName = name;
    setup.itemDescription = description;
    setup.buyPrice = 30;
    setup.sellPrice = 8;
    setup.weight = 0.2f;
    return ENGINE_NEW InventoryItem(name, setup);
}

struct Stage
{
    BenchSupport::GLStage gl;
    UIPage* page = nullptr;
    ToolTip* tip = nullptr;
    InventoryItem* first = nullptr;
    InventoryItem* second = nullptr;

    bool Start()
    {
        if (!gl.Open(L"Tooltip bench", 800, 600, GameBringUp::Rendering().With(GameBringUp::Entry::UIManager)))
            return false;
        UIManager* ui = UIManager::GetInstance();
        RegisterGameUIClasses(ui);
        ScriptSpace* space = ENGINE_NEW ScriptSpace();
        if (!space)
            return false;
        // Must come before the script runs, so that the names are defined while the tooltip part
        // is read.
        space->ExportEnum("TextJustify", &GetTextJustifyName, 1, 7);
        if (space->RunString(ToolTipPage) != 0)
        {
            delete space;
            return false;
        }
        {
            // The inner scope ends the accessor's life before the space it reads can be deleted
            // below.
            ScriptTableAccessor globals;
            globals.InitFromGlobals(*space);
            page = CreateFromBlueprint(ui->GetPageClasses(), globals);
        }
        if (!page)
        {
            delete space;
            return false;
        }
        // Up to here each failure deletes the space by hand; from here on the stage leaves it to
        // the page.
        page->SetScriptSpace(space);
        tip = GetItemToolTip(page);
        first = MakeItem(L"First Aid Kit", L"Bandages and salve: restores health when used from the pockets "
                                           L"or the inventory, a little at a time.");
        second = MakeItem(L"Lamp Oil", L"Burns for a long time in any lantern; keep it away from open flames "
                                       L"and sparks of the grinder.");
        return tip && tip->IsComplete() && first && second;
    }

    // Also copes with a Start that failed midway, as deleting a null pointer does nothing. The
    // page goes before the items its tooltip may still be showing, and the GL stage closes last.
    void Stop()
    {
        delete page;
        delete first;
        delete second;
        gl.Close();
    }
};

Stage* g_stage = nullptr;

// The mouse moves over the icon of the item the tooltip shows.
void ShowItemMove(benchmark::State& state)
{
    Stage& s = *g_stage;
    // Shown once before timing, so that even the first timed call finds its item already up.
    s.tip->ShowItem(s.first, 0.0f, 0.0f, 0.0f, ToolTipAnchor_BelowRight);
    int frame = 0;
    float leftmost = 1e9f;
    float rightmost = -1e9f;
    for (auto _ : state)
    {
        // x runs from 0 to 99 and starts over (frame 250 gives 50), so the position differs from
        // the frame before.
        s.tip->ShowItem(s.first, static_cast<float>(frame % 100), 20.0f, 0.0f, ToolTipAnchor_BelowRight);
        ++frame;
        const float x = s.tip->GetLocalPosition().x;
        leftmost = x < leftmost ? x : leftmost;
        rightmost = x > rightmost ? x : rightmost;
    }
    state.counters["movedPixels"] = rightmost - leftmost;
    // (A run of one frame has nowhere to move to.)
    BenchSupport::RequireMeasured(state,
                                  frame >= 1 && s.tip->GetShownItem() == s.first && (frame < 2 || rightmost > leftmost),
                                  "the tooltip did not show the item or did not move");
}
BENCHMARK(ShowItemMove)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);

// The mouse goes from one icon to another every frame.
void ShowItemNew(benchmark::State& state)
{
    Stage& s = *g_stage;
    int frame = 0;
    for (auto _ : state)
    {
        // Even frames show the second item and odd ones the first, so no two frames in a row ask
        // for the same one.
        s.tip->ShowItem(frame % 2 == 0 ? s.second : s.first, static_cast<float>(frame % 100), 20.0f, 0.0f,
                        ToolTipAnchor_BelowRight);
        ++frame;
    }
    // frame is now one past the last index: after 3 frames the last was 2, which showed the second
    // item, and 3 is odd, so the second is expected.
    BenchSupport::RequireMeasured(state, frame >= 1 && s.tip->GetShownItem() == (frame % 2 == 0 ? s.first : s.second),
                                  "the tooltip did not change items");
}
BENCHMARK(ShowItemNew)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunStage(argc, argv, g_stage,
                                  "ToolTipBench: no GL context or no tooltip part (run from bin/ under a display)");
}
