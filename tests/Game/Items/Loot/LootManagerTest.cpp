// The loot table: which pair a source's drop comes from (first match by name, narrative
// and area), the counts, weights and item picks of the five spawner kinds, the reports of
// a broken file, spawners that hold themselves, and the shipped table.

#include "LootTestSupport.h"

#include "Game/Items/Consumables/RecipeItem.h"
#include "Game/Items/Crafting/RecipeBook.h"
#include "Game/Items/ItemFactory.h"
#include "Game/Items/Loot/MultiLootSpawner.h"
#include "Game/Items/Loot/NullLootSpawner.h"
#include "Game/Items/Loot/RandomLootSpawner.h"
#include "Game/Items/Loot/SingleLootSpawner.h"
#include "Game/Items/Loot/TypeBasedSelectSpawner.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <set>

namespace
{
// A pair of the source's name and the criteria keys given, dropping one item of the name.
std::string Pair(const std::string& source, const std::string& item, const std::string& criteria = std::string())
{
    // The trailing comma lets the results be joined with + into one Lua list, since a table
    // constructor accepts a comma after its last element. Extra criteria go inside the criteria
    // table after sourceObject: "areaName = 'Elsewhere'" for Crate gives { sourceObject = 'Crate',
    // areaName = 'Elsewhere' }.
    return "{ criteria = { sourceObject = '" + source + "'" + (criteria.empty() ? "" : ", " + criteria) +
           " }, spawner = { objectType = 'SingleLootSpawner', itemName = '" + item + "' } },";
}

// Writes the drops as one string so that names, counts and order are compared at once. Each entry
// ends in a space, which the expected strings must repeat: two single woods give "Woodx1 Woodx1 ",
// and no drops give "". Characters are narrowed one by one, so this suits plain ASCII item names.
std::string Names(const std::vector<Drop>& drops)
{
    std::string text;
    for (const Drop& drop : drops)
        text += std::string(drop.name.begin(), drop.name.end()) + "x" + std::to_string(drop.count) + " ";
    return text;
}

using LootManagerTest = LootWorldTest;

TEST_F(LootManagerTest, TheFirstPairWhoseNameNarrativeAndAreaMatchDrops)
{
    // The fixture has started the story at "Default", the third of Begin, Start, Default, Chapter1
    // and End. The order of the Crate pairs matters: three that fail for different reasons stand
    // before the first that fits, and another fitting one stands after it.
    LoadLoot(Pair("Crate", "Wood", "startNarrtiveSection = 'Chapter1'") +  // later in the story
             Pair("Crate", "Stone", "areaName = 'Elsewhere'") +             // another area
             Pair("Crate", "Sulphur", "endNarrtiveSection = 'Missing'") +   // not on the timeline
             Pair("Crate", "RifleAmmo") +                                   // Begin to End: the first match
             Pair("Crate", "HandGunAmmo") +                                 // never reached
             Pair("Barrel", "Wood", "startNarrtiveSection = 'Start', endNarrtiveSection = 'Default'") +
             Pair("Chest", "Wood", "endNarrtiveSection = 'Start'"));        // over before "Default"
    ASSERT_EQ(7u, loot.GetTable().size()) << ReadErrorLog();

    struct Case
    {
        const wchar_t* source;
        const char* drops;
    };
    // The lower-case "crate" finds nothing because names match by exact case. Barrel's range ends
    // at the current section and still drops, so the end of a range is inclusive.
    const Case cases[] = {
        {L"Crate", "RifleAmmox1 "}, {L"crate", ""}, {L"Barrel", "Woodx1 "}, {L"Chest", ""}, {L"Nobody", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.drops, Names(SpawnOnce(c.source))) << std::string(c.source, c.source + wcslen(c.source));

    // Further on in the story the first pair is the one that matches.
    QuestManager::GetInstance()->StartNarrativeSection(L"Chapter1");
    // The Wood pair gives no end section, so it stays open from Chapter1 on and, being first in
    // the table, now wins over RifleAmmo.
    EXPECT_EQ("Woodx1 ", Names(SpawnOnce(L"Crate")));
    // Barrel's range ended with "Default", so one section later it no longer matches.
    EXPECT_EQ("", Names(SpawnOnce(L"Barrel")));
    // The log was last cleared in SetUp, so this covers the load as well: the unknown section
    // 'Missing' only keeps its pair from matching and reports nothing.
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(LootManagerTest, CountsSpeedsAndPlacesStayInTheirRanges)
{
    // 'Three' pins the count by making both bounds equal, 'OneToFour' sets the ranges checked in
    // the loop, and 'Default' leaves out the optional keys to show what they fall back to.
    LoadLoot("{ criteria = { sourceObject = 'Three' }, spawner = { objectType = 'SingleLootSpawner', itemName = 'Wood',"
             " minCount = 3, maxCount = 3 } },"
             "{ criteria = { sourceObject = 'OneToFour' }, spawner = { objectType = 'SingleLootSpawner', itemName = 'Money',"
             " minCount = 1, maxCount = 4, maxSpeedX = 4, minSpeedY = 8, maxSpeedY = 12,"
             " positionVariance = { 1, 2, 5 } } },"
             "{ criteria = { sourceObject = 'Default' }, spawner = { objectType = 'SingleLootSpawner', itemName = 'Stone' } },");
    ASSERT_EQ(3u, loot.GetTable().size()) << ReadErrorLog();
    // A fixed seed makes the random draws repeatable, so the check that all four counts turn up
    // cannot pass on one run and fail on the next.
    RandomSeed(11);
    std::set<int32_t> seen;
    for (int i = 0; i < 60; ++i)
    {
        // SpawnOnce takes the pickups out of the world again, so each pass sees only the drops of
        // its own spawn.
        const std::vector<Drop> three = SpawnOnce(L"Three");
        ASSERT_EQ(1u, three.size());
        EXPECT_EQ(3, three[0].count);

        const Vector3 source(10.0f, 20.0f, 3.0f);
        const std::vector<Drop> money = SpawnOnce(L"OneToFour", source);
        ASSERT_EQ(1u, money.size());
        EXPECT_EQ(L"Money", money[0].name);
        EXPECT_GE(money[0].count, 1);
        EXPECT_LE(money[0].count, 4);
        seen.insert(money[0].count);
        // The absolute value allows a throw to either side: maxSpeedX = 4 bounds the speed in both
        // directions, while the vertical speed has a lower bound of its own.
        EXPECT_LE(std::fabs(money[0].velocity.x), 4.0f);
        EXPECT_GE(money[0].velocity.y, 8.0f);
        EXPECT_LE(money[0].velocity.y, 12.0f);
        EXPECT_LE(std::fabs(money[0].position.x - source.x), 1.0f);
        EXPECT_LE(std::fabs(money[0].position.y - source.y), 2.0f);
        // The source lies at z = 3 and the variance allows 5 in z, yet the drop must be at exactly
        // 0. Neither value may reach the pickup's depth.
        EXPECT_EQ(0.0f, money[0].position.z) << "drops lie in the world's plane";
    }
    EXPECT_EQ(4u, seen.size()) << "every count from 1 to 4 comes up";

    // Without keys: one item, thrown straight up at 20, from the source itself.
    const std::vector<Drop> plain = SpawnOnce(L"Default", Vector3(1.0f, 2.0f, 0.0f));
    ASSERT_EQ(1u, plain.size());
    EXPECT_EQ(1, plain[0].count);
    EXPECT_EQ(0.0f, plain[0].velocity.x);
    EXPECT_FLOAT_EQ(20.0f, plain[0].velocity.y);
    EXPECT_FLOAT_EQ(1.0f, plain[0].position.x);
    EXPECT_FLOAT_EQ(2.0f, plain[0].position.y);
}

TEST_F(LootManagerTest, AMaxCountBelowMinCountIsReportedAtLoadAndMinCountDrops)
{
    LoadLoot("{ criteria = { sourceObject = 'Odd' }, spawner = { objectType = 'SingleLootSpawner', itemName = 'Wood',"
             " minCount = 4, maxCount = 2 } },");
    // The count of exactly one matters: the reversed range is reported when the table is read,
    // with both numbers and the count that will be used instead.
    EXPECT_EQ(1, ErrorLogCount("Loot spawner for 'Wood' has maxCount 2 below minCount 4: it drops 4")) << ReadErrorLog();
    // The load's report has to go first, or the check after the loop could not tell it from one
    // made while spawning.
    ClearErrorLog();
    for (int i = 0; i < 10; ++i)
    {
        const std::vector<Drop> drops = SpawnOnce(L"Odd");
        ASSERT_EQ(1u, drops.size());
        EXPECT_EQ(4, drops[0].count);
    }
    EXPECT_TRUE(ErrorLogMessages().empty()) << "nothing more at spawn: " << ReadErrorLog();
}

TEST_F(LootManagerTest, RandomChoicesFollowTheWeightsAndZeroWeightsFallBackToTheLastEntry)
{
    // Three cases of weighting. With all weights zero the last entry, Sulphur, is taken. In
    // 'OneCounts' the weight of -2 gives Sulphur no chance and takes none from Stone. In 'Both'
    // the string among the selections is passed over without a report, and the null spawner is a
    // real choice that drops nothing.
    LoadLoot("{ criteria = { sourceObject = 'AllZero' }, spawner = { objectType = 'RandomLootSpawner', selections = {"
             "  { objectType = 'SingleLootSpawner', weight = 0, itemName = 'Wood' },"
             "  { objectType = 'SingleLootSpawner', weight = 0, itemName = 'Stone' },"
             "  { objectType = 'SingleLootSpawner', weight = 0, itemName = 'Sulphur' } } } },"
             "{ criteria = { sourceObject = 'OneCounts' }, spawner = { objectType = 'RandomLootSpawner', selections = {"
             "  { objectType = 'SingleLootSpawner', weight = 0, itemName = 'Wood' },"
             "  { objectType = 'SingleLootSpawner', weight = 1, itemName = 'Stone' },"
             "  { objectType = 'SingleLootSpawner', weight = -2, itemName = 'Sulphur' } } } },"
             "{ criteria = { sourceObject = 'Both' }, spawner = { objectType = 'RandomLootSpawner', selections = {"
             "  { objectType = 'SingleLootSpawner', weight = 1, itemName = 'Wood' },"
             "  'not a spawner',"
             "  { objectType = 'NullLootSpawner', weight = 1 } } } },");
    ASSERT_EQ(3u, loot.GetTable().size()) << ReadErrorLog();
    RandomSeed(3);
    int wood = 0;
    int nothing = 0;
    for (int i = 0; i < 100; ++i)
    {
        EXPECT_EQ("Sulphurx1 ", Names(SpawnOnce(L"AllZero")));
        EXPECT_EQ("Stonex1 ", Names(SpawnOnce(L"OneCounts")));
        const std::vector<Drop> both = SpawnOnce(L"Both");
        wood += both.size() == 1 ? 1 : 0;
        nothing += both.empty() ? 1 : 0;
    }
    // The two counters cover one drop and no drop, so a sum of 100 also proves that no spawn of
    // 'Both' gave two or more.
    EXPECT_EQ(100, wood + nothing);
    // Equal weights of 1 and 1 should give about 50 each in 100 draws. The bound of 25 leaves wide
    // room for chance but still fails if one side is strongly favoured.
    EXPECT_GT(wood, 25);
    EXPECT_GT(nothing, 25);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(LootManagerTest, AMissingFileLeavesTheTableEmptyAndNothingDrops)
{
    // Pins the path constant itself. It is relative, so which file it finds depends on the working
    // directory of the process.
    EXPECT_STREQ(L"../Data/Quests/LootSpawnConfig.lua", LootManager::LootSpawnConfigPath);
    const std::wstring missing = WidePath("Missing.lua");
    loot.Load(gameWorld->GetItemFactory(), missing.c_str());
    EXPECT_TRUE(loot.GetTable().empty());
    EXPECT_EQ(1, ErrorLogCount("Error running loot file: '" + Path("Missing.lua") + "'")) << ReadErrorLog();
    // Spawning from a table that never loaded must be harmless: there is no pair to match, so
    // nothing drops.
    EXPECT_TRUE(SpawnOnce(L"StorageCrate").empty());
}

TEST_F(LootManagerTest, BrokenElementsAreReportedAndSkipped)
{
    // Each element is broken in its own way except the second 'Multi', which is sound and would
    // drop Wood. It is there to show whether the search goes on past the empty 'Multi' before it.
    LoadLoot("'text',"
             "{ spawner = { objectType = 'NullLootSpawner' } },"
             "{ criteria = { sourceObject = 'NoSpawner' } },"
             "{ criteria = { sourceObject = 'Unknown' }, spawner = { objectType = 'GoldenSpawner' } },"
             "{ criteria = { sourceObject = 'Random' }, spawner = { objectType = 'RandomLootSpawner' } },"
             "{ criteria = { sourceObject = 'Multi' }, spawner = { objectType = 'MultiLootSpawner' } },"
             "{ criteria = { sourceObject = 'Multi' }, spawner = { objectType = 'SingleLootSpawner', itemName = 'Wood' } },"
             "{ criteria = { }, spawner = { objectType = 'SingleLootSpawner', itemName = 'Wood' } },");
    const char* const messages[] = {
        "Error getting criteria spawner pair table.", "Error getting criteria table.", "Error getting spawner table.",
        "Blueprint for type: GoldenSpawner not found", "RandomLootSpawner selections table not found",
        "MultiLootSpawner spawners table not found",
    };
    // Each message must appear exactly once: a missing one means a fault went unreported, and a
    // second one means that an element was reported twice or that one fault set off another's
    // message.
    for (const char* message : messages)
        EXPECT_EQ(1, ErrorLogCount(message)) << message << "\n" << ReadErrorLog();
    // Only the start of the message is compared; the rest of its text is left open.
    EXPECT_EQ(1, ErrorLogCountStartingWith("Error getting string")) << "sourceObject is required\n" << ReadErrorLog();
    // The empty random and multi spawners are pairs of their own: they stop the search.
    ASSERT_EQ(4u, loot.GetTable().size());
    EXPECT_TRUE(SpawnOnce(L"Random").empty());
    // The later 'Multi' pair holds Wood, so an empty result proves that the first match ends the
    // search even when its spawner has nothing to drop.
    EXPECT_TRUE(SpawnOnce(L"Multi").empty());
}

TEST_F(LootManagerTest, ASpawnerTableThatHoldsItselfIsCutWhereItRepeats)
{
    // The table is created first and given its spawners in a second statement, because a Lua local
    // is not yet in scope inside its own constructor. LoadLoot writes only the LootSpawnTable
    // assignment, so a file that needs local statements is written and loaded by hand.
    WriteText("Loop.lua",
              "local loop = { objectType = 'MultiLootSpawner' }\n"
              "loop.spawners = { loop, { objectType = 'SingleLootSpawner', itemName = 'Wood' },\n"
              "                  { objectType = 'RandomLootSpawner', selections = { loop } } }\n"
              "LootSpawnTable = { { criteria = { sourceObject = 'Loop' }, spawner = loop } }\n");
    loot.Load(gameWorld->GetItemFactory(), WidePath("Loop.lua").c_str());
    // There are two reports because loop turns up inside itself twice: directly in its spawners,
    // and again in the selections of the random spawner below it.
    EXPECT_EQ(2, ErrorLogCount("Loot spawner table contains itself: the nested copy is skipped")) << ReadErrorLog();
    ASSERT_EQ(1u, loot.GetTable().size());
    const MultiLootSpawner* multi = dynamic_cast<const MultiLootSpawner*>(loot.GetTable()[0].spawner);
    ASSERT_NE(nullptr, multi);
    // Of the three entries only the direct copy of loop is removed. The random spawner stays
    // although its one selection was cut, and it then adds no drop, which is why the spawn gives a
    // single Wood.
    EXPECT_EQ(2u, multi->GetSpawners().size()) << "the wood and the random choice, which holds nothing";
    EXPECT_EQ("Woodx1 ", Names(SpawnOnce(L"Loop")));

    // The same table twice side by side is no loop.
    WriteText("Twice.lua", "local wood = { objectType = 'SingleLootSpawner', itemName = 'Wood' }\n"
                           "LootSpawnTable = { { criteria = { sourceObject = 'Twice' },\n"
                           "    spawner = { objectType = 'MultiLootSpawner', spawners = { wood, wood } } } }\n");
    ClearErrorLog();
    // LoadLoot would clear the old table first; since this test calls Load directly, it must do so
    // itself.
    loot.Clear();
    loot.Load(gameWorld->GetItemFactory(), WidePath("Twice.lua").c_str());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    // Only a table nested within itself counts as a loop. One shared by two neighbours is built
    // for both, so each gives its own Wood.
    EXPECT_EQ("Woodx1 Woodx1 ", Names(SpawnOnce(L"Twice")));
}

TEST_F(LootManagerTest, NestingStopsAtItsDepthLimitWithAReport)
{
    // A chain of MultiLootSpawners, the table's own first, with the wood at the bottom.
    auto chain = [](int spawners) {
        // The wood counts as a level, so the loop adds spawners - 1 wrappers: chain(1) is the bare
        // wood, and chain(3) is a multi within a multi around the wood.
        std::string text = "{ objectType = 'SingleLootSpawner', itemName = 'Wood' }";
        for (int i = 1; i < spawners; ++i)
            text = "{ objectType = 'MultiLootSpawner', spawners = { " + text + " } }";
        return text;
    };
    const int limit = LootSpawnerRegistry::MaxNestingDepth;
    LoadLoot("{ criteria = { sourceObject = 'AtLimit' }, spawner = " + chain(limit) + " }," +
             "{ criteria = { sourceObject = 'OverLimit' }, spawner = " + chain(limit + 1) + " },");
    // Only the 'OverLimit' chain reports. Had the deepest level allowed been cut too, 'AtLimit'
    // would add a second report and lose its Wood.
    EXPECT_EQ(1, ErrorLogCount("Loot spawners nested deeper than " + std::to_string(limit) +
                               " levels: the deeper ones are skipped"))
        << ReadErrorLog();
    ASSERT_EQ(2u, loot.GetTable().size());
    EXPECT_EQ("Woodx1 ", Names(SpawnOnce(L"AtLimit")));
    // The pair itself stays in the table and matches, but the wood at level limit + 1 was cut, so
    // the innermost multi spawner that is left holds nothing.
    EXPECT_EQ("", Names(SpawnOnce(L"OverLimit")));
}

TEST_F(LootManagerTest, TypeBasedCandidatesAreTheCataloguesItemsOfTheTypeInTheHalfOpenPriceRange)
{
    WriteText("Catalogue.lua",
              "local function item(name, kind, price)\n"
              "  return { objectType = 'CraftItem', name = name, inventorySetupInfo = { buyPrice = price, storeItemType = kind } }\n"
              "end\n"
              "ItemList = { item('Bread', 'Food', 5), item('Cheese', 'Food', 10), item('Feast', 'Food', 50),\n"
              "  item('Soup', 'Food', 0), item('Plank', 'CraftIngredient', 5) }\n");
    // A small catalogue of its own gives this test known prices, independent of the shipped items
    // and their balance.
    ItemFactory catalogue(WidePath("Catalogue.lua"));
    struct Case
    {
        std::string keys;
        std::vector<std::wstring> candidates;
    };
    // The lower bound is included and the upper is not. From 0 to 50, Feast at 50 is left out;
    // from 5 to 10, Bread at 5 stays and Cheese at 10 goes; from 5 to 5 nothing can fit. In the
    // exclusion case only 'Cheese' has an effect, as 'cheese' names no item here and Plank is of
    // another type.
    const Case cases[] = {
        {"storeItemType = 'Food', priceMin = 0, priceMax = 50", {L"Bread", L"Cheese", L"Soup"}},
        {"storeItemType = 'Food', priceMin = 5, priceMax = 10", {L"Bread"}},
        {"storeItemType = 'Food', priceMin = 5, priceMax = 5", {}},
        {"storeItemType = 'Food', priceMin = 0, priceMax = 100, itemsToExclude = { 'Cheese', 'cheese', 'Plank' }",
         {L"Bread", L"Feast", L"Soup"}},
        {"storeItemType = 'CraftIngredient', priceMin = 0, priceMax = 100", {L"Plank"}},
        {"storeItemType = 'Armour', priceMin = 0, priceMax = 100", {}},
    };
    for (const Case& c : cases)
    {
        WriteText("Spawner.lua", "spawner = { objectType = 'TypeBasedSelectSpawner', " + c.keys + " }\n");
        // A fresh script space for each case keeps the globals of the one before from leaking in.
        // It is declared before the two accessors that read from it, so it is destroyed after
        // them.
        ScriptSpace space;
        ScriptTableAccessor globals;
        ASSERT_TRUE(globals.InitFromFile(space, WidePath("Spawner.lua")));
        ScriptTableAccessor table;
        ASSERT_TRUE(globals.GetTable("spawner", table));
        // Only the one kind is registered, since these spawner tables nest no others. The test
        // reaches the registry directly, without a LootManager, so that it can pass its own
        // catalogue.
        LootSpawnerRegistry registry;
        registry.Register("TypeBasedSelectSpawner", &CreateBlueprint<LootSpawner, TypeBasedSelectSpawner>);
        LootSpawner* spawner = registry.CreateSpawner(table, &catalogue);
        const TypeBasedSelectSpawner* typed = dynamic_cast<const TypeBasedSelectSpawner*>(spawner);
        ASSERT_NE(nullptr, typed) << c.keys;
        std::vector<std::wstring> names;
        for (const TypeBasedSelectSpawner::Candidate& candidate : typed->GetCandidates())
            names.push_back(candidate.name);
        // The vectors are compared in order. The expected names follow both the catalogue file and
        // the alphabet, and they are read before any spawn can shuffle the candidates.
        EXPECT_EQ(c.candidates, names) << c.keys;
        // The spawner was created outside a LootManager, so the test owns it and must delete it.
        delete spawner;
    }
}

TEST_F(LootManagerTest, TypeBasedDropsAreWorthTheDrawnValueAndAtLeastOne)
{
    // Of the catalogue's weapons priced 1, hand gun ammunition alone is left.
    const std::string ammo = "storeItemType = 'Weapon', priceMin = 1, priceMax = 2, "
                             "itemsToExclude = { 'RifleAmmo', 'MinigunAmmo' }";
    LoadLoot("{ criteria = { sourceObject = 'Ten' }, spawner = { objectType = 'TypeBasedSelectSpawner', " + ammo +
             ", quantityPriceMin = 10, quantityPriceMax = 10 } },"
             "{ criteria = { sourceObject = 'Cheap' }, spawner = { objectType = 'TypeBasedSelectSpawner', " + ammo +
             ", quantityPriceMin = 0.2, quantityPriceMax = 0.5 } },"
             "{ criteria = { sourceObject = 'Free' }, spawner = { objectType = 'TypeBasedSelectSpawner',"
             " storeItemType = 'NotForSale', priceMin = 0, priceMax = 1, quantityPriceMin = 50, quantityPriceMax = 50 } },"
             "{ criteria = { sourceObject = 'None' }, spawner = { objectType = 'TypeBasedSelectSpawner',"
             " storeItemType = 'Weapon', priceMin = 100000, priceMax = 200000 } },");
    ASSERT_EQ(4u, loot.GetTable().size()) << ReadErrorLog();
    // The drawn value is fixed at 10 because both bounds are equal, and at a price of 1 that buys
    // 10 rounds.
    EXPECT_EQ("HandGunAmmox10 ", Names(SpawnOnce(L"Ten")));
    // A value between 0.2 and 0.5 buys less than one round at a price of 1; the count is raised to
    // one, not rounded down to nothing.
    EXPECT_EQ("HandGunAmmox1 ", Names(SpawnOnce(L"Cheap"))) << "a value below the price still drops one";
    // More than one item may be free, so the spawn is repeated to try different picks. The item's
    // price is looked up by the dropped name, as the pick is not known beforehand.
    for (int i = 0; i < 10; ++i)
    {
        const std::vector<Drop> free = SpawnOnce(L"Free");
        ASSERT_EQ(1u, free.size());
        // A price of 0 cannot divide the value of 50, so the count has to be a rule of its own:
        // one.
        EXPECT_EQ(1, free[0].count) << "a free item drops once";
        const InventorySetupInfo* setup = gameWorld->GetItemFactory()->GetInventorySetupInfo(free[0].name.c_str());
        ASSERT_NE(nullptr, setup);
        EXPECT_EQ(0, setup->buyPrice);
    }
    // No weapon costs that much, so the spawner has no candidates. Its pair is still kept, as the
    // table size of four shows, and spawning from it is not an error.
    EXPECT_TRUE(SpawnOnce(L"None").empty());

    // Before "Start", where the catalogue's items begin to drop, the pair matches and the
    // spawner finds nothing it may drop.
    QuestManager::GetInstance()->StartNarrativeSection(L"Begin");
    // 'Ten' dropped ammunition in "Default", and its pair sets no section range. The change
    // therefore comes from the items' own sections, which are checked at the spawn and not fixed
    // at load.
    EXPECT_TRUE(SpawnOnce(L"Ten").empty());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(LootManagerTest, ARecipeBookDropsOnlyWhileThePlayerHasNotLearntItsSet)
{
    // Loaded before there is a player: the book is a candidate all the same.
    LoadLoot("{ criteria = { sourceObject = 'Shelf' }, spawner = { objectType = 'TypeBasedSelectSpawner',"
             " storeItemType = 'BlockRecipeBook', priceMin = 0, priceMax = 1000 } },");
    ASSERT_EQ(1u, loot.GetTable().size()) << ReadErrorLog();
    const TypeBasedSelectSpawner* spawner = dynamic_cast<const TypeBasedSelectSpawner*>(loot.GetTable()[0].spawner);
    ASSERT_NE(nullptr, spawner);
    // A single candidate makes the dropped book certain, so the spawns below depend only on
    // whether its recipe set is locked.
    ASSERT_EQ(1u, spawner->GetCandidates().size());
    const std::wstring book = spawner->GetCandidates()[0].name;
    // The catalogue's prototype tells which recipe set the book teaches, which is the name needed
    // to look the set up in the player's recipe book.
    const RecipeItem* prototype = dynamic_cast<const RecipeItem*>(gameWorld->GetItemFactory()->GetItemPrototype(book.c_str()));
    ASSERT_NE(nullptr, prototype);
    EXPECT_EQ(book + L"x1 ", NarrowToWide(Names(SpawnOnce(L"Shelf")))) << "no player: the set counts as locked";

    PlayerCharacter* player = SpawnPlayer();
    ASSERT_NE(nullptr, player);
    ASSERT_NE(nullptr, player->GetRecipeBook());
    RecipeSet* set = player->GetRecipeBook()->FindRecipeSet(prototype->GetRecipeName());
    ASSERT_NE(nullptr, set);
    // The set must start locked, or the drop expected next would say nothing about the lock.
    ASSERT_TRUE(set->locked);
    EXPECT_EQ(1u, SpawnOnce(L"Shelf").size());
    // The flag is switched by hand both ways with no reload between. The drop goes and then comes
    // back, so the lock is read at each spawn and not kept from an earlier one.
    set->locked = false;
    EXPECT_TRUE(SpawnOnce(L"Shelf").empty()) << "the player has read it";
    set->locked = true;
    EXPECT_EQ(1u, SpawnOnce(L"Shelf").size());
}

TEST_F(LootManagerTest, TheSameSeedDropsTheSameLootFromAFreshTable)
{
    const std::string table =
        "{ criteria = { sourceObject = 'Mixed' }, spawner = { objectType = 'MultiLootSpawner', spawners = {"
        "  { objectType = 'RandomLootSpawner', selections = {"
        "    { objectType = 'SingleLootSpawner', weight = 2, itemName = 'Money', minCount = 1, maxCount = 50,"
        "      maxSpeedX = 5, minSpeedY = 5, maxSpeedY = 15, positionVariance = { 2, 2, 0 } },"
        "    { objectType = 'SingleLootSpawner', weight = 1, itemName = 'Wood', minCount = 1, maxCount = 9 } } },"
        "  { objectType = 'TypeBasedSelectSpawner', storeItemType = 'Block', priceMin = 0, priceMax = 100,"
        "    quantityPriceMin = 3, quantityPriceMax = 90, maxSpeedX = 3 } } } },";
    // The candidates' shuffled order carries over from one drop to the next, so each run
    // starts from a table just loaded.
    auto run = [this, &table](uint32_t seed) {
        LoadLoot(table);
        // This is EXPECT and not ASSERT because the lambda returns a value, and the ASSERT macros
        // can only be used where the function returns void.
        EXPECT_EQ(1u, loot.GetTable().size()) << ReadErrorLog();
        // Seeding comes after the load, so random numbers drawn while loading could not shift the
        // ones the spawns use.
        RandomSeed(seed);
        std::vector<Drop> all;
        for (int i = 0; i < 8; ++i)
        {
            const std::vector<Drop> drops = SpawnOnce(L"Mixed");
            all.insert(all.end(), drops.begin(), drops.end());
        }
        return all;
    };
    const std::vector<Drop> first = run(1234);
    // Each spawn gives two drops, one from the random choice and one from the type-based spawner,
    // and eight spawns make 16.
    EXPECT_EQ(16u, first.size());
    // Drop's comparison covers name, count and the x and y of position and velocity, but not z. A
    // difference in depth alone would go unnoticed here.
    EXPECT_TRUE(first == run(1234));
    EXPECT_FALSE(first == run(4321));
}

// The kinds of spawner a tree of spawners uses, itself included.
void CollectKinds(const LootSpawner* spawner, std::set<std::string>& kinds)
{
    // The casts are tried in turn and the first that fits decides. A null or unknown spawner fits
    // none and adds nothing. The recursion ends because loading cuts self-containing tables and
    // limits the depth.
    if (const RandomLootSpawner* random = dynamic_cast<const RandomLootSpawner*>(spawner))
    {
        kinds.insert("Random");
        for (const auto& selection : random->GetSelector().GetSelections())
            CollectKinds(selection.value, kinds);
    }
    else if (const MultiLootSpawner* multi = dynamic_cast<const MultiLootSpawner*>(spawner))
    {
        kinds.insert("Multi");
        for (const LootSpawner* nested : multi->GetSpawners())
            CollectKinds(nested, kinds);
    }
    else if (dynamic_cast<const TypeBasedSelectSpawner*>(spawner))
        kinds.insert("TypeBased");
    else if (dynamic_cast<const SingleLootSpawner*>(spawner))
        kinds.insert("Single");
    else if (dynamic_cast<const NullLootSpawner*>(spawner))
        kinds.insert("Null");
}

TEST_F(LootManagerTest, TheShippedTableLoadsCleanlyUsesEveryKindAndACrateAlwaysDropsSomething)
{
    // With no path given, Load falls back on its default, so this test reads the game's own table
    // and fails when an edit to that data breaks it.
    loot.Load(gameWorld->GetItemFactory());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    ASSERT_GE(loot.GetTable().size(), 6u);
    std::set<std::string> kinds;
    std::set<std::wstring> sources;
    for (const LootManager::Pair& pair : loot.GetTable())
    {
        CollectKinds(pair.spawner, kinds);
        sources.insert(pair.criteria->sourceObject);
    }
    // CollectKinds can insert five names: Random, Multi, TypeBased, Single and Null. A sixth kind
    // of spawner would need a branch there as well as a new number here.
    EXPECT_EQ(5u, kinds.size());
    for (const wchar_t* source : {L"StorageCrate", L"Workbench", L"Lantern", L"Table", L"ExplodingAreaExplosion"})
        EXPECT_EQ(1u, sources.count(source)) << std::string(source, source + wcslen(source));

    RandomSeed(5);
    for (int i = 0; i < 30; ++i)
        EXPECT_FALSE(SpawnOnce(L"StorageCrate").empty());
    // The source has a pair, as checked above, and still drops nothing, so this is not the result
    // of a name the table lacks.
    EXPECT_TRUE(SpawnOnce(L"Table").empty());
    EXPECT_TRUE(ErrorLogMessages().empty()) << "every item the table names is in the catalogue\n" << ReadErrorLog();
}

TEST_F(LootManagerTest, TheWildCreaturesDropByTheirNames)
{
    loot.Load(gameWorld->GetItemFactory());
    RandomSeed(11);
    // A basilisk of either kind always leaves meat; a bat leaves coins or nothing. The
    // generator names what it places by its file.
    for (const wchar_t* basilisk : {L"Basilisk", L"KitingBasilisk", L"../Data/Objects/Creatures/Basilisk.lua",
                                    L"../Data/Objects/Creatures/KitingBasilisk.lua"})
        for (int i = 0; i < 20; ++i)
        {
            const std::vector<Drop> drops = SpawnOnce(basilisk);
            EXPECT_TRUE(std::any_of(drops.begin(), drops.end(), [](const Drop& drop) { return drop.name == L"RoastMeat"; }))
                << std::string(basilisk, basilisk + wcslen(basilisk));
        }
    // These flags stay set once true and are shared by the bat's two names. They show that both
    // outcomes occur within 40 spawns, not that each name gives both.
    bool batGaveNothing = false;
    bool batGaveMoney = false;
    for (int i = 0; i < 40; ++i)
    {
        const std::vector<Drop> drops = SpawnOnce(i % 2 ? L"Bat" : L"../Data/Objects/Creatures/Bat.lua");
        batGaveNothing = batGaveNothing || drops.empty();
        batGaveMoney = batGaveMoney || (!drops.empty() && drops[0].name == L"Money");
    }
    EXPECT_TRUE(batGaveNothing);
    EXPECT_TRUE(batGaveMoney);
    // A glider always leaves meat too.
    for (const wchar_t* glider : {L"Glider", L"../Data/Objects/Creatures/Glider.lua"})
    {
        const std::vector<Drop> drops = SpawnOnce(glider);
        EXPECT_TRUE(std::any_of(drops.begin(), drops.end(), [](const Drop& drop) { return drop.name == L"RoastMeat"; }))
            << std::string(glider, glider + wcslen(glider));
    }
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(LootManagerTest, TheMantisesDropByTheirNamesAndTheBasiliskMantisLeavesMeat)
{
    loot.Load(gameWorld->GetItemFactory());
    RandomSeed(13);
    bool mantisGaveSomething = false;
    for (int i = 0; i < 40; ++i)
    {
        const std::vector<Drop> drops = SpawnOnce(i % 2 ? L"Mantis" : L"../Data/Objects/Creatures/Mantis.lua");
        mantisGaveSomething = mantisGaveSomething || !drops.empty();
        // Meat is what separates this creature from BasiliskMantis below. If names matched by a
        // shared part, either could end up with the other's loot.
        EXPECT_FALSE(std::any_of(drops.begin(), drops.end(), [](const Drop& drop) { return drop.name == L"RoastMeat"; }));
    }
    EXPECT_TRUE(mantisGaveSomething);
    for (const wchar_t* name : {L"BasiliskMantis", L"../Data/Objects/Creatures/BasiliskMantis.lua"})
    {
        const std::vector<Drop> drops = SpawnOnce(name);
        EXPECT_TRUE(std::any_of(drops.begin(), drops.end(), [](const Drop& drop) { return drop.name == L"RoastMeat"; }));
    }
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(LootManagerTest, ABanditAlwaysDropsCoinsAndSometimesShells)
{
    loot.Load(gameWorld->GetItemFactory());
    RandomSeed(17);
    bool shells = false;
    for (int i = 0; i < 40; ++i)
    {
        const std::vector<Drop> drops = SpawnOnce(i % 2 ? L"Bandit" : L"../Data/Objects/Characters/Bandit.lua");
        // ASSERT and not EXPECT, because the next line reads the first drop and must not run on an
        // empty list.
        ASSERT_FALSE(drops.empty());
        // TakeDrops keeps the order in which pickups were made, so coins have to be the bandit's
        // first drop; shells may only follow them.
        EXPECT_EQ(L"Money", drops[0].name);
        shells = shells || std::any_of(drops.begin(), drops.end(), [](const Drop& drop) { return drop.name == L"RifleAmmo"; });
    }
    EXPECT_TRUE(shells);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}
} // namespace
