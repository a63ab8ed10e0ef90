// The recipe book: building it from the data set's recipe file (a Lua state opened, the
// file run, every set, recipe and ingredient option read, the state closed), as every
// player character does when it is made, against one frame of 60 Hz (16.7 ms). The
// counters give the sets and recipes read. CraftOnce is one craft of the first recipe of the
// first unlocked set from an inventory that holds just its ingredients (no player: the
// normal product); giving the ingredients and emptying the inventory are not timed.
//
// Run from the repository's bin/ folder (the data is read from "../Data/"):
//   cd bin && ../build/bench/CraftingBench

#include "BenchSupport.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/Items/Crafting/Recipe.h"
#include "Game/Items/Crafting/RecipeBook.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/InventoryItem.h"
#include "Game/Items/ItemFactory.h"
#include "Game/Items/ItemPickupFactory.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameWorld.h"

#include <benchmark/benchmark.h>

namespace
{
struct Stage
{
    GameWorld* world = nullptr;

    bool Start()
    {
        BenchSupport::BringUp().Start(GameBringUp::Files());
        world = ENGINE_NEW GameWorld();
        if (!world)
            return false;
        world->SetItems(ENGINE_NEW ItemPickupFactory());
        ActiveWorld::SetMain(world);
        RecipeBook book;
        return world->GetItemFactory() && !book.GetRecipeSets().empty();
    }

    void Stop() { BenchSupport::EndMainWorld(world); }
};

Stage* g_stage = nullptr;

void BuildRecipeBook(benchmark::State& state)
{
    size_t sets = 0;
    size_t recipes = 0;
    for (auto _ : state)
    {
        RecipeBook* book = ENGINE_NEW RecipeBook();
        benchmark::DoNotOptimize(book);
        if (book)
        {
            sets = book->GetRecipeSets().size();
            recipes = 0;
            for (const RecipeSet* set : book->GetRecipeSets())
                recipes += set->GetRecipes().size();
        }
        delete book;
    }
    state.counters["sets"] = static_cast<double>(sets);
    state.counters["recipes"] = static_cast<double>(recipes);
}
BENCHMARK(BuildRecipeBook)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);

void CraftOnce(benchmark::State& state)
{
    RecipeBook book;
    const Recipe* recipe = nullptr;
    for (const RecipeSet* set : book.GetRecipeSets())
    {
        if (!set->locked && !set->GetRecipes().empty())
        {
            recipe = set->GetRecipes().front();
            break;
        }
    }
    ItemFactory* factory = ItemFactory::GetMain();
    Inventory inventory(nullptr);
    inventory.DeleteAllItems();
    if (!recipe || !factory)
    {
        state.SkipWithError("no unlocked recipe");
        return;
    }
    for (auto _ : state)
    {
        state.PauseTiming();
        for (const Recipe::Ingredient& ingredient : recipe->GetIngredients())
        {
            InventoryItem* item = factory->CreateItem(ingredient.name.c_str(), ingredient.quantity);
            inventory.AddItem(item);
        }
        state.ResumeTiming();
        InventoryItem* made = recipe->Craft(&inventory);
        benchmark::DoNotOptimize(made);
        state.PauseTiming();
        inventory.DeleteAllItems();
        state.ResumeTiming();
    }
}
BENCHMARK(CraftOnce)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunStage(argc, argv, g_stage, "CraftingBench: could not read the items or the recipes (run from bin/)");
}
