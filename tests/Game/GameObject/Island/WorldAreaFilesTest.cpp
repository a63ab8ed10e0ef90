// The world area's two file forms: the exact Lua text of a small area, reading it back
// (dock clamping, stamps, towns without a dock), the harbour town and its restore on
// re-entry, and the archive properties in both kinds of save.

#include "GridTestSupport.h"

#include "../../../Support/GameObjectTestSupport.h"
#include "../../../Support/PlainCreature.h"
#include "Core/Archive/MemoryInputArchive.h"
#include "Core/Archive/MemoryOutputArchive.h"
#include "Game/Generation/ContentWorldSetup.h"
#include "Game/Events/ScriptedEvent.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/GameObject/Creatures/Creature.h"
#include "Game/GameObject/Island/Processors/BlockHealBlockProcessor.h"
#include "Game/GameObject/Island/GasGrid.h"
#include "Game/GameObject/Island/IslandStamp.h"
#include "Game/GameObject/Island/Render/SingleStampBlockGridRenderObject.h"
#include "Game/GameObject/Island/RoomOccluder.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/World/SaveManager.h"
#include "Game/World/WorldMap.h"
#include "Lua/BlueprintMap.h"

#include <algorithm>

namespace
{
// The descriptor holds an area's settings, such as its size and sky. The area file names that
// descriptor and adds the dock, stamps, blocks and creatures, so the tests load the area file and
// check that the descriptor path came with it.
const wchar_t* const HarbourFile = L"../Data/Areas/Towns/HarbourDescriptor.lua";
const wchar_t* const HarbourAreaFile = L"../Data/Areas/Towns/Harbour.lua";
const wchar_t* const StampFile = L"../Data/Objects/IslandStamps/SmallStamp.lua";

typedef TestObjectOf<PlainCreature> TestCreature;
typedef TestObjectOf<PlayerCharacter> TestPlayer;

// The keys an area file must give, for a w x h area of one cell per tile.
std::string DescriptorText(int width, int height, bool town)
{
    // With one cell per tile and no empty border, the tile counts are also the grid's size in
    // cells: 6 and 5 give columns 0 to 5 and rows 0 to 4. The startup script is inline code, which
    // later tests use to see whether the descriptor was read.
    return "areaName = 'Little'\ntownArea = " + std::string(town ? "true" : "false") +
           "\nseed = 1\nworldMaxTilesX = " + std::to_string(width) + "\nworldMaxTilesY = " +
           std::to_string(height) +
           "\nnumEmptyBorderTiles = 0\ncellsPerTile = 1\nislandPositionVariance = 0\ncaveTileSize = 1\n"
           "cavePositionVariance = 0\ncavePlacementCutoff = 1\ncaveTilePower = 1\nminCaveCutoutRadius = 0\n"
           "maxCaveCutoutRadius = 0\nmaxTunnelLength = 0\nmaxTunnels = 0\nminTunnels = 0\n"
           "volumeForMinTunnels = 1\nvolumeForMaxTunnels = 1\nboundarySize = { 2, 3 }\nsky = '../Data/Objects/Sky.lua'\n"
           "backgroundObjectPlacement = ''\ndirtPlacement = ''\norePlacement = ''\nsurfaceOrePlacement = ''\n"
           "noiseDescriptor1 = { islandPlacementCutoffMin = 0, islandTilePower = 1, islandBlurAmountX = 0, "
           "islandBlurAmountY = 0 }\nStartupScript = { script = 'Hello()', runOnce = true }\n";
}

class WorldAreaFilesTest : public GridWorldTest
{
protected:
    void SetUp() override
    {
        GridWorldTest::SetUp();
        if (HasFatalFailure())
            return;
        // The journal stays current until the base TearDown has finished, so it is still in place
        // for objects destroyed there. It is a member of the fixture, so the pointer must be
        // cleared before the fixture goes.
        ObjectJournal::Current() = &journal;
        // The creature file written below names this type, so the type must be registered before
        // an area that lists such creatures is loaded.
        RegisterBlueprint(gameWorld->GetFactory().GetObjectTypes(), "TestCreature",
                          &CreateBlueprint<GameObject, TestCreature>);
        // A save may name descriptors of the descriptor folder only: the test's go to that
        // folder of the test's data folder.
        descriptorFolder = DataSubfolder("Areas/Descriptors");
        // The file gives the name 'Villager', which a creature keeps when its entry in an area's
        // list has no name of its own.
        WriteText("Villager.lua", "objectType = 'TestCreature'\nname = 'Villager'\nCharacterName = 'Villager'\nmaxHealth = 100\nmaxAirSupply = 1\nidleDangerLevel = 0\naggressiveDangerLevel = 0\n");
    }
    void TearDown() override
    {
        GridWorldTest::TearDown();
        ObjectJournal::Current() = nullptr;
    }

    // The descriptor MakeArea writes.
    std::string DescriptorPath() const { return descriptorFolder + "/little.lua"; }
    std::wstring WideDescriptorPath() const { return NarrowToWide(DescriptorPath()); }
    void WriteDescriptor(const std::string& text) { TestSupport::WriteFileBytes(DescriptorPath(), text); }

    // An area from the game's area object file, added to the test's world as its area.
    WorldArea* MakeArea()
    {
        // The area comes back without a descriptor from the test. The caller either initializes it
        // from one, as the sized overload does, or loads an area file that names one.
        const Vector3 origin(0.0f, 0.0f, 0.0f);
        WorldArea* area = gameWorld->CreateObjectOfType<WorldArea>(WorldArea::ObjectFile, &origin, 0.0f);
        EXPECT_NE(nullptr, area);
        if (!area)
            return nullptr;
        EXPECT_TRUE(gameWorld->AddObject(area));
        // A later call makes its own area the current one, but the earlier area stays in the world
        // and can still be read, which the tests use to compare an original with its copy.
        gameWorld->SetCurrentArea(area);
        return area;
    }
    // A w x h area from a descriptor file written into the test folder.
    WorldArea* MakeArea(int width, int height, bool town = false)
    {
        // The same file is overwritten on each call, so a second call also changes what the
        // descriptor path of an earlier area leads to.
        WriteDescriptor(DescriptorText(width, height, town));
        WorldArea* area = MakeArea();
        if (area)
            area->InitFromDescriptor(AreaDescriptor(WideDescriptorPath()));
        return area;
    }
    std::string AreaText(WorldArea& area) { return LuaTextOf(area); }
    // A copy of the harbour with these lines in place of its empty creature list.
    std::wstring HarbourWithCreatures(const std::string& creatures)
    {
        std::string text = TestSupport::ReadFileBytes("../Data/Areas/Towns/Harbour.lua");
        const size_t at = text.find("Creatures =");
        EXPECT_NE(std::string::npos, at);
        // Everything from the creature list to the end of the file is replaced, so this relies on
        // the list being the last entry of the harbour file. Anything after it would be lost.
        text = text.substr(0, at) + "Creatures =\n{\n" + creatures + "}\n";
        WriteText("Harbour.lua", text);
        return WidePath("Harbour.lua");
    }
    // Destroyed creatures can still be in the world's list, so they are skipped. Players are
    // counted like other creatures when they carry the name.
    int LiveCreaturesNamed(const std::wstring& name) const
    {
        int count = 0;
        for (WorldCreature* creature : gameWorld->GetCreatures())
            if (!creature->IsDestroyed() && creature->GetNameString() == name)
                ++count;
        return count;
    }

    ObjectJournal journal;
    std::string descriptorFolder;
};

TEST_F(WorldAreaFilesTest, TheTextOfASmallArea)
{
    WorldArea* area = MakeArea(4, 3);
    ASSERT_NE(nullptr, area);
    // This is the one cell that is not empty, and the expected text has one block entry for it:
    // empty cells are not written.
    area->SetBlockInstance(IntVector2(1, 0), BlockInstance(BackgroundEmptyType, DirtType));
    const std::string descriptor = DescriptorPath();
    // The hit points are read from the cell rather than spelled out, because a fresh cell takes
    // them from the world's block information and not from this test.
    const std::string blocks = "Blocks2 =\n{\n"
                               "  { foreground = \"DirtType\", background = \"BackgroundEmptyType\", isIsland = false, "
                               "isRevealed = false, hitPoints = " +
                               std::to_string(area->GetBlockInstance(IntVector2(1, 0)).GetHitPoints()) +
                               ", coords = { 1, 0 } },\n}\n\nPlaceables =\n{\n}\n\nRoomOccluders =\n{\n}\n\n";
    // Without a dock there is no dock line at all, while the empty lists are still written with
    // their braces.
    EXPECT_EQ("Area = \"../Data/Objects/WorldArea.lua\"\n\nDescriptor = \"" + descriptor +
                  "\"\n\nIslandStamps =\n{\n}\n\n" + blocks,
              AreaText(*area));

    // A dock and a stamp add their lines; quotes and backslashes are escaped.
    area->SetDockArea(IntVector2(0, 1), IntVector2(3, 2));
    const Vector3 position(1.5f, -2.0f, 0.25f);
    IslandStamp* stamp = gameWorld->CreateObjectOfType<IslandStamp>(StampFile, &position, 0.0f);
    ASSERT_NE(nullptr, stamp);
    // The name is changed after the stamp was made from a real file, so no file with such a name
    // has to exist. In the text the backslash becomes two, and each quote gets a backslash in
    // front.
    stamp->SetObjectFile(L"odd\\\"name\".lua");
    area->AddIslandStamp(stamp);
    // The dock line goes between the descriptor and the stamps, and the block part is the same
    // string as before: neither addition touches the cells. Positions are written with six
    // decimals.
    EXPECT_EQ("Area = \"../Data/Objects/WorldArea.lua\"\n\nDescriptor = \"" + descriptor +
                  "\"\n\nDockAreaAABB = {minCorner = {0, 1}, maxCorner = {3, 2}}\n\nIslandStamps =\n{\n"
                  "  { type = \"IslandStamp\", file = \"odd\\\\\\\"name\\\".lua\", position = { 1.500000, -2.000000, "
                  "0.250000 } },\n}\n\n" +
                  blocks,
              AreaText(*area));

    // A closed file gets nothing.
    TextFile closed(WidePath("closed.lua").c_str());
    // The file object was given a path but never opened. Writing to it must return quietly, which
    // the empty error log below confirms.
    area->WriteLua(closed);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(WorldAreaFilesTest, TheTextReadsBackWithItsDockStampsAndBlocks)
{
    WorldArea* area = MakeArea(6, 5);
    ASSERT_NE(nullptr, area);
    // The cell has a type in both layers, so a reader that swapped foreground and background would
    // be caught.
    area->SetBlockInstance(IntVector2(2, 3), BlockInstance(BackgroundWoodBlockType, WoodType));
    area->SetDockArea(IntVector2(1, 1), IntVector2(4, 3));
    const Vector3 position(3.0f, 4.0f, 0.0f);
    IslandStamp* stamp = gameWorld->CreateObjectOfType<IslandStamp>(StampFile, &position, 0.0f);
    ASSERT_NE(nullptr, stamp);
    area->AddIslandStamp(stamp);
    WriteText("area.lua", AreaText(*area));

    // The copy gets no descriptor from the test, so its size, startup script and sky can come only
    // through the descriptor path in the text.
    WorldArea* copy = MakeArea();
    ASSERT_NE(nullptr, copy);
    ASSERT_TRUE(copy->GetLuaText().LoadFromLuaFile(WidePath("area.lua")));
    EXPECT_EQ(6, copy->GetWidth());
    EXPECT_EQ(WideDescriptorPath(), copy->GetDescriptor().GetFilePath());
    // The area's text has no script line, so this value shows that the descriptor file was read as
    // well.
    EXPECT_EQ("Hello()", copy->GetStartupScript().GetScript());
    EXPECT_TRUE(copy->HasDockArea());
    EXPECT_EQ(IntVector2(1, 1), copy->GetDockMin());
    EXPECT_EQ(IntVector2(4, 3), copy->GetDockMax());
    ASSERT_EQ(1u, copy->GetIslandStamps().size());
    EXPECT_EQ(StampFile, copy->GetIslandStamps()[0]->GetObjectFile());
    EXPECT_FLOAT_EQ(4.0f, copy->GetIslandStamps()[0]->GetPosition().y);
    // The written text has no field for the shade bits, so they are masked out. Types, flags and
    // hit points must match.
    EXPECT_EQ(area->GetBlockInstance(IntVector2(2, 3)).GetValue() & ~BlockInstance::ShadeMask,
              copy->GetBlockInstance(IntVector2(2, 3)).GetValue() & ~BlockInstance::ShadeMask);
    // Writing the copy again gives the same text, so nothing that the format holds is lost or
    // reordered on the way.
    EXPECT_EQ(AreaText(*area), AreaText(*copy));
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();

    // Corners outside the grid are clamped to its last column and row; a file that is
    // no stamp is reported and left out, the rest still read.
    WriteText("Crate.lua", "objectType = 'VisiblePhysicalObject'\nname = 'Crate'\n");
    // The list holds a bare number, an object file of another type and a real stamp. The bad
    // entries come first, so the stamp is read only if the loop goes on after them.
    WriteText("clamped.lua", "Descriptor = '" + DescriptorPath() +
                                 "'\nDockAreaAABB = {minCorner = {-3, 2}, maxCorner = {50, 50}}\n"
                                 "IslandStamps = { 7, { file = '" +
                                 Path("Crate.lua") + "', position = { 0, 0, 0 } }, { file = '" +
                                 WideToUtf8(StampFile) + "', position = { 1, 1, 0 } } }\n");
    WorldArea* clamped = MakeArea();
    ASSERT_NE(nullptr, clamped);
    ASSERT_TRUE(clamped->GetLuaText().LoadFromLuaFile(WidePath("clamped.lua")));
    // The grid is 6 x 5, so its last cell is (5, 4). The minimum of -3 becomes 0 while its row 2
    // is kept, and the maximum of (50, 50) becomes (5, 4).
    EXPECT_EQ(IntVector2(0, 2), clamped->GetDockMin());
    EXPECT_EQ(IntVector2(5, 4), clamped->GetDockMax());
    EXPECT_EQ(1u, clamped->GetIslandStamps().size());
    EXPECT_TRUE(ErrorLogHas("Could not create island stamp object from file '" + Path("Crate.lua") + "'"));
    ClearErrorLog();

    // A town without a dock says so and has none.
    WriteText("town.lua", DescriptorText(4, 4, true));
    // The area file has nothing but the descriptor line. Since the log must hold exactly one
    // message, missing stamps and blocks are accepted without a word.
    WriteText("nodock.lua", "Descriptor = '" + Path("town.lua") + "'\n");
    WorldArea* town = MakeArea();
    ASSERT_NE(nullptr, town);
    ASSERT_TRUE(town->GetLuaText().LoadFromLuaFile(WidePath("nodock.lua")));
    EXPECT_FALSE(town->HasDockArea());
    // The protection comes from the descriptor's town flag and does not depend on the dock.
    EXPECT_TRUE(town->IsProtected());
    EXPECT_EQ(std::vector<std::string>({"Dock area not specified for town: 'Little'"}), ErrorLogMessages());
}

TEST_F(WorldAreaFilesTest, TheHarbourLoadsFromItsFile)
{
    WorldArea* area = MakeArea();
    ASSERT_NE(nullptr, area);
    ASSERT_TRUE(area->GetLuaText().LoadFromLuaFile(HarbourAreaFile));
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    EXPECT_EQ(160, area->GetWidth());
    EXPECT_EQ(80, area->GetHeight());
    EXPECT_EQ(HarbourFile, area->GetDescriptor().GetFilePath());
    EXPECT_TRUE(area->GetDescriptor().IsTownArea());
    EXPECT_TRUE(area->IsProtected());
    EXPECT_EQ(HarbourAreaFile, area->GetBlocksFilePath());
    // The dock lies inside the 160 x 80 grid, so the corners arrive unclamped.
    EXPECT_EQ(IntVector2(110, 36), area->GetDockMin());
    EXPECT_EQ(IntVector2(150, 70), area->GetDockMax());
    EXPECT_EQ(1u, area->GetIslandStamps().size());
    EXPECT_EQ(1u, area->GetOccluders().GetAll().size());
    EXPECT_NE(nullptr, area->GetPlaceableSlots().GetAt(IntVector2(30, 36))) << "the workbench in the house";
    EXPECT_EQ(WoodType, area->GetBlockInstance(IntVector2(20, 40)).GetForegroundType());
    EXPECT_EQ(IslandRock1Type, area->GetBlockInstance(IntVector2(75, 10)).GetForegroundType());
    // The dock is open sky.
    for (int y = 36; y < 70; ++y)
        for (int x = 110; x < 150; ++x)
            ASSERT_TRUE(area->GetBlockInstance(IntVector2(x, y)).IsEmptyEmpty()) << x << "," << y;
}

TEST_F(WorldAreaFilesTest, RestoringAProtectedAreaBringsBackItsBlocksAndListedCreaturesOnce)
{
    // The first two entries replace the name in the creature file, while the third has none and
    // stays 'Villager'. The restore matches creatures by listed name, so these are its two
    // different cases.
    const std::wstring file = HarbourWithCreatures(
        "  { name = 'Mayor', file = '" + Path("Villager.lua") + "', position = { 1, 2, 0 }, rotation = 0 },\n"
        "  { name = 'Smith', file = '" + Path("Villager.lua") + "', position = { 3, 2, 0 }, rotation = 0 },\n"
        "  { file = '" + Path("Villager.lua") + "', position = { 5, 2, 0 }, rotation = 0 },\n");
    WorldArea* area = MakeArea();
    ASSERT_NE(nullptr, area);
    ASSERT_TRUE(area->GetLuaText().LoadFromLuaFile(file));
    ClearErrorLog();

    // The player of the last visit dug out a wall, built in the dock, and a player and a
    // crewman-like creature share a listed name; an unnamed creature is about too.
    const IntVector2 wall(20, 40), dock(120, 50), bench(130, 50);
    // A default cell is empty in both layers. The harbour has wood here, so the restore has
    // something to put back.
    area->SetBlockInstance(wall, BlockInstance());
    // Cell (120, 50) is inside the dock, which runs from (110, 36) to (150, 70). The bench at
    // (130, 50) is inside it too, so the restore has both a block and a placed object to clear.
    area->SetBlockType(dock, WoodType, BackgroundWoodBlockType, true, true, true);
    const Vector3 origin;
    PlaceableObject* placed = dynamic_cast<PlaceableObject*>(
        gameWorld->CreateObject(NarrowToWide(WritePlaceableFile("Bench.lua", 2, 1)), &origin, 0.0f));
    ASSERT_NE(nullptr, placed);
    ASSERT_TRUE(gameWorld->AddObject(placed));
    placed->PlaceOnGrid(bench, Vector2(0.0f, 1.0f), area, 0.0f, false);
    // Checked first, so that the empty slot after the restore means the bench was removed and not
    // that it was never placed.
    ASSERT_EQ(placed, area->GetPlaceableSlots().GetAt(bench));
    // The player shares a listed name on purpose: a restore that went by name alone would replace
    // the player along with the old Mayor.
    TestPlayer* player = ENGINE_NEW TestPlayer(L"Mayor");
    player->Initialize(gameWorld->GetNextId(), gameWorld, nullptr, 0.0f);
    // The object was built by hand with the next free id, so the counter is moved on by hand too.
    // Otherwise the next object would get the same id.
    gameWorld->SetNextId(gameWorld->GetNextId() + 1);
    ASSERT_TRUE(gameWorld->AddObject(player));
    TestCreature* stranger = ENGINE_NEW TestCreature(L"");
    stranger->Initialize(gameWorld->GetNextId(), gameWorld, nullptr, 0.0f);
    gameWorld->SetNextId(gameWorld->GetNextId() + 1);
    ASSERT_TRUE(gameWorld->AddObject(stranger));

    // The first round repairs what the visitor changed. The second shows that a repeated restore
    // gives the same result and does not pile up listed creatures.
    for (int visit = 0; visit < 2; ++visit)
    {
        area->RestoreProtectedBlocks(false);
        // A step of zero length lets the world run its update between the restore and the checks
        // without any game time passing.
        gameWorld->Update(0.0f);
        EXPECT_EQ(WoodType, area->GetBlockInstance(wall).GetForegroundType()) << "visit " << visit;
        EXPECT_TRUE(area->GetBlockInstance(dock).IsEmptyEmpty()) << "the dock is cleared";
        EXPECT_EQ(nullptr, area->GetPlaceableSlots().GetAt(bench)) << "and so is what stood in it";
        // Only the address of the bench is compared here. The object may already be gone, so it
        // must not be dereferenced after the restore.
        EXPECT_EQ(area->GetPlaceableSlots().GetSlots().end(),
                  std::find(area->GetPlaceableSlots().GetSlots().begin(), area->GetPlaceableSlots().GetSlots().end(), placed));
        EXPECT_TRUE(area->HasDockArea());
        // The count includes the player, so two in total means one listed creature.
        EXPECT_EQ(1, LiveCreaturesNamed(L"Mayor") - 1) << "one listed Mayor besides the player";
        EXPECT_EQ(1, LiveCreaturesNamed(L"Smith"));
    }
    EXPECT_TRUE(gameWorld->IsObjectAlive(player->GetId(), player)) << "the player is never replaced";
    EXPECT_TRUE(gameWorld->IsObjectAlive(stranger->GetId(), stranger));
    // The unnamed entry is made on every visit: nothing can tell it from the last one.
    EXPECT_EQ(2, LiveCreaturesNamed(L"Villager"));
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();

    // Skipping the blocks still replaces nothing else; an unprotected area keeps its cells.
    area->SetBlockInstance(wall, BlockInstance());
    // With true the cells are left as they are, so the hole in the wall stays. The area is still
    // protected at this point, so the argument alone makes the difference.
    area->RestoreProtectedBlocks(true);
    EXPECT_TRUE(area->GetBlockInstance(wall).IsEmptyEmpty());
    // Now the blocks are asked for but the area is no longer protected, and the hole stays again.
    // Both conditions have to hold before cells are put back.
    area->SetProtected(false);
    area->RestoreProtectedBlocks(false);
    EXPECT_TRUE(area->GetBlockInstance(wall).IsEmptyEmpty());
}

TEST_F(WorldAreaFilesTest, DeepAreasGetPoisonGasOnceOnEntry)
{
    WorldArea* area = MakeArea(8, 8);
    ASSERT_NE(nullptr, area);
    WorldMap* map = gameWorld->GetWorldMap();
    ASSERT_NE(nullptr, map);
    // The limit is inclusive: with a depth of 1, row 1 gets gas and row 2 does not.
    map->SetMaxGasDepth(1);
    map->SetCurrentArea(AreaCoords(0, 2));
    // Gas is decided in the same call that restores an area on entry, and this area is not a town.
    // The map's current coordinates must be set first, because the row is taken from them.
    area->RestoreProtectedBlocks(false);
    EXPECT_FALSE(area->GetGas().IsEnabled()) << "row 2 lies below the gas depth";
    map->SetCurrentArea(AreaCoords(0, 1));
    area->RestoreProtectedBlocks(false);
    EXPECT_TRUE(area->GetGas().IsEnabled());
    ASSERT_NE(nullptr, area->GetGas().GetGrid());
    EXPECT_EQ(GasType_Poison, area->GetGas().GetGrid()->GetGasType());
    // The grid's address is kept, so that the next entry can be shown to leave the existing gas
    // grid in place instead of making a new one.
    GasGrid* first = area->GetGas().GetGrid();
    area->RestoreProtectedBlocks(false);
    EXPECT_EQ(first, area->GetGas().GetGrid()) << "once";
}

TEST_F(WorldAreaFilesTest, ArchivesKeepTheAreaAndItsProcessorOnlyInAPlayerSave)
{
    WorldArea* area = MakeArea(6, 5);
    ASSERT_NE(nullptr, area);
    area->SetBlockInstance(IntVector2(2, 3), BlockInstance(BackgroundWoodBlockType, WoodType));
    area->SetDockArea(IntVector2(1, 1), IntVector2(4, 3));
    // The stamps differ only in x, which equals their place in the list. After the load this shows
    // that the order was kept: the stamp at index 2 must be at x = 2.
    for (int i = 0; i < 3; ++i)
    {
        const Vector3 position(static_cast<float>(i), 2.0f, 0.0f);
        area->AddIslandStamp(gameWorld->CreateObjectOfType<IslandStamp>(StampFile, &position, 0.0f));
    }
    ASSERT_EQ(3u, area->GetIslandStamps().size());
    // The heal chance of 0.25 is the value to look for after the load, since it shows that the
    // processor's own data was stored along with its kind.
    area->GetCrumbling().SetBlockProcessor(ENGINE_NEW BlockHealBlockProcessor(0.25f));
    area->RebuildDerivedState();

    // An area save (the area cache) and a player's save.
    const std::wstring cachePath = WidePath("cached.bin");
    ASSERT_TRUE(gameWorld->Save(cachePath, false));
    // A stamp's serialize id ends in its place in the list, counted from 0, so the third stamp has
    // number 2.
    EXPECT_EQ(L"WorldArea_IslandStamp_2", area->GetIslandStamps()[2]->GetSerializeId());
    SaveManager::Create();
    SaveManager::GetInstance()->Init();
    ASSERT_TRUE(SaveManager::GetInstance()->SaveGame(L"Area", gameWorld));
    // The folder is asked for before the manager is destroyed, because the instance is gone
    // afterwards.
    const std::wstring savePath = SaveManager::GetInstance()->GetSaveFolder() + L"Area.bin";
    SaveManager::Destroy();
    // The sky in the archive wins over the descriptor file's own.
    WriteDescriptor(DescriptorText(6, 5, false) + "sky = 'Other.lua'\n");

    for (const std::wstring& path : {cachePath, savePath})
    {
        const bool playerSave = path == savePath;
        // Each save is loaded into a new world, so nothing from the first load can make the second
        // one pass. The types are registered before the load, which has to create objects by type.
        GameWorld* loaded = ENGINE_NEW GameWorld();
        ASSERT_NE(nullptr, loaded);
        loaded->RegisterObjectTypes();
        ContentWorldSetup::RegisterWith(*loaded);
        ASSERT_TRUE(loaded->Load(path)) << ReadErrorLog();
        WorldArea* copy = loaded->GetCurrentArea();
        ASSERT_NE(nullptr, copy);
        EXPECT_FALSE(copy->GetGridArchive().HasLoadFailed());
        EXPECT_EQ(WideDescriptorPath(), copy->GetDescriptor().GetFilePath());
        EXPECT_EQ(L"../Data/Objects/Sky.lua", copy->GetDescriptor().GetSky());
        EXPECT_EQ(6, copy->GetWidth());
        // The script is code and not a file name, so it must come back marked as a chunk, with its
        // run-once flag kept.
        EXPECT_EQ("Hello()", copy->GetStartupScript().GetScript());
        EXPECT_TRUE(copy->GetStartupScript().IsRunOnce());
        EXPECT_TRUE(copy->GetStartupScript().IsChunk());
        EXPECT_TRUE(copy->HasDockArea());
        EXPECT_EQ(IntVector2(4, 3), copy->GetDockMax());
        ASSERT_EQ(3u, copy->GetIslandStamps().size()) << ReadErrorLog();
        EXPECT_FLOAT_EQ(2.0f, copy->GetIslandStamps()[2]->GetPosition().x);
        EXPECT_EQ(L"WorldArea_IslandStamp_1", copy->GetIslandStamps()[1]->GetSerializeId());
        // Unlike the text form, the archive is compared without masking out the shade bits.
        EXPECT_EQ(area->GetBlockInstance(IntVector2(2, 3)), copy->GetBlockInstance(IntVector2(2, 3)));
        EXPECT_NE(nullptr, copy->GetAreaRenderObject()) << "made again after the load";
        BlockHealBlockProcessor* processor = dynamic_cast<BlockHealBlockProcessor*>(copy->GetCrumbling().GetBlockProcessor());
        if (playerSave)
        {
            ASSERT_NE(nullptr, processor);
            EXPECT_FLOAT_EQ(0.25f, processor->GetHealChance());
        }
        else
            EXPECT_EQ(nullptr, copy->GetCrumbling().GetBlockProcessor()) << "the area cache drops a running processor";
        loaded->Clear();
        delete loaded;
    }
    gameWorld->RegisterObjectTypes();
    ContentWorldSetup::RegisterWith(*gameWorld);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(WorldAreaFilesTest, OldDescriptorRecordsAndUnknownProcessorsInArchives)
{
    WorldArea* area = MakeArea(4, 4);
    ASSERT_NE(nullptr, area);

    // Before version 2 the record holds the path only, and the file's sky stays.
    MemoryOutputArchive out(64);
    // The number after the path stands for whatever follows the record. A reader that expected a
    // sky here would consume it, so reading 12345 afterwards shows that only the path was taken.
    out.WriteWString(WideDescriptorPath());
    out.WriteInt32(12345);
    {
        MemoryInputArchive in(out.GetBuffer(), out.Size());
        // The version must be set before the record is read, because it decides whether a sky
        // follows the path.
        in.SetVersion(1);
        area->UnserializeProperty(in, SerialProperty::AreaDescriptor);
        EXPECT_EQ(L"../Data/Objects/Sky.lua", area->GetDescriptor().GetSky());
        EXPECT_EQ(12345, in.ReadInt32());
    }

    // A processor kind the game does not know ends the load: its payload cannot be skipped.
    MemoryOutputArchive bad(64);
    // The kind comes first and its data after it. For an unknown kind the length of that data is
    // not known either, so the start of the next property cannot be found.
    bad.WriteInt32(99);
    bad.WriteFloat(1.0f);
    MemoryInputArchive in(bad.GetBuffer(), bad.Size());
    area->UnserializeProperty(in, SerialProperty::BlockProcessor);
    EXPECT_TRUE(area->GetGridArchive().HasLoadFailed());
    EXPECT_EQ(nullptr, area->GetCrumbling().GetBlockProcessor());
    // The archive is moved to its end, so the float that was left over cannot be mistaken for
    // another property.
    EXPECT_EQ(in.Size(), in.Tell()) << "nothing after it is read";
    EXPECT_FALSE(ErrorLogMessages().empty());
}
TEST_F(WorldAreaFilesTest, FileNamesAndScriptsOfASavedAreaOrShipRunNothingOutsideTheirFolders)
{
    WorldArea* area = MakeArea(4, 4);
    ASSERT_NE(nullptr, area);
    // Lua files that leave a marker when they run: outside the data folder, and in the
    // data folder but of another kind than the field names.
    const std::string marker = std::filesystem::absolute(Path("ran.txt")).string();
    const std::string script = "local f = io.open('" + marker + "', 'w')\nf:write('ran')\nf:close()\n";
    WriteText("Evil.lua", script);
    const std::string outside = OutsidePath("Evil.lua");
    TestSupport::WriteFileBytes(outside, script);
    const std::string otherKind = Path("Evil.lua");
    const std::string chunk = "io.open('" + marker + "', 'w'):write('ran')";
    // Four names that do not fit a descriptor: a file outside the data folder, a file of another
    // kind inside it, Lua code in place of a path, and a real startup script.
    const std::string names[] = {outside, otherKind, chunk, "../Data/Scripts/StartIslandStartup.lua"};
    // Writes the record in its version 2 form, the path followed by the sky. The cases below must
    // therefore be read with version 2.
    auto descriptorRecord = [](const std::string& path, const std::string& sky) {
        MemoryOutputArchive out(256);
        out.WriteWString(NarrowToWide(path));
        out.WriteWString(NarrowToWide(sky));
        return std::string(reinterpret_cast<const char*>(out.GetBuffer()), static_cast<size_t>(out.Size()));
    };
    // The event writes itself, so the bytes have the layout a real save would have and only the
    // script text differs.
    auto eventRecord = [](const std::string& text) {
        ScriptedEvent event(text.c_str());
        MemoryOutputArchive out(256);
        event.Serialize(out);
        return std::string(reinterpret_cast<const char*>(out.GetBuffer()), static_cast<size_t>(out.Size()));
    };
    struct Case
    {
        std::string what;
        SerialProperty property;
        std::string bytes;
    };
    std::vector<Case> cases;
    for (const std::string& name : names)
    {
        // The sky is a good one here, so the load can fail only because of the descriptor's name.
        // The sky cases do the reverse, with a good descriptor path.
        cases.push_back({"descriptor " + name, SerialProperty::AreaDescriptor,
                         descriptorRecord(name, "../Data/Objects/Sky.lua")});
        // (The sky is an object file: the test's own folder holds object files.)
        if (name != otherKind)
            cases.push_back({"sky " + name, SerialProperty::AreaDescriptor, descriptorRecord(DescriptorPath(), name)});
        // Inline code and the startup file are accepted in this field, so they are left out. That
        // makes ten cases: four descriptors, three skies, two scripts and the precompiled one.
        if (name != chunk && name != "../Data/Scripts/StartIslandStartup.lua")
            cases.push_back({"startup script " + name, SerialProperty::StartupScript, eventRecord(name)});
    }
    // Lua's precompiled chunks begin with the escape byte followed by "Lua", so these few bytes
    // are enough to be recognized as one without being a complete chunk.
    cases.push_back({"startup script of precompiled bytes", SerialProperty::StartupScript, eventRecord("\x1bLuaQ")});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case gets an area of its own, because the failed load is remembered by the grid's
        // archive and would carry over into the next case.
        WorldArea* copy = MakeArea();
        ASSERT_NE(nullptr, copy);
        const std::string before = copy->GetStartupScript().GetScript();
        ClearErrorLog();
        MemoryInputArchive in(reinterpret_cast<const uint8_t*>(c.bytes.data()), static_cast<int32_t>(c.bytes.size()));
        in.SetVersion(2);
        copy->UnserializeProperty(in, c.property);
        // A refused record has to leave four signs: the load is marked as failed, the archive
        // stands at its end, the startup script is unchanged, and the marker does not exist.
        EXPECT_TRUE(copy->GetGridArchive().HasLoadFailed()) << ReadErrorLog();
        EXPECT_EQ(in.Size(), in.Tell()) << "nothing after it is read";
        EXPECT_EQ(before, copy->GetStartupScript().GetScript());
        EXPECT_FALSE(std::filesystem::exists(marker));
    }

    // The sound record of each loads.
    WorldArea* sound = MakeArea();
    ASSERT_NE(nullptr, sound);
    const std::string descriptor = descriptorRecord(DescriptorPath(), "../Data/Objects/Sky.lua");
    const std::string startup = eventRecord("../Data/Scripts/StartIslandStartup.lua");
    // Both records share one buffer, so the startup script is read correctly only if the
    // descriptor record consumed exactly its own bytes.
    const std::string both = descriptor + startup;
    MemoryInputArchive whole(reinterpret_cast<const uint8_t*>(both.data()), static_cast<int32_t>(both.size()));
    whole.SetVersion(2);
    sound->UnserializeProperty(whole, SerialProperty::AreaDescriptor);
    sound->UnserializeProperty(whole, SerialProperty::StartupScript);
    EXPECT_FALSE(sound->GetGridArchive().HasLoadFailed()) << ReadErrorLog();
    // The width of 4 comes from the descriptor file written at the start of the test, so the path
    // was followed and not merely stored.
    EXPECT_EQ(4, sound->GetWidth());
    EXPECT_EQ("../Data/Scripts/StartIslandStartup.lua", sound->GetStartupScript().GetScript());

    // A ship's stamp: only an island stamp of the data is read.
    const std::string stamps[] = {outside, otherKind, "../Data/Objects/Crate.lua", WideToUtf8(StampFile)};
    for (const std::string& path : stamps)
    {
        SCOPED_TRACE(path);
        MemoryOutputArchive out(256);
        out.WriteWString(NarrowToWide(path));
        out.WriteInt8(0);
        MemoryInputArchive record(out.GetBuffer(), out.Size());
        SingleStampBlockGridRenderObject* stamp = ENGINE_NEW SingleStampBlockGridRenderObject(sound);
        ASSERT_NE(nullptr, stamp);
        // A stamp reports a refused name through its return value, so the expected result is true
        // for the last path and false for the other three.
        EXPECT_EQ(path == WideToUtf8(StampFile), stamp->Unserialize(record)) << ReadErrorLog();
        // The object is reference counted, so it is released through its reference and not with
        // delete.
        stamp->RemoveReference();
        EXPECT_FALSE(std::filesystem::exists(marker));
    }
}
} // namespace
