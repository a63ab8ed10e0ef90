// The item catalogue: loading a catalogue of 200 entries (with the Lua states it opens),
// and making a plain, a clothing and a weapon item by name, each set against a copy of its
// prototype in the same benchmark ("timesCopy": the time of one item made by name over the
// time of one copy). Clothing and weapons read a configuration file: the "Configure"
// benchmarks build such an item from scratch, a Lua state opened, run and closed for the
// item, which is what every item cost before the catalogue kept its configured items.
//
//   build/bench/ItemFactoryBench

#include "BenchSupport.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/Items/ClothingItem.h"
#include "Game/Items/CreateInfos/ConfiguredItemCreateInfo.h"
#include "Game/Items/InventoryItem.h"
#include "Game/Items/ItemFactory.h"
#include "Game/Items/Weapons/MeleeWeaponItem.h"
#include "Lua/ScriptSpace.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace
{
// These counts drive both the generated text and the size check in Stage::Start. The benchmarks
// look up Plain42, Shirt7 and Club3 by name, so the counts must stay above 42, 7 and 3.
const int PlainEntries = 160;
const int ClothingEntries = 20;
const int WeaponEntries = 20;

// True only if every byte was written and the close succeeded. fclose stands left of the && so
// that the file is closed even after a short write, and its result counts because buffered data
// may only reach the disk there.
bool WriteText(const char* path, const std::string& text)
{
    FILE* out = std::fopen(path, "wb");
    if (!out)
        return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    return std::fclose(out) == 0 && written;
}

// The catalogue: plain items, shirts of one configuration file in several colours, and
// clubs of one weapon file; every entry with a full inventory record.
std::string CatalogueText()
{
    // S builds a new table on each call, so no two entries share an inventory record.
    std::string text = "local function S(name)\n"
                       "  return { ingredientName = '', inventoryIconFile = 'Icon.tga', pickupIconFile = 'Icon.tga',\n"
                       "    pickupType = 'TwoColorPickupType', iconPrimaryColor = 'White', iconSecondaryColor = 'White',\n"
                       "    maxStackAmount = 99, buyPrice = 3, sellPrice = 1, weight = 0.5, storeItemType = 'NotForSale',\n"
                       "    itemDisplayName = name, itemDescription = 'A thing.', pickupSound = '', pickupScript = '',\n"
                       "    zoomLevel = 0.065 }\n"
                       "end\n"
                       "ItemList = {\n";
    // snprintf cuts an entry off at 511 characters, which would leave broken Lua in the catalogue.
    // The longest entry, a shirt, takes a little over 300, so check the length again when adding
    // fields.
    char line[512];
    for (int i = 0; i < PlainEntries; ++i)
    {
        // The second collection cycles through Set0 to Set6: Plain42 lands in Set0 and Plain45 in
        // Set3.
        std::snprintf(line, sizeof(line),
                      "{ objectType = 'CraftItem', name = 'Plain%d', itemCollection = 'Loot, Set%d',"
                      " inventorySetupInfo = S('Plain %d') },\n",
                      i, i % 7, i);
        text += line;
    }
    for (int i = 0; i < ClothingEntries; ++i)
    {
        // The first colour component alternates between 0 and 1, so Shirt7 gets {1, 0.5, 0.25, 1}
        // and Shirt8 gets {0, 0.5, 0.25, 1}.
        std::snprintf(line, sizeof(line),
                      "{ objectType = 'ClothingItem', name = 'Shirt%d', inventorySetupInfo = S('Shirt %d'),\n"
                      "  configFile = '../Data/Objects/Shirt.lua',\n"
                      "  equipSetupInfo = { primaryColorName = 'Custom', primaryColor = {%d, 0.5, 0.25, 1},\n"
                      "    secondaryColorName = 'Custom', characterTraits = { armour = 1 }, airSupplyDecreaseRate = 1 } },\n",
                      i, i, i % 2);
        text += line;
    }
    for (int i = 0; i < WeaponEntries; ++i)
    {
        // The range grows with the index, from 5 for Club0 to 24 for Club19; Club3 has 8.
        std::snprintf(line, sizeof(line),
                      "{ objectType = 'MeleeWeapon', name = 'Club%d', inventorySetupInfo = S('Club %d'),\n"
                      "  configFile = '../Data/Objects/Club.lua',\n"
                      "  meleeWeaponSetupInfo = { timeBetweenAttacks = 0.5, attackRange = %d } },\n",
                      i, i, 5 + i);
        text += line;
    }
    // Closes ItemList. The comma left after the last entry is valid in a Lua table.
    return text + "}\n";
}

const char* const ShirtFile = "itemType = 'Clothing'\n"
                              "equipInfo = { locations = {'Shirt'},\n"
                              "  segments = { {name = 'Torso', loadTextures = true, loadAnimations = false, textures = 'Shirt'},\n"
                              "               {name = 'L_upper_arm', loadTextures = true, loadAnimations = false,\n"
                              "                textures = 'Shirt'},\n"
                              "               {name = 'R_upper_arm', loadTextures = true, loadAnimations = false,\n"
                              "                textures = 'Shirt'} },\n"
                              "  textureBaseDir = '../Data/Animations/Avatar' }\n";
const char* const ClubFile = "itemType = 'Weapon'\n"
                             "equipInfo = { weaponType = 'MeleeWeapon', locations = {'PrimaryItem'} }\n"
                             "weaponSegment = 'R_hand'\n"
                             "primaryColourParameter = 'uPrimaryColor'\n"
                             "secondaryColourParameter = 'uSecondaryColor'\n"
                             "aimingHeightOffset = 0.2\n"
                             "aimAlongWeaponSegment = true\n";

// Owns the folder and the factory that the benchmarks share. The files written by Start have to
// stay in place until Stop, because CatalogueLoad reads the catalogue again on every iteration.
struct Stage
{
    BenchSupport::ScratchProgramFolder scratch;
    ItemFactory* factory = nullptr;

    bool Start()
    {
        // Comes first because the paths below are relative to the current folder.
        if (!scratch.Enter("torvellan-item-bench"))
            return false;
        if (!WriteText("../Data/Objects/Shirt.lua", ShirtFile) || !WriteText("../Data/Objects/Club.lua", ClubFile) ||
            !WriteText("../Data/Objects/Catalogue.lua", CatalogueText()))
            return false;
        // Built only after all three files are written, since it loads the catalogue from the path
        // it is given.
        factory = ENGINE_NEW ItemFactory(L"../Data/Objects/Catalogue.lua");
        // The full count is 160 + 20 + 20 = 200. A catalogue that loaded only in part fails here
        // instead of giving times for a smaller one.
        return factory && factory->GetCreateInfos().size() == PlainEntries + ClothingEntries + WeaponEntries;
    }

    void Stop()
    {
        // Deleting null does nothing, so this also holds when Start ended before the factory was
        // made.
        delete factory;
        factory = nullptr;
        scratch.Leave();
    }
};

// The item benchmarks use this pointer without a null check, so they may run only while a started
// stage is set.
Stage* g_stage = nullptr;

void CatalogueLoad(benchmark::State& state)
{
    const uint64_t opened = ScriptSpace::GetStatesOpened();
    size_t entries = 0;
    for (auto _ : state)
    {
        // A local of the loop body, so each iteration times the factory's destruction as well as
        // the load.
        ItemFactory factory(L"../Data/Objects/Catalogue.lua");
        entries = factory.GetCreateInfos().size();
        benchmark::DoNotOptimize(entries);
    }
    state.counters["entries"] = static_cast<double>(entries);
    state.counters["luaStatesPerLoad"] =
        static_cast<double>(ScriptSpace::GetStatesOpened() - opened) / static_cast<double>(state.iterations());
}
BENCHMARK(CatalogueLoad)->Unit(benchmark::kMillisecond)->Apply(BenchSupport::Steady);

// Times one copy of the prototype, as many copies as the benchmark made items, after the
// benchmark's loop; the counters give both times and their ratio.
template <typename Item>
void CompareWithCopies(benchmark::State& state, double loopSeconds, const wchar_t* name)
{
    // The cast gives null for a missing prototype as well as for one of another class. The copy
    // below is made as exactly Item, so the template argument decides which class gets copied.
    const Item* prototype = dynamic_cast<const Item*>(g_stage->factory->GetItemPrototype(name));
    if (!prototype)
    {
        state.SkipWithError("no prototype of the item's class");
        return;
    }
    const double start = BenchSupport::ThreadSeconds();
    // The iteration count is complete only after the benchmark's own loop, so this must be called
    // after it. A plain loop keeps the copies out of the time the library reports.
    for (int64_t i = 0; i < static_cast<int64_t>(state.iterations()); ++i)
    {
        InventoryItem* copy = ENGINE_NEW Item(*prototype);
        benchmark::DoNotOptimize(copy);
        // The deletion is timed here as it is in the callers' loops, so both sides of the ratio
        // cover making and destroying an item.
        delete copy;
    }
    const double copySeconds = BenchSupport::ThreadSeconds() - start;
    const double item = BenchSupport::TimePerItem(state, loopSeconds, 1.0, 1e-9);
    const double copy = BenchSupport::TimePerItem(state, copySeconds, 1.0, 1e-9);
    state.counters["itemNs"] = item;
    state.counters["copyNs"] = copy;
    // An item of 3000 ns against a copy of 1500 ns gives 2. A copy time of zero reports 0 instead
    // of dividing by it.
    state.counters["timesCopy"] = copy > 0.0 ? item / copy : 0.0;
}

// Items made by name through the catalogue.
template <typename Item>
void CreateByName(benchmark::State& state, const wchar_t* name)
{
    const uint64_t opened = ScriptSpace::GetStatesOpened();
    const double start = BenchSupport::ThreadSeconds();
    for (auto _ : state)
    {
        InventoryItem* item = g_stage->factory->CreateItem(name, 1);
        benchmark::DoNotOptimize(item);
        delete item;
    }
    const double loopSeconds = BenchSupport::ThreadSeconds() - start;
    // Read before CompareWithCopies, so that any state opened while copying would not be counted
    // against the items made by name.
    state.counters["luaStatesPerItem"] =
        static_cast<double>(ScriptSpace::GetStatesOpened() - opened) / static_cast<double>(state.iterations());
    CompareWithCopies<Item>(state, loopSeconds, name);
}

// Items configured from scratch: their configuration file run for each.
template <typename Item>
void ConfigureFromFile(benchmark::State& state, const wchar_t* name)
{
    // An unknown name and an entry of another create-info class both end as null, and the
    // benchmark is skipped before its loop.
    auto found = g_stage->factory->GetCreateInfos().find(name);
    ConfiguredItemCreateInfo* info =
        found == g_stage->factory->GetCreateInfos().end() ? nullptr
                                                           : dynamic_cast<ConfiguredItemCreateInfo*>(found->second);
    if (!info)
    {
        state.SkipWithError("not an item of a configuration file");
        return;
    }
    const double start = BenchSupport::ThreadSeconds();
    for (auto _ : state)
    {
        // Called on the create info directly, not through the factory's CreateItem, and the caller
        // deletes the result.
        InventoryItem* item = info->BuildConfiguredItem();
        benchmark::DoNotOptimize(item);
        delete item;
    }
    // The elapsed time is worked out as an argument, before the call begins, so the copies are not
    // part of it.
    CompareWithCopies<Item>(state, BenchSupport::ThreadSeconds() - start, name);
}

void CreatePlainItem(benchmark::State& state)
{
    CreateByName<InventoryItem>(state, L"Plain42");
}
BENCHMARK(CreatePlainItem)->Apply(BenchSupport::Steady);

void CreateClothingItem(benchmark::State& state)
{
    CreateByName<ClothingItem>(state, L"Shirt7");
}
BENCHMARK(CreateClothingItem)->Apply(BenchSupport::Steady);

void CreateWeaponItem(benchmark::State& state)
{
    CreateByName<MeleeWeaponItem>(state, L"Club3");
}
BENCHMARK(CreateWeaponItem)->Apply(BenchSupport::Steady);

// Uses the same Shirt7 as CreateClothingItem, so the timesCopy values of the two can be set side
// by side.
void ConfigureClothingItem(benchmark::State& state)
{
    ConfigureFromFile<ClothingItem>(state, L"Shirt7");
}
BENCHMARK(ConfigureClothingItem)->Apply(BenchSupport::Steady);

// Pairs with CreateWeaponItem through Club3; change the name in both or the comparison is lost.
void ConfigureWeaponItem(benchmark::State& state)
{
    ConfigureFromFile<MeleeWeaponItem>(state, L"Club3");
}
BENCHMARK(ConfigureWeaponItem)->Apply(BenchSupport::Steady);
} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunStage(argc, argv, g_stage, "ItemFactoryBench: could not load the item catalogue");
}
