// The crafting, store and stash screens as they are shown, in the running game's bring-up:
//
//   StorePageShow      the store screen shown for a player with 200 stacks and a store with
//                      200 in stock: both lists made (what entering the store sub-state does)
//   StashPageShow      the stash screen shown for a player with 200 stacks and 200 stashed
//   CraftingRebuild    the recipe list built into an empty list (the page's first showing)
//                      for a book of 200 unlocked sets with 100 crafting tools standing near
//                      the player: the tool search, the grouping, every row made
//   CraftingReshow     the same rebuild with the rows of the last one at hand (every later
//                      showing, the filters and show-all)
//   CraftingRefreshRows  the rows recoloured after an inventory change, as the page does
//                      instead of a rebuild
//
// Counters: frameShare_pct, the share of a 60 Hz frame, from the thread's processor time
// over the loop (the wall time of a loaded machine says more about the machine) (goal: at
// most 50 for the three shows); refreshToRebuild (CraftingRefreshRows only): its time over
// the rebuild's (goal: at most 0.2); clear_ms (CraftingRebuild only): the processor time of
// emptying the list before each rebuild, every row and its drawables freed.
//
// Run from the repository's bin/ folder (data from "../Data/"), under a display:
//   cd bin && xvfb-run -a ../build/bench/TradePagesBench

#include "BenchSupport.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameManager.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Placeable/Kinds/CraftingTool.h"
#include "Game/Generation/Descriptors/AreaDescriptor.h"
#include "Game/Items/Crafting/RecipeBook.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/InventoryItem.h"
#include "Game/Items/InventorySetupInfo.h"
#include "Game/States/MainGameState.h"
#include "Game/Store/Stash.h"
#include "Game/Store/Store.h"
#include "Game/UI/Crafting/CraftingPage.h"
#include "Game/UI/GameUIClasses.h"
#include "Game/UI/PlayerStashPage/PlayerStashPage.h"
#include "Game/UI/Store/StorePage.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"
#include "UI/UIManager.h"
#include "UI/UIScrollableList.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

namespace
{
const char* const StorePath = "../Data/UI/Pages/StorePage.lua";
const char* const StashPath = "../Data/UI/Pages/PlayerStashPage.lua";
const char* const CraftingPath = "../Data/UI/Pages/CraftingPage.lua";
const double FrameSeconds = 1.0 / 60.0;
const int32_t Stacks = 200;
const int32_t Sets = 200;
const int32_t Tools = 100;

InventoryItem* MakeStack(const std::wstring& name)
{
    InventorySetupInfo setup;
    setup.name = name;
    setup.itemDisplayName = name;
    setup.maxStackAmount = 99;
    setup.buyPrice = 3;
    setup.sellPrice = 1;
    setup.inventoryFilter = 3;
    setup.inventoryIconFile = L"../Data/Materials/Textures/Icons/Icon_medkit.tga";
    InventoryItem* item = ENGINE_NEW InventoryItem(name.c_str(), setup);
    if (item)
        item->SetCount(7);
    return item;
}

struct Stage
{
    BenchSupport::GLStage gl;
    GameWorld* world = nullptr;
    WorldArea* area = nullptr;
    WorldArea* previousArea = nullptr;
    PlayerCharacter* player = nullptr;
    Store* store = nullptr;
    Vector<PlaceableObject*> tools;
    double rebuildSeconds = 0.0;

    bool Start()
    {
        if (!gl.Open(L"Trade pages bench", 1366, 768,
                     GameBringUp::RunningGame()
                         .With(GameBringUp::Entry::FontManager)
                         .With(GameBringUp::Entry::UIManager)))
            return false;
        UIManager* ui = UIManager::Find();
        if (!ui)
            return false;
        if (ui->GetPageClasses().count("StorePage") == 0)
            RegisterGameUIClasses(ui);
        GameManager* game = GameManager::Find();
        MainGameState* state = game ? game->GetMainGameState() : nullptr;
        world = state ? state->GetWorld() : nullptr;
        if (!world)
            return false;
        player = ENGINE_NEW PlayerCharacter(L"Player");
        if (!player)
            return false;
        const GameObjectId id = world->GetNextId();
        world->SetNextId(id + 1);
        const Vector3 at(0.0f, 0.0f, 0.0f);
        player->Initialize(id, world, &at, 0.0f);
        if (!world->AddObject(player) || !player->GetInventory() || !player->GetRecipeBook())
            return false;
        return FillStore() && FillStash() && FillBook() && PlaceTools();
    }

    // The player sells the store its first 200 stacks and keeps 200 more.
    bool FillStore()
    {
        ScriptSpace space;
        if (space.RunString("storeName = 'Bench Goods' maxItemsToSelect = 0") != 0)
            return false;
        ScriptTableAccessor table;
        table.InitFromGlobals(space);
        store = ENGINE_NEW Store(table);
        if (!store)
            return false;
        Inventory* inventory = player->GetInventory();
        for (int32_t i = 0; i < 2 * Stacks; ++i)
        {
            InventoryItem* item = MakeStack(L"BenchStack" + std::to_wstring(i));
            if (!item)
                return false;
            InventoryItem* held = inventory->AddItem(item);
            if (i < Stacks && !store->SellItem(player, held, held->GetCount()))
                return false;
        }
        return static_cast<int32_t>(store->GetStock().size()) == Stacks;
    }

    bool FillStash()
    {
        for (int32_t i = 0; i < Stacks; ++i)
            player->GetStash().AddItem(MakeStack(L"BenchStashed" + std::to_wstring(i)));
        return static_cast<int32_t>(player->GetStash().GetItems().size()) == Stacks;
    }

    // 200 unlocked sets of one recipe each, made by the tool kit or one of the tools.
    bool FillBook()
    {
        std::string text = "RecipeSets = {";
        for (int32_t i = 0; i < Sets; ++i)
            text += "{ baseName = 'BenchSet" + std::to_string(i) + "', displayName = 'Bench Set " +
                    std::to_string(i) + "', iconTextureName = '', craftTools = { '" +
                    (i % 2 == 0 ? std::string("ToolKit") : "BenchTool" + std::to_string(i % 7)) +
                    "' }, startLocked = false, Recipes = { { normalProduct = 'BenchStack" +
                    std::to_string(Stacks + i % Stacks) +
                    "', qualityProduct = 'Wood', masterCraftProduct = 'Wood', craftQuantity = 1, "
                    "Ingredients = { { ingredient = 'BenchStack" +
                    std::to_string(Stacks + (i * 7) % Stacks) + "', quantity = " + std::to_string(1 + i % 9) +
                    " } } } } },";
        text += "}";
        ScriptSpace space;
        if (space.RunString(text.c_str()) != 0)
            return false;
        ScriptTableAccessor globals;
        globals.InitFromGlobals(space);
        ScriptTableAccessor sets;
        if (!globals.GetTable("RecipeSets", sets))
            return false;
        RecipeBook* book = player->GetRecipeBook();
        sets.ForEachTableEntry([book](ScriptTableAccessor& entry) { book->AddRecipeSet(ENGINE_NEW RecipeSet(entry)); },
                               [] {});
        return book->GetRecipeSets().size() >= static_cast<size_t>(Sets);
    }

    // A world area made current, holding 100 crafting tools within reach of the player.
    bool PlaceTools()
    {
        const Vector3 origin(0.0f, 0.0f, 0.0f);
        area = world->CreateObjectOfType<WorldArea>(WorldArea::ObjectFile, &origin, 0.0f);
        if (!area)
            return false;
        AreaDescriptor descriptor;
        descriptor.m_cellsPerTile = 1;
        descriptor.m_worldMaxTilesX = 32;
        descriptor.m_worldMaxTilesY = 32;
        area->InitFromDescriptor(descriptor);
        previousArea = world->GetCurrentArea();
        world->SetCurrentArea(area);
        for (int32_t i = 0; i < Tools; ++i)
        {
            const Vector3 at(static_cast<float>(i % 20) - 10.0f, static_cast<float>(i / 20) * 2.0f, 0.0f);
            CraftingTool* tool =
                world->CreateObjectOfType<CraftingTool>(L"../Data/Objects/Placeable/Workbench.lua", &at, 0.0f);
            if (!tool)
                return false;
            tool->SetName(L"BenchTool" + std::to_wstring(i % 7));
            tools.push_back(tool);
            area->GetPlaceableSlots().GetSlots().push_back(tool);
        }
        return true;
    }

    void Stop()
    {
        if (UIManager* ui = UIManager::Find())
        {
            ui->HidePage(StorePath);
            ui->HidePage(StashPath);
            ui->HidePage(CraftingPath);
        }
        if (area)
        {
            // The tools never took cells of the area: they leave its list before it goes.
            for (PlaceableObject* tool : tools)
            {
                Vector<PlaceableObject*>& placed = area->GetPlaceableSlots().GetSlots();
                placed.erase(std::remove(placed.begin(), placed.end(), tool), placed.end());
                GameWorld::DiscardObject(tool);
            }
            tools.clear();
            world->SetCurrentArea(previousArea);
            GameWorld::DiscardObject(area);
            area = nullptr;
        }
        if (store)
            store->RemoveReference();
        store = nullptr;
        if (world && player)
        {
            world->DestroyObject(player);
            world->ProcessPendingDestruction();
        }
        gl.Close();
    }
};

Stage* g_stage = nullptr;

// The mean processor time of the loop's iterations as a share of a frame.
void ReportFrameShare(benchmark::State& state, double seconds)
{
    const double perIteration = state.iterations() ? seconds / static_cast<double>(state.iterations()) : 0.0;
    state.counters["frameShare_pct"] = 100.0 * perIteration / FrameSeconds;
}

template <typename Show>
void TimedShows(benchmark::State& state, const char* path, Show show)
{
    UIManager* ui = UIManager::GetInstance();
    const double cpuStart = BenchSupport::ThreadSeconds();
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        ui->ShowPage(path);
        show();
        const auto end = std::chrono::steady_clock::now();
        const double elapsed = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(elapsed);
        ui->HidePage(path);
    }
    const double cpuSeconds = BenchSupport::ThreadSeconds() - cpuStart;
    ReportFrameShare(state, cpuSeconds);
}

void StorePageShow(benchmark::State& state)
{
    StorePage* page = dynamic_cast<StorePage*>(UIManager::GetInstance()->GetPage(StorePath));
    if (!page)
    {
        state.SkipWithError("no store page");
        return;
    }
    TimedShows(state, StorePath, [&] {
        page->SetCharacter(g_stage->player);
        page->SetStore(g_stage->store);
    });
}

void StashPageShow(benchmark::State& state)
{
    PlayerStashPage* page = dynamic_cast<PlayerStashPage*>(UIManager::GetInstance()->GetPage(StashPath));
    if (!page)
    {
        state.SkipWithError("no stash page");
        return;
    }
    TimedShows(state, StashPath, [&] { page->SetCharacter(g_stage->player); });
}

CraftingPage* ShownCraftingPage()
{
    UIManager* ui = UIManager::GetInstance();
    CraftingPage* page = dynamic_cast<CraftingPage*>(ui->GetPage(CraftingPath));
    if (page && !page->IsVisible())
    {
        ui->ShowPage(CraftingPath);
        page->SetCharacter(g_stage->player);
    }
    return page;
}

void CraftingRebuildFrom(benchmark::State& state, bool fromEmpty)
{
    CraftingPage* page = ShownCraftingPage();
    if (!page)
    {
        state.SkipWithError("no crafting page");
        return;
    }
    if (page->FindNearbyCraftingTools().size() != static_cast<size_t>(Tools))
    {
        state.SkipWithError("the tools are not within reach");
        return;
    }
    double cpuSeconds = 0.0;
    double clearSeconds = 0.0;
    for (auto _ : state)
    {
        page->MarkListDirty();
        if (fromEmpty)
        {
            const double clearBefore = BenchSupport::ThreadSeconds();
            page->GetItemList()->ClearElements();
            clearSeconds += BenchSupport::ThreadSeconds() - clearBefore;
        }
        const double cpuBefore = BenchSupport::ThreadSeconds();
        const auto start = std::chrono::steady_clock::now();
        page->RebuildItemList();
        cpuSeconds += BenchSupport::ThreadSeconds() - cpuBefore;
        const auto end = std::chrono::steady_clock::now();
        const double elapsed = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(elapsed);
    }
    ReportFrameShare(state, cpuSeconds);
    state.counters["rows"] = static_cast<double>(page->GetRecipeRows().size());
    if (fromEmpty && state.iterations())
        state.counters["clear_ms"] = 1000.0 * clearSeconds / static_cast<double>(state.iterations());
    if (fromEmpty)
        g_stage->rebuildSeconds = state.iterations() ? cpuSeconds / static_cast<double>(state.iterations()) : 0.0;
}

void CraftingRebuild(benchmark::State& state) { CraftingRebuildFrom(state, true); }
void CraftingReshow(benchmark::State& state) { CraftingRebuildFrom(state, false); }

void CraftingRefreshRows(benchmark::State& state)
{
    CraftingPage* page = ShownCraftingPage();
    if (!page)
    {
        state.SkipWithError("no crafting page");
        return;
    }
    page->MarkListDirty();
    page->RebuildItemList();
    const double cpuStart = BenchSupport::ThreadSeconds();
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        page->RebuildItemList(); // not dirty: the rows are only recoloured
        const auto end = std::chrono::steady_clock::now();
        const double elapsed = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(elapsed);
    }
    const double cpuSeconds = BenchSupport::ThreadSeconds() - cpuStart;
    ReportFrameShare(state, cpuSeconds);
    const double perIteration = state.iterations() ? cpuSeconds / static_cast<double>(state.iterations()) : 0.0;
    if (g_stage->rebuildSeconds > 0.0)
        state.counters["refreshToRebuild"] = perIteration / g_stage->rebuildSeconds;
}

BENCHMARK(StorePageShow)->Apply(BenchSupport::Steady)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(StashPageShow)->Apply(BenchSupport::Steady)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(CraftingRebuild)->Apply(BenchSupport::Steady)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(CraftingReshow)->Apply(BenchSupport::Steady)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(CraftingRefreshRows)->Apply(BenchSupport::Steady)->UseManualTime()->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunStage(argc, argv, g_stage,
                                  "TradePagesBench: no GL context or no game (run from bin/ under a display)");
}
