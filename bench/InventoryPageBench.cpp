// The inventory screen's refresh: InventoryPage::Refresh (every row of the item list made
// again from its template, and the icons of the two hands and ten pockets) on the game's own
// inventory page, for a character carrying the starting kit and more stacks, so that the
// list holds 50, 200 and 500 rows. The inventory's changed flag runs it after every use,
// equip and pocket move, so it happens in single frames of play.
//
//   InventoryRefresh/N   frameShare_pct: the refresh's share of a 60 Hz frame (goal: at
//                        most 50 for 200 rows); perRow_us; allocationsPerRow: heap blocks
//                        the list takes per row (goal: the same at every N, so nothing
//                        grows with the list beyond its rows); slotAllocations: the blocks
//                        of the twelve slot icons and the labels, the same at every N
//   InventoryRefreshNewRows/N   the list alone into an empty list (the first refresh after
//                        the page is loaded): every row made from its template
//
// Run from the repository's bin/ folder (data from "../Data/"), under a display:
//   cd bin && xvfb-run -a ../build/bench/InventoryPageBench

#include "BenchSupport.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/Dock/DockManager.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/Generation/ContentWorldSetup.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/InventoryItem.h"
#include "Game/Items/InventorySetupInfo.h"
#include "Game/Quest/QuestManager.h"
#include "Game/UI/GameUIClasses.h"
#include "Game/UI/Inventory/InventoryPage.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameWorld.h"
#include "UI/UIContainer.h"
#include "UI/UIManager.h"
#include "UI/UIScrollableList.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
const char* const PagePath = "../Data/UI/Pages/ClothingPage.lua";
const double FrameSeconds = 1.0 / 60.0;

struct Stage
{
    BenchSupport::GLStage gl;
    GameWorld* world = nullptr;
    Character* player = nullptr;
    InventoryPage* page = nullptr;
    int32_t extraStacks = 0;

    bool Start()
    {
        if (!gl.Open(L"Inventory page bench", 1366, 768,
                     GameBringUp::Rendering()
                         .With(GameBringUp::Entry::FontManager)
                         .With(GameBringUp::Entry::UIManager)))
            return false;
        UIManager* ui = UIManager::GetInstance();
        RegisterGameUIClasses(ui);
        QuestManager::Create();
        DockManager::Create();
        world = ENGINE_NEW GameWorld();
        if (!world)
            return false;
        world->RegisterObjectTypes();
        ContentWorldSetup::RegisterWith(*world);
        ActiveWorld::SetMain(world);
        DockManager::GetInstance()->SetWorld(world);
        player = ENGINE_NEW Character(L"Player");
        if (!player)
            return false;
        const GameObjectId id = world->GetNextId();
        world->SetNextId(id + 1);
        const Vector3 at(0.0f, 0.0f, 0.0f);
        player->Initialize(id, world, &at, 0.0f);
        if (!world->AddObject(player))
        {
            GameWorld::DiscardObject(player);
            player = nullptr;
            return false;
        }
        page = dynamic_cast<InventoryPage*>(ui->GetPage(PagePath));
        if (!page || !player->GetInventory())
            return false;
        ui->ShowPage(PagePath);
        page->SetCharacter(player);
        return page->GetItemList() && page->GetItemList()->GetContainer();
    }

    // Stacks of distinct names added (or the last ones taken away) until the list holds
    // rows rows.
    bool FillTo(int32_t rows)
    {
        Inventory* inventory = player->GetInventory();
        while (static_cast<int32_t>(inventory->GetItems().size()) > rows && extraStacks > 0)
        {
            inventory->RemoveItem(inventory->GetItems().back(), true);
            --extraStacks;
        }
        while (static_cast<int32_t>(inventory->GetItems().size()) < rows)
        {
            const std::wstring name = L"BenchStack" + std::to_wstring(extraStacks++);
            InventorySetupInfo setup;
            setup.name = name;
            setup.itemDisplayName = name;
            setup.maxStackAmount = 99;
            setup.inventoryIconFile = L"../Data/Materials/Textures/Icons/Icon_medkit.tga";
            InventoryItem* item = ENGINE_NEW InventoryItem(name.c_str(), setup);
            if (!item)
                return false;
            item->SetCount(7);
            inventory->AddItem(item);
        }
        return static_cast<int32_t>(inventory->GetItems().size()) == rows;
    }

    // The rows shown.
    size_t Rows() const
    {
        size_t shown = 0;
        for (UIElement* row : page->GetItemList()->GetContainer()->GetChildren())
            shown += row->IsVisible() ? 1 : 0;
        return shown;
    }

    void Stop()
    {
        if (UIManager* ui = UIManager::Find())
            ui->HidePage(PagePath);
        if (world)
        {
            world->Clear();
            ActiveWorld::ClearMain(world);
            delete world;
            world = nullptr;
        }
        if (DockManager::Find())
            DockManager::Destroy();
        if (QuestManager::Find())
            QuestManager::Destroy();
        gl.Close();
    }
};

Stage* s_stage = nullptr;

void InventoryRefresh(benchmark::State& state)
{
    Stage& stage = *s_stage;
    const int32_t rows = static_cast<int32_t>(state.range(0));
    if (!stage.FillTo(rows))
    {
        state.SkipWithError("the inventory could not be filled");
        return;
    }
    // Once, so that every texture and font the rows use is loaded and the list has its
    // rows.
    stage.page->InventoryPage::Refresh();
    SystemMemoryAllocator& heap = GetMemoryManager().GetSystemAllocator();
    GetMemoryManager().SetBlockCounting(true);
    uint64_t listAllocations = 0;
    uint64_t otherAllocations = 0;
    double seconds = 0.0;
    for (auto _ : state)
    {
        // Refresh's own steps, counted apart: the list, then the slots and the labels.
        const double start = BenchSupport::ThreadSeconds();
        const uint64_t before = heap.GetAllocatedBlocks();
        stage.page->RebuildItemList();
        const uint64_t listed = heap.GetAllocatedBlocks();
        stage.page->RefreshSlots();
        stage.page->GetLayout().UpdateCapacityAndMoney(stage.player);
        const uint64_t after = heap.GetAllocatedBlocks();
        seconds += BenchSupport::ThreadSeconds() - start;
        listAllocations += listed - before;
        otherAllocations += after - listed;
    }
    GetMemoryManager().SetBlockCounting(false);
    const double iterations = static_cast<double>(state.iterations());
    const double shown = static_cast<double>(stage.Rows());
    const double perRefresh = iterations > 0.0 ? seconds / iterations : 0.0;
    state.counters["rows"] = shown;
    state.counters["frameShare_pct"] = perRefresh / FrameSeconds * 100.0;
    state.counters["perRow_us"] = shown > 0.0 ? perRefresh / shown * 1e6 : 0.0;
    state.counters["allocationsPerRow"] =
        shown > 0.0 && iterations > 0.0 ? static_cast<double>(listAllocations) / iterations / shown : 0.0;
    state.counters["slotAllocations"] = iterations > 0.0 ? static_cast<double>(otherAllocations) / iterations : 0.0;
}
BENCHMARK(InventoryRefresh)->Arg(50)->Arg(200)->Arg(500)->Apply(BenchSupport::Steady)->Unit(benchmark::kMillisecond);

// The same refresh into an empty list (the first one after the page is loaded): every row
// made from its template.
void InventoryRefreshNewRows(benchmark::State& state)
{
    Stage& stage = *s_stage;
    const int32_t rows = static_cast<int32_t>(state.range(0));
    if (!stage.FillTo(rows))
    {
        state.SkipWithError("the inventory could not be filled");
        return;
    }
    SystemMemoryAllocator& heap = GetMemoryManager().GetSystemAllocator();
    GetMemoryManager().SetBlockCounting(true);
    uint64_t allocations = 0;
    double seconds = 0.0;
    for (auto _ : state)
    {
        stage.page->GetItemList()->ClearElements();
        const uint64_t before = heap.GetAllocatedBlocks();
        const double start = BenchSupport::ThreadSeconds();
        stage.page->RebuildItemList();
        seconds += BenchSupport::ThreadSeconds() - start;
        allocations += heap.GetAllocatedBlocks() - before;
    }
    GetMemoryManager().SetBlockCounting(false);
    const double iterations = static_cast<double>(state.iterations());
    const double shown = static_cast<double>(stage.Rows());
    state.counters["rows"] = shown;
    state.counters["perRow_us"] = shown > 0.0 && iterations > 0.0 ? seconds / iterations / shown * 1e6 : 0.0;
    state.counters["allocationsPerRow"] =
        shown > 0.0 && iterations > 0.0 ? static_cast<double>(allocations) / iterations / shown : 0.0;
}
BENCHMARK(InventoryRefreshNewRows)->Arg(50)->Arg(200)->Arg(500)->Apply(BenchSupport::Steady)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunStage(argc, argv, s_stage,
                                  "InventoryPageBench: the page or its character could not be made (run from bin/ "
                                  "under a display)");
}
