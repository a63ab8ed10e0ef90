// The placeables that give: a tree that drops loot from every cell and shows dust on some
// of them, a crate broken open by use, a chest searched once (also across a save and a
// load), the pile of the player's gear, and a scripted object whose run-once script
// stays run after a load.

#include "../PlaceableTestSupport.h"

#include "Core/Archive/MemoryInputArchive.h"
#include "Core/Archive/MemoryOutputArchive.h"
#include "Core/Math/Random.h"
#include "Game/GameEffects/GameEffectManager.h"
#include "Game/GameObject/Placeable/Kinds/DestroyToLootObject.h"
#include "Game/GameObject/Placeable/Kinds/DestroyableTree.h"
#include "Game/GameObject/Placeable/Kinds/ScriptedUseObject.h"
#include "Game/GameObject/Placeable/Kinds/SearchForLootObject.h"
#include "Game/GameObject/Placeable/Kinds/YourGearObject.h"
#include "Game/GameObject/UnSerializeGameObject.h"
#include "Game/Quest/QuestManager.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameView.h"
#include "Lua/GlobalScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/OrthoCamera.h"

#include <memory>
#include <vector>

namespace
{
// Remembers where every drop was asked for.
class RecordingWorldLoot : public WorldLoot
{
public:
    // The two vectors run in parallel: index i in both is the same request, in the order the
    // requests came. The override stores them and creates nothing, so a test can count drops
    // without any loot appearing in the world.
    void SpawnLoot(const wchar_t* sourceName, const Vector3& position) override
    {
        sources.push_back(sourceName);
        positions.push_back(position);
    }
    std::vector<std::wstring> sources;
    std::vector<Vector3> positions;
};

// Puts the recorder in the place of the world's loot and sets up what the per-cell dust needs: an
// effect manager, a camera and a main world. The tests place an object from a written Lua file,
// use or break it, then read drops, the health state and the error log.
class LootPlaceablesTest : public PlaceableTest
{
protected:
    void SetUp() override
    {
        PlaceableTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function only, so without this
        // check the rest would go on with a world that may not have been made.
        if (HasFatalFailure())
            return;
        // The address of a member is handed out here, so TearDown has to take it back before the
        // fixture is destroyed.
        WorldLoot::Register(&drops);
        // The per-cell dust is spawned by the effect manager, only in the main world's view.
        GameEffectManager::Create();
        camera.reset(ENGINE_NEW OrthoCamera(1000.0f, 1000.0f));
        ASSERT_NE(nullptr, camera);
        GameView::SetCameraOverride(camera.get());
        ActiveWorld::SetMain(gameWorld);
        // The effect's one camera shake has a duration of 1000, while the world updates in these
        // tests pass 0.0f, so no time runs off it before the dust is counted.
        WriteText("Dust.lua", "objectType = 'PositionalGameEffect'\nname = 'Dust'\ncameraShakes = { { duration = 1000 } }\n");
        // Several tests end by expecting an empty log, so messages from the set-up are dropped
        // first.
        ClearErrorLog();
    }
    void TearDown() override
    {
        // gtest runs TearDown even when SetUp failed fatally, so this may follow a set-up that
        // stopped early. That is why the effect manager is looked up with Find before it is used.
        ActiveWorld::ClearMain(gameWorld);
        GameView::SetCameraOverride(nullptr);
        if (GameEffectManager::Find())
        {
            GameEffectManager::GetInstance()->Clear();
            GameEffectManager::Destroy();
        }
        // Just some tests create the quest manager and the global script space. Destroying them
        // here, not in the test bodies, also covers a test that an ASSERT left halfway.
        if (QuestManager::Find())
            QuestManager::Destroy();
        if (GlobalScriptSpace::Find())
            GlobalScriptSpace::Destroy();
        WorldLoot::Register(nullptr);
        PlaceableTest::TearDown();
    }

    // An object file of the kind, with the placeable's required keys.
    std::string WriteKind(const std::string& file, const char* kind, const std::string& map, int width, int height,
                          const std::string& extra)
    {
        // The object's name is the file name up to its first dot, so "Tree0.lua" gives "Tree0",
        // which the tests expect again as the source of a drop. The map needs width times height
        // characters. As extra is written last, a key repeated there overrides the value set above
        // it when Lua runs the file.
        WriteText(file, std::string("objectType = '") + kind + "'\nname = '" + file.substr(0, file.find('.')) +
                            "'\nnumCellsX = " + std::to_string(width) + "\nnumCellsY = " + std::to_string(height) +
                            "\nplacementMap = '" + map +
                            "'\nisRotatable = false\nisBuildingObject = true\nsprites = {}\nbrokenSprites = {}\n" +
                            extra);
        return Path(file);
    }

    // A 2 x 3 tree whose per-cell dust plays at the chance.
    std::string TreeFile(const std::string& file, float chance)
    {
        // The map has six characters for the 2 x 3 cells. std::to_string writes the chance with
        // six decimals, so 0.5 becomes 0.500000, which Lua reads as the same number.
        return WriteKind(file, "DestroyableTree", "333333", 2, 3,
                         "isRepairable = false\nperCellDamageEffects = { destroyEffect = '" + Path("Dust.lua") +
                             "' }\nperCellDamageProb = " + std::to_string(chance) + "\ndestroySound = ''\n");
    }

    // Counts what the effect manager has live at the moment, whoever spawned it, so a test has to
    // clear the manager before the break it wants to measure.
    static int LiveDust() { return GameEffectManager::GetInstance()->GetLimiter().GetCount(); }

    static std::vector<uint8_t> RecordOf(BlockGridObject& grid)
    {
        // The bytes are copied out because the archive, and its buffer with it, ends with this
        // function.
        MemoryOutputArchive archive(1024);
        grid.Serialize(archive, SaveKind_FullSave);
        return std::vector<uint8_t>(archive.GetBuffer(), archive.GetBuffer() + archive.Size());
    }

    static void LoadRecord(BlockGridObject& grid, const std::vector<uint8_t>& bytes)
    {
        // Reads in the order of the record: a leading integer that must be 0, the object header,
        // then the grid's own data. The id from the header is set before the data is read, and
        // PostLoad comes once everything is in. With any other leading value the grid is left as
        // it was made.
        MemoryInputArchive archive(bytes.data(), static_cast<int32_t>(bytes.size()));
        if (archive.ReadInt32() != 0)
            return;
        SerializedObjectHeader header;
        ReadSerializedObjectHeader(archive, header);
        grid.SetSerializeId(header.serializeId);
        grid.Unserialize(archive);
        grid.PostLoad();
    }

    // The grid saved and loaded into a new grid of the same id; its placeable in slot 0.
    template <typename Kind>
    Kind* SavedAndLoaded(BlockGridObject& grid)
    {
        // The original grid stays in the world beside the copy, so objects of both can be used
        // afterwards. Slot 0 is right because each caller places a single object on its grid. The
        // result is null when that slot holds nothing or an object of another kind, which callers
        // assert against.
        const std::vector<uint8_t> saved = RecordOf(grid);
        BlockGridObject* copy = MakeBodyGrid(12, 12, false, grid.GetId());
        if (!copy)
            return nullptr;
        LoadRecord(*copy, saved);
        return dynamic_cast<Kind*>(copy->GetPlaceableSlots().Get(0));
    }

    // Shared by all cases of a test and by original and loaded objects alike, so a count covers
    // them together unless the test clears the vectors in between.
    RecordingWorldLoot drops;
    // Owned here while the view is given just the raw pointer, so TearDown removes the override
    // before this member is destroyed.
    std::unique_ptr<OrthoCamera> camera;
};
} // namespace

// The expected amount of dust is not a fixed number: the test replays the random draws from the
// same seed and applies the chance to them, so the 0.5 case is exact as well. Positions are
// checked against the same CellEffectPoint function for the cell each drop should belong to.
TEST_F(LootPlaceablesTest, ATreeDropsLootFromEveryCellAndShowsDustByChance)
{
    struct Case
    {
        const char* what;
        float chance;
        int32_t mode;
        // Drops from the cells (the placeable's own break adds one).
        int cellDrops;
    };
    // Six is the 2 x 3 cells. Being removed outright gives no cell drops and no dust even at
    // chance 1.0, yet the placeable's own break still drops once, so one drop is expected there
    // and seven in the other cases.
    const Case cases[] = {
        {"cut down, no dust", 0.0f, PlaceableObject::BreakDamage, 6},
        {"cut down, dust on every cell", 1.0f, PlaceableObject::BreakDamage, 6},
        {"cut down, dust by chance", 0.5f, PlaceableObject::BreakDamage, 6},
        {"dismantled", 1.0f, PlaceableObject::BreakDismantle, 6},
        {"removed outright", 1.0f, PlaceableObject::BreakRemove, 0},
    };
    int index = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        BlockGridObject* grid = MakeBareGrid(12, 12, false);
        ASSERT_NE(nullptr, grid);
        // The index moves on here, which is why the source name is compared with index - 1 further
        // down.
        const std::string file = "Tree" + std::to_string(index++) + ".lua";
        DestroyableTree* tree = dynamic_cast<DestroyableTree*>(MakePlaced(*grid, TreeFile(file, c.chance), IntVector2(4, 2)));
        ASSERT_NE(nullptr, tree) << ReadErrorLog();
        drops.sources.clear();
        drops.positions.clear();
        // Dust of the previous case would still be live and would be added to this one's count.
        GameEffectManager::GetInstance()->Clear();

        // The draws the tree will make, replayed from the same seed.
        RandomSeed(77);
        int expectedDust = 0;
        // One draw per cell, compared strictly: at chance 0.0 no draw can pass. The tree has to
        // draw once per cell and compare in the same way, or the 0.5 case no longer matches.
        for (int i = 0; i < c.cellDrops; ++i)
            expectedDust += c.chance > static_cast<float>(RandomNext()) / static_cast<float>(RandomMax) ? 1 : 0;
        // Seeding again puts the generator back to the start of the sequence just replayed. Any
        // other draw between this line and the tree's own would shift the results.
        RandomSeed(77);
        tree->Break(c.mode);

        // Fatal on purpose, since the loop below indexes the positions up to cellDrops. The extra
        // entry is the placeable's own drop; it comes after the cells, and its position is not
        // checked.
        ASSERT_EQ(static_cast<size_t>(c.cellDrops + 1), drops.sources.size());
        for (const std::wstring& source : drops.sources)
            EXPECT_EQ(std::wstring(L"Tree") + std::to_wstring(index - 1), source);
        // Column by column from the bottom-left cell, each at its cell's point.
        for (int i = 0; i < c.cellDrops; ++i)
        {
            // The height is 3, so i / 3 is the column and i % 3 the row: i = 4 gives column 4 + 1
            // = 5 and row 2 + 1 = 3.
            const Vector3 expected = DestroyableTree::CellEffectPoint(*grid, IntVector2(4 + i / 3, 2 + i % 3));
            EXPECT_FLOAT_EQ(expected.x, drops.positions[static_cast<size_t>(i)].x) << i;
            EXPECT_FLOAT_EQ(expected.y, drops.positions[static_cast<size_t>(i)].y) << i;
        }
        EXPECT_EQ(expectedDust, LiveDust());
        EXPECT_EQ(nullptr, tree->GetGrid());
        gameWorld->Update(0.0f);
    }
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// Unlike the tree, the crate drops once as a whole: its 2 x 2 cells give one drop, not four.
// Whether it can be repaired decides the state it ends in, and neither end state can be used
// again.
TEST_F(LootPlaceablesTest, ACrateBreaksOpenWhenUsedAndDropsItsLootOnce)
{
    struct Case
    {
        const char* what;
        bool repairable;
        int32_t stateAfter;
    };
    const Case cases[] = {
        {"a crate that cannot be repaired is removed", false, PlaceableObject::Destroyed},
        {"a repairable one stays as a wreck", true, PlaceableObject::Broken},
    };
    int index = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        BlockGridObject* grid = MakeBareGrid(12, 12, false);
        ASSERT_NE(nullptr, grid);
        const std::string file = "Crate" + std::to_string(index++) + ".lua";
        DestroyToLootObject* crate = dynamic_cast<DestroyToLootObject*>(MakePlaced(
            *grid,
            WriteKind(file, "DestroyToLootObject", "3333", 2, 2,
                      std::string("interactive = true\nisRepairable = ") + (c.repairable ? "true" : "false") + "\n"),
            IntVector2(3, 3)));
        ASSERT_NE(nullptr, crate);
        drops.sources.clear();
        EXPECT_TRUE(crate->CanInteract());
        EXPECT_EQ(std::wstring(L"Press 'E' to break"), crate->GetInteractionText());
        EXPECT_FLOAT_EQ(crate->GetPosition().x, crate->GetInteractionPosition().x);
        crate->StartInteraction(nullptr);
        EXPECT_EQ(1u, drops.sources.size());
        EXPECT_EQ(c.stateAfter, crate->GetHealthState());
        EXPECT_FALSE(crate->CanInteract());
        // Broken once more (shot to pieces), nothing more drops.
        if (c.repairable)
        {
            // Only the repairable crate is still there as a wreck to be broken a second time; the
            // other has already reached Destroyed.
            crate->Break(PlaceableObject::BreakDamage);
            EXPECT_EQ(1u, drops.sources.size());
        }
        gameWorld->Update(0.0f);
    }
}

// The searched state has to survive in three ways: a second use, a save and load, and a later
// break. The recorder is never cleared here, so the count of one at the end covers the original
// and the loaded chest together.
TEST_F(LootPlaceablesTest, AChestIsSearchedOnceAlsoAcrossASaveAndALoad)
{
    BlockGridObject* grid = MakeBodyGrid(12, 12, false);
    ASSERT_NE(nullptr, grid);
    SearchForLootObject* chest = dynamic_cast<SearchForLootObject*>(
        MakePlaced(*grid, WriteKind("Chest.lua", "SearchForLootObject", "33", 2, 1, "interactive = true\n"),
                   IntVector2(3, 3)));
    ASSERT_NE(nullptr, chest);
    chest->SetHasItemSetup(false);
    EXPECT_EQ(std::wstring(L"Press 'E' to search."), chest->GetInteractionText());
    chest->StartInteraction(nullptr);
    chest->StartInteraction(nullptr);
    ASSERT_EQ(1u, drops.sources.size());
    EXPECT_EQ(std::wstring(L"Chest"), drops.sources[0]);
    // The loot is asked for two units above the middle of the sprite; only the height is compared.
    const Vector3 above = chest->GetSpriteCentre() + Vector3(0.0f, 2.0f, 0.0f);
    EXPECT_FLOAT_EQ(above.y, drops.positions[0].y);
    EXPECT_EQ(std::wstring(L"Already searched."), chest->GetInteractionText());
    // Searching leaves it standing.
    EXPECT_EQ(PlaceableObject::Intact, chest->GetHealthState());
    EXPECT_EQ(grid, chest->GetGrid());

    SearchForLootObject* loaded = SavedAndLoaded<SearchForLootObject>(*grid);
    ASSERT_NE(nullptr, loaded) << ReadErrorLog();
    EXPECT_EQ(std::wstring(L"Already searched."), loaded->GetInteractionText());
    loaded->StartInteraction(nullptr);
    // Smashed after the search, it drops nothing more.
    EXPECT_TRUE(loaded->ApplyDamage(Hit(1000.0f), HitInfo()));
    // Broken explicitly after the damage, so the check that nothing more drops does not depend on
    // the hit alone having broken the chest.
    loaded->Break(PlaceableObject::BreakDamage);
    EXPECT_EQ(1u, drops.sources.size());
}

TEST_F(LootPlaceablesTest, TheGearPileJustBreaksWithoutAGetYourGearQuest)
{
    // The case without a manager has to come first: once created, the manager stays until
    // TearDown. In both cases the pile must leave its grid and end as Destroyed, with nothing
    // logged.
    for (bool withManager : {false, true})
    {
        SCOPED_TRACE(withManager ? "a quest manager without the quest" : "no quest manager");
        if (withManager)
            QuestManager::Create();
        BlockGridObject* grid = MakeBareGrid(12, 12, false);
        ASSERT_NE(nullptr, grid);
        YourGearObject* pile = dynamic_cast<YourGearObject*>(MakePlaced(
            *grid, WriteKind(withManager ? "GearB.lua" : "GearA.lua", "YourGearObject", "33", 2, 1, "interactive = true\n"),
            IntVector2(2, 2)));
        ASSERT_NE(nullptr, pile);
        EXPECT_EQ(std::wstring(L"Press 'E' to collect your gear."), pile->GetInteractionText());
        pile->StartInteraction(nullptr);
        EXPECT_EQ(nullptr, pile->GetGrid());
        EXPECT_EQ(PlaceableObject::Destroyed, pile->GetHealthState());
        gameWorld->Update(0.0f);
    }
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(LootPlaceablesTest, AScriptedObjectRunsItsScriptOnceAcrossASaveAndALoadAndNotWhenBroken)
{
    GlobalScriptSpace::Create();
    // The script counts its own runs in a global; "or 0" lets it start even when the global has
    // not been set.
    WriteText("Pull.lua", "pulls = (pulls or 0) + 1\n");
    // Binds to the globals anew at each call and falls back to 0 when the counter is missing.
    auto pulls = [] {
        ScriptTableAccessor globals;
        globals.InitFromGlobals(*GlobalScriptSpace::GetInstance());
        return globals.GetInt("pulls", 0, false);
    };
    struct Case
    {
        const char* what;
        bool runOnce;
        int afterTwo;
        int afterLoad;
    };
    // Two uses give 1 or 2 runs. The loaded lever is then used once: the run-once event remembers
    // that it has run and stays at 1, the other goes from 2 to 3.
    const Case cases[] = {
        {"run once", true, 1, 1},
        {"every use", false, 2, 3},
    };
    int index = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The script space lives through all cases, so the counter has to be set back, or the
        // second case would start from 1.
        ASSERT_EQ(0, GlobalScriptSpace::GetInstance()->RunString("pulls = 0"));
        BlockGridObject* grid = MakeBodyGrid(12, 12, false);
        ASSERT_NE(nullptr, grid);
        const std::string file = "Lever" + std::to_string(index++) + ".lua";
        ScriptedUseObject* lever = dynamic_cast<ScriptedUseObject*>(MakePlaced(
            *grid,
            WriteKind(file, "ScriptedUseObject", "3", 1, 1,
                      "interactive = true\nscript = '" + Path("Pull.lua") + "'\nrunOnce = " +
                          (c.runOnce ? "true" : "false") + "\ninteractMessage = 'Press E to pull the lever'\n"),
            IntVector2(5, 5)));
        ASSERT_NE(nullptr, lever) << ReadErrorLog();
        lever->SetHasItemSetup(false);
        EXPECT_EQ(std::wstring(L"Press E to pull the lever"), lever->GetInteractionText());
        lever->StartInteraction(nullptr);
        lever->StartInteraction(nullptr);
        EXPECT_EQ(c.afterTwo, pulls());

        ScriptedUseObject* loaded = SavedAndLoaded<ScriptedUseObject>(*grid);
        ASSERT_NE(nullptr, loaded) << ReadErrorLog();
        EXPECT_EQ(c.runOnce, loaded->GetEvent().IsRunOnce());
        loaded->StartInteraction(nullptr);
        EXPECT_EQ(c.afterLoad, pulls());

        // A broken lever does nothing.
        loaded->SetHealthState(PlaceableObject::Broken);
        loaded->StartInteraction(nullptr);
        EXPECT_EQ(c.afterLoad, pulls());
    }
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(LootPlaceablesTest, TheScriptedEventPropertyHasItsExactBytesAndComesBeforeThePlaceables)
{
    ScriptedUseObject* lever = dynamic_cast<ScriptedUseObject*>(
        Make(WriteKind("Lever.lua", "ScriptedUseObject", "3", 1, 1, "script = 'a.lua'\nrunOnce = true\n")));
    ASSERT_NE(nullptr, lever);
    // The lever is placed on no grid, so the test owns it and has to delete it itself.
    std::unique_ptr<GameObject> owner(lever);
    // Without a global script space the event counts as run all the same.
    lever->StartInteraction(nullptr);
    MemoryOutputArchive archive(64);
    lever->SerializeProperty(SaveKind_FullSave, archive, SerialProperty::ScriptedInteractEvent);
    // Twelve bytes: the length 5 as four bytes with the lowest first, the five characters without
    // a terminator, then one byte for each of the three flags. Changing the order or a width
    // breaks the loading of existing saves.
    const std::vector<uint8_t> expected = {0x05, 0x00, 0x00, 0x00, 'a', '.', 'l', 'u', 'a', // the script
                                           0x00,                                           // a file, not a chunk
                                           0x01,                                           // run once
                                           0x01};                                          // has run
    EXPECT_EQ(expected, std::vector<uint8_t>(archive.GetBuffer(), archive.GetBuffer() + archive.Size()));
    // The default prompt.
    EXPECT_EQ(std::wstring(L"Press 'E' to use"), lever->GetInteractionText());

    // A load makes the object from its file, then reads the record: the game's own bytes
    // load whatever folder the object file's script lies in.
    ScriptedUseObject* copy = dynamic_cast<ScriptedUseObject*>(Make(Path("Lever.lua")));
    ASSERT_NE(nullptr, copy);
    std::unique_ptr<GameObject> copyOwner(copy);
    // The copy comes from the same object file, so the script in the record matches its own and
    // the load must log nothing. HasRun can only come from the record, since this copy has not
    // been used.
    ClearErrorLog();
    MemoryInputArchive in(expected.data(), static_cast<int32_t>(expected.size()));
    copy->UnserializeProperty(in, SerialProperty::ScriptedInteractEvent);
    EXPECT_EQ(ArchiveOk, in.GetStatus());
    EXPECT_TRUE(copy->GetEvent().HasRun());
    EXPECT_EQ(std::string("a.lua"), copy->GetEvent().GetScript());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    // The owners merely delete, so both objects are uninitialized by hand before the end of the
    // scope.
    lever->Uninitialize();
    copy->Uninitialize();
}

// The record may decide whether the event has run, but not which script runs. The counter proves
// it: the lever's own file brings it from 0 to 1, while the chunk in the records would set it to
// 100.
TEST_F(LootPlaceablesTest, ASavedUseEventRunsTheObjectFilesScriptNeverTheOneTheSaveNames)
{
    GlobalScriptSpace::Create();
    WriteText("Pull.lua", "pulls = (pulls or 0) + 1\n");
    const std::string file =
        WriteKind("Lever.lua", "ScriptedUseObject", "3", 1, 1, "script = '" + Path("Pull.lua") + "'\nrunOnce = false\n");
    // Writes the fields in the order the property is read: script, chunk flag, run-once flag,
    // has-run flag. Run-once stays 0 to agree with the object file, so an event marked as run can
    // still run again below.
    auto record = [](const std::string& script, bool isChunk, bool hasRun) {
        MemoryOutputArchive archive(64);
        archive.WriteString(script.c_str());
        archive.WriteInt8(isChunk ? 1 : 0);
        archive.WriteInt8(0);
        archive.WriteInt8(hasRun ? 1 : 0);
        return std::vector<uint8_t>(archive.GetBuffer(), archive.GetBuffer() + archive.Size());
    };
    struct Case
    {
        const char* what;
        std::vector<uint8_t> bytes;
        bool taken;
    };
    // A record is taken when its form holds, even if its script is then not used. Refused are a
    // text whose chunk flag does not fit it, and a record that announces five characters but holds
    // one.
    const Case cases[] = {
        {"another file of the data", record("../Data/Scripts/StartIslandStartup.lua", false, true), true},
        {"a file outside the data", record("/tmp/Evil.lua", false, true), true},
        {"a chunk", record("pulls = 100", true, true), true},
        {"a flag the text does not have", record("pulls = 100", false, true), false},
        {"a cut record", std::vector<uint8_t>{0x05, 0x00, 0x00, 0x00, 'a'}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(0, GlobalScriptSpace::GetInstance()->RunString("pulls = 0"));
        ScriptedUseObject* lever = dynamic_cast<ScriptedUseObject*>(Make(file));
        ASSERT_NE(nullptr, lever);
        std::unique_ptr<GameObject> owner(lever);
        ClearErrorLog();
        MemoryInputArchive in(c.bytes.data(), static_cast<int32_t>(c.bytes.size()));
        lever->UnserializeProperty(in, SerialProperty::ScriptedInteractEvent);
        // A record naming another script is logged; a refused one too.
        EXPECT_FALSE(ErrorLogMessages().empty());
        // Whatever the record named, the lever runs its own file; a refused record leaves
        // the event as the object file made it (not run).
        EXPECT_EQ(Path("Pull.lua"), lever->GetEvent().GetScript());
        // Each well-formed record says the event has run, so true here shows that its flag was
        // read; false shows that a refused record changed nothing.
        EXPECT_EQ(c.taken, lever->GetEvent().HasRun());
        lever->StartInteraction(nullptr);
        ScriptTableAccessor globals;
        globals.InitFromGlobals(*GlobalScriptSpace::GetInstance());
        // Exactly one run in every case, even where the event was loaded as already run, because
        // the object file sets runOnce to false.
        EXPECT_EQ(1, globals.GetInt("pulls", 0, false));
        lever->Uninitialize();
    }
}
