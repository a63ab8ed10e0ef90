// World archives: the exact bytes of a full save, save-load-save round trips, what is
// left out, older versions, and files that must be refused without changing the world.

#include "WorldSaveTestSupport.h"

#include "../../Box2D/PhysicsTestSupport.h"

#include "Game/Generation/ContentWorldSetup.h"
#include "Game/Items/ItemPickupFactory.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Pickups/Kinds/FloatingItemPickupObject.h"
#include "Game/GameObject/Pickups/Kinds/ItemPickupObject.h"
#include "Game/GameObject/Pickups/Kinds/MoneyPickupObject.h"
#include "Game/Items/InventoryItem.h"
#include "Game/Items/ItemFactory.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/GameObject/ParticleEmitterObject.h"
#include "Game/GameObject/PhysicalObject.h"
#include "Game/GameObject/SceneryObject.h"
#include "Game/GameObject/Spawnpoint.h"
#include "Game/GameObject/TriggerRegion.h"
#include "Game/GameObject/VisiblePhysicalObject.h"
#include "Game/World/AreaCacheManager.h"
#include "Game/World/WorldSaveSection.h"
#include "Core/Archive/InputArchive.h"
#include "Core/Archive/OutputArchive.h"

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace
{
// Registered below under the name that Area.lua gives as its objectType, so a record naming that
// file is read back as this class.
typedef TestObjectOf<WorldArea> TestArea;

const std::wstring ThingFile = L"../Data/Objects/Thing.lua";

// Gives each test a world of its own, the two Lua object files below and a path to save to.
// Several tests replace the world in mid-test, so a pointer to an object or map taken before
// FreshWorld must not be used after it.
class WorldSaveTest : public GameWorldTest
{
protected:
    void SetUp() override
    {
        // Found from the working directory, before the test moves into its own folder.
        const std::string repoRoot = TestSupport::RepoRoot();
        GameWorldTest::SetUp();
        // A failed ASSERT in the base SetUp ends that function but not this one, so without this
        // check the rest would run on a half-made fixture.
        if (HasFatalFailure())
            return;
        StartPhysicsWithCharacters(repoRoot);
        MakeWorld();
        // The type names must be known before an object is spawned or loaded, because the
        // objectType in the Lua files below is looked up under them.
        RegisterTypes(world);
        WriteData("../Data/Objects/Thing.lua", "objectType = 'SavedThing'\nname = 'Thing'\n");
        WriteData("../Data/Objects/Area.lua", "objectType = 'TestArea'\nname = 'WorldArea'\n");
        savePath = Root() + "/save.bin";
    }

    void TearDown() override
    {
        // The world goes before the cache manager and before the base fixture's own teardown. The
        // pointer is cleared so that nothing run later can reach or delete the same world again.
        delete world;
        world = nullptr;
        // A test that uses the area cache creates the manager itself, so for the others there is
        // none to destroy.
        if (AreaCacheManager::Find())
            AreaCacheManager::Destroy();
        GameWorldTest::TearDown();
    }

    // The registry belongs to the factory of one world, so this has to be repeated for each world
    // a test makes: SetUp, FreshWorld and bareWorld all call it. The strings have to match the
    // objectType values in the Lua files.
    void RegisterTypes(GameWorld* target)
    {
        RegisterBlueprint(target->GetFactory().GetObjectTypes(), "SavedThing", &CreateBlueprint<GameObject, SavedThing>);
        RegisterBlueprint(target->GetFactory().GetObjectTypes(), "TestArea", &CreateBlueprint<GameObject, TestArea>);
        RegisterBlueprint(target->GetFactory().GetObjectTypes(), "PhysicalObject",
                          &CreateBlueprint<GameObject, PhysicalObject>);
    }

    // Replaces the world by a fresh one, as loading a game does.
    void FreshWorld()
    {
        // All objects of the old world go with it, and ids and map start over, so whatever a test
        // finds after a load came from the file or was set up again by the test.
        delete world;
        world = ENGINE_NEW GameWorld();
        // In a helper an ASSERT leaves the helper only; the calling test goes on.
        ASSERT_NE(nullptr, world);
        world->RegisterObjectTypes();
        ContentWorldSetup::RegisterWith(*world);
        RegisterTypes(world);
        // Clearing the log last drops messages from the setup above, so a test that counts
        // messages sees those of its own load or save.
        ClearErrorLog();
    }

    // Gives null when the spawn fails, so callers check the result. The object takes the world's
    // next id, which in a new world starts at 0.
    SavedThing* AddThing(const Vector3& position, float rotation)
    {
        SavedThing* thing = Spawn<SavedThing>(ThingFile, position);
        if (thing)
            thing->SetRotation(rotation);
        return thing;
    }

    // The bytes of the map's own chunk, to see whether a refused file changed it.
    std::string MapBytes() const
    {
        MemoryOutputArchive out(256);
        world->GetWorldMap()->Save(out);
        // The length is passed explicitly because the chunk is binary and a zero byte would
        // otherwise end the string early.
        return std::string(reinterpret_cast<const char*>(out.GetBuffer()), static_cast<size_t>(out.Size()));
    }

    // Writes to savePath each time, over the save before it. A test that compares two saves
    // therefore inflates the first into a string before it saves again. Objects listed in leaveOut
    // stay in the world but are not written.
    bool Save(bool fullSave = true, const Vector<GameObject*>* leaveOut = nullptr)
    {
        return world->Save(NarrowToWide(savePath), fullSave, leaveOut);
    }
    // Takes a path, unlike Save, so that tests can load files they made by hand.
    bool Load(const std::string& path) { return world->Load(NarrowToWide(path)); }

    std::string savePath;
};

// A map of 3 x 2 areas in two layers with a town landmark, a visited cell and a special
// area that is current.
void BuildMap(WorldMap& map)
{
    map.SetWorldSeed(1234);
    // The grid needs its size before the loop can ask for its areas.
    map.ResizeGrid(3, 2);
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t x = 0; x < 3; ++x)
        {
            AreaInfo* area = map.GetAreaInfo(AreaCoords(x, y));
            area->layerType = y;
            area->areaName = FormatWide(L"Area_%d_%d", x, y);
            area->areaFile = L"../Data/Areas/Sky.lua";
            area->areaType = 0;
            area->dangerPercent = 0.1f * static_cast<float>(x + 1);
            area->minDistFromTown = static_cast<float>(x) / 3.0f;
        }
    map.GetAreaInfo(AreaCoords(1, 0))->landmarkType = 1;
    map.GetAreaInfo(AreaCoords(1, 0))->displayName = L"Harbour";
    map.SetLandmark(L"Harbour", AreaCoords(1, 0));
    // Sets the visited cell first; EnterSpecialArea below then makes the vault current, so the map
    // has both a grid position and a special area to save.
    map.SetCurrentArea(AreaCoords(2, 1));
    AreaInfo* special = ENGINE_NEW AreaInfo();
    special->areaName = L"Vault";
    special->areaFile = L"../Data/Areas/Vault.lua";
    special->layerType = 3;
    // The area is handed to the map and not deleted here. It has to be added before
    // EnterSpecialArea can find it by name.
    map.AddSpecialArea(special);
    map.EnterSpecialArea(L"Vault");
    map.SetMaxGasDepth(2);
}
} // namespace

// Writes out by hand the bytes that a save of two objects must have. A change to the order or
// width of a field fails here even when save and load still agree with each other, which a round
// trip could not show.
TEST_F(WorldSaveTest, AFullSaveOfPhysicalObjectsHasTheBytesOfTheFormat)
{
    WriteData("../Data/Objects/Box.lua",
              "objectType = 'PhysicalObject'\nname = 'Box'\n"
              "physics = { objectType = 'b2_dynamicBody', fixtures = { { shapeType = 'box', halfExtentX = 0.5, "
              "halfExtentY = 0.5, density = 1 } } }\n");
    WriteData("../Data/Objects/Lamp.lua",
              "objectType = 'VisiblePhysicalObject'\nname = 'Lamp'\n"
              "physics = { objectType = 'b2_staticBody', fixtures = { { shapeType = 'box', halfExtentX = 1, "
              "halfExtentY = 1 } } }\n");
    // Fixes the ids in the expected bytes: the box takes 17, the lamp 18, and the header below
    // holds 19 as the next free id.
    world->SetNextId(17);
    PhysicalObject* box = Spawn<PhysicalObject>(L"../Data/Objects/Box.lua", Vector3(1.5f, -2.0f, 0.0f));
    VisiblePhysicalObject* lamp = Spawn<VisiblePhysicalObject>(L"../Data/Objects/Lamp.lua", Vector3(-3.0f, 0.25f, 0.0f));
    ASSERT_NE(nullptr, box);
    ASSERT_NE(nullptr, lamp);
    ASSERT_EQ(17, box->GetId());
    // Gravity and velocity are set to values unlike the lamp's, whose record below has 0 for both,
    // so the two records show the fields in two states.
    box->SetApplyGravity(true);
    box->SetVelocity(Vector3(4.0f, -8.0f, 0.0f));
    ASSERT_TRUE(Save());

    ByteTable expected;
    // The test's data folder has no map configuration: the map is empty, without a current area.
    expected.I32(44).I32(19).I32(-1).I32(-1);
    // The second argument is the map's gas depth: the version test passes 9 and reads 9 back. The
    // seed is asked of this world because the test never sets one and could not know it in
    // advance.
    EmptySections(expected, 0, -1, world->GetWorldMap()->GetWorldSeed());
    // The box: record header, then Position, ApplyGravity, Velocity, Basic, end.
    expected.I32(0).I32(17).W("Box17").W("../Data/Objects/Box.lua").W("Box").U8(0);
    // Each property is its tag followed by its values: 2 is Position, 4 ApplyGravity, 3 Velocity,
    // 5 Basic without values, and the final 1 ends the record. The tags are not in numeric order,
    // and the order is part of what is compared.
    expected.I32(2).F32(1.5f).F32(-2.0f).F32(0.0f).I32(4).U8(1).I32(3).F32(4.0f).F32(-8.0f).F32(0.0f).I32(5).I32(1);
    expected.I32(0).I32(18).W("Lamp18").W("../Data/Objects/Lamp.lua").W("Lamp").U8(0);
    expected.I32(2).F32(-3.0f).F32(0.25f).F32(0.0f).I32(4).U8(0).I32(3).F32(0.0f).F32(0.0f).F32(0.0f).I32(5).I32(1);

    std::string actual = InflateFile(savePath);
    EXPECT_EQ(expected.bytes, actual);
    ASSERT_GE(actual.size(), 4u);
    // 44 is 0x2C, stored low byte first. The length 4 is needed because the literal contains zero
    // bytes, at the first of which a plain string would stop.
    EXPECT_EQ(std::string("\x2C\x00\x00\x00", 4), actual.substr(0, 4));
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();

    // An area save has the header and the objects only.
    ASSERT_TRUE(Save(false));
    std::string area = InflateFile(savePath);
    // The header is four int32 values, 16 bytes: version, next id and the two area coordinates.
    // Offset 16 is thus the first byte after it, where a full save has its sections and an area
    // save its first record.
    EXPECT_EQ(expected.bytes.substr(0, 16), area.substr(0, 16));
    EXPECT_EQ(static_cast<int32_t>(area[16]), 0) << "the first object record follows the header";
}

TEST_F(WorldSaveTest, AFullSaveOfPickupsHasTheBytesOfTheFormat)
{
    const std::string body = "physics = { objectType = 'b2_dynamicBody', fixtures = { { shapeType = 'box', "
                             "halfExtentX = 0.25, halfExtentY = 0.25, collisionCategory = 'Pickup' } } }\n";
    WriteData("../Data/Objects/Pickups/TwoColorPickup.lua",
              "objectType = 'ItemPickupObject'\nname = 'TwoColorPickup'\n" + body);
    WriteData("../Data/Objects/Money.lua", "objectType = 'MoneyPickupObject'\nname = 'Money'\n" + body);
    WriteData("../Data/Objects/Pickups/AncientTabletPickup.lua",
              "objectType = 'FloatingItemPickupObject'\nname = 'Tablet'\n" + body);
    WriteData("../Data/Objects/Crafting/CraftingItems.lua",
              "ItemList = { { objectType = 'CraftItem', name = 'Wood', inventorySetupInfo = { pickupIconFile = '', "
              "pickupType = 'TwoColorPickupType', iconPrimaryColor = 'Wood', iconSecondaryColor = 'Wood', weight = 1, "
              "itemDisplayName = 'Wood', pickupSound = '', pickupScript = '' } } }\n");
    // The world made in SetUp is older than the item catalogue written above, so a new one is made
    // that can create the wood.
    FreshWorld();
    // Set after FreshWorld because the counter belongs to the world. Wood gets 3, money 4 and the
    // tablet 5, which leaves 6 for the header.
    world->SetNextId(3);
    // The last vector is where the pickup is placed: its record below has 1, 2, 0 as Position,
    // while Velocity is all zeros.
    ItemPickupObject* wood = ItemPickupFactory::CreateItemPickup(world, world->GetItemFactory()->CreateItem(L"Wood", 5),
                                                     Vector3(0.0f, 0.0f, 0.0f), Vector3(1.0f, 2.0f, 0.0f));
    MoneyPickupObject* money = ItemPickupFactory::CreateMoneyPickup(world, 25, Vector3(0.0f, 0.0f, 0.0f), Vector3(-1.0f, 0.5f, 0.0f));
    ASSERT_NE(nullptr, wood) << ReadErrorLog();
    ASSERT_NE(nullptr, money);
    // A floating pickup without an item. (A crafting tool is a placeable: it is saved with
    // the grid it stands on, never on its own.)
    ASSERT_NE(nullptr, Spawn<FloatingItemPickupObject>(L"../Data/Objects/Pickups/AncientTabletPickup.lua",
                                                       Vector3(0.0f, 0.0f, 0.0f)));
    ASSERT_TRUE(Save());

    ByteTable expected;
    expected.I32(44).I32(6).I32(-1).I32(-1);
    EmptySections(expected, 0, -1, world->GetWorldMap()->GetWorldSeed());
    // The item pickup: InventoryItem (held flag, name, count), Position, ApplyGravity,
    // Velocity, Basic, end.
    expected.I32(0).I32(3).W("TwoColorPickup3").W("../Data/Objects/Pickups/TwoColorPickup.lua").W("TwoColorPickup");
    // The 0 byte closes the record header. Then comes tag 11 with flag 1, the item's name and its
    // count; with flag 0, as for the tablet below, name and count are missing altogether.
    expected.U8(0).I32(11).U8(1).W("Wood").I32(5);
    expected.I32(2).F32(1.0f).F32(2.0f).F32(0.0f).I32(4).U8(1).I32(3).F32(0.0f).F32(0.0f).F32(0.0f).I32(5).I32(1);
    // The money pickup: Money (amount), then the same physical properties.
    expected.I32(0).I32(4).W("Money4").W("../Data/Objects/Money.lua").W("Money").U8(0).I32(12).I32(25);
    expected.I32(2).F32(-1.0f).F32(0.5f).F32(0.0f).I32(4).U8(1).I32(3).F32(0.0f).F32(0.0f).F32(0.0f).I32(5).I32(1);
    // The floating pickup holds no item (flag 0).
    expected.I32(0).I32(5).W("Tablet5").W("../Data/Objects/Pickups/AncientTabletPickup.lua").W("Tablet").U8(0);
    expected.I32(11).U8(0);
    expected.I32(2).F32(0.0f).F32(0.0f).F32(0.0f).I32(4).U8(1).I32(3).F32(0.0f).F32(0.0f).F32(0.0f).I32(5).I32(1);
    EXPECT_EQ(expected.bytes, InflateFile(savePath));

    // Loading into a new world shows that the item, its count and the amount come from the file
    // and not from objects still alive.
    FreshWorld();
    ASSERT_TRUE(Load(savePath)) << ReadErrorLog();
    ItemPickupObject* wood2 = world->GetObjectAs<ItemPickupObject>(3);
    MoneyPickupObject* money2 = world->GetObjectAs<MoneyPickupObject>(4);
    ASSERT_TRUE(wood2 && money2);
    ASSERT_NE(nullptr, wood2->GetItem());
    EXPECT_EQ(5, wood2->GetItem()->GetCount());
    EXPECT_EQ(25, money2->GetAmount());
    FloatingItemPickupObject* tablet = world->GetObjectAs<FloatingItemPickupObject>(5);
    ASSERT_NE(nullptr, tablet);
    EXPECT_EQ(nullptr, tablet->GetItem());
}

// Saves, loads into a new world and saves again; equal bytes mean that nothing written was lost or
// changed on the way. This is done first for a full save with map and cache, then for an area
// save.
TEST_F(WorldSaveTest, SaveLoadSaveGivesTheSameBytesForFullAndAreaSaves)
{
    // Three cached areas, each a world archive named after its area.
    AreaCacheManager::Create();
    AreaCacheManager* cache = AreaCacheManager::GetInstance();
    std::string cacheFolder = Root() + "/cache/";
    ASSERT_TRUE(Platform::CreateDirectoryRecursive(NarrowToWide(cacheFolder)));
    // The folder is set while it is still empty, and the files are written into it afterwards; the
    // index is expected to hold all three after the load.
    cache->SetCacheFolder(NarrowToWide(cacheFolder));
    const int32_t cached[3][2] = {{0, 0}, {1, 0}, {2, 1}};
    for (const auto& coords : cached)
    {
        // A header without any records is already a whole area archive: version 44, next id 7 and
        // the area's coordinates. The file name uses the same coordinates, for example
        // Area_2_1.bin, as do the area names in BuildMap.
        ByteTable file;
        file.I32(44).I32(7).I32(coords[0]).I32(coords[1]);
        ASSERT_TRUE(DeflateToFile(cacheFolder + "Area_" + std::to_string(coords[0]) + "_" +
                                      std::to_string(coords[1]) + ".bin",
                                  file.bytes));
    }

    BuildMap(*world->GetWorldMap());
    // Values whose bits a text round trip would lose.
    const float odd[] = {0.1f, -0.0f, 1e-40f, 3.4028235e38f, 1.0f / 3.0f};
    // The offsets into the table shift with i, so each value reaches x, z and the rotation in
    // turn. For i = 2 the y value is the largest float times 2, which overflows to infinity, so
    // that is saved too. The things get the ids 0 to 21.
    for (int i = 0; i < 22; ++i)
        ASSERT_NE(nullptr, AddThing(Vector3(odd[i % 5], odd[(i + 1) % 5] * i, odd[(i + 2) % 5]), odd[(i + 3) % 5]));
    // A name with a character outside the Basic Multilingual Plane.
    world->FindObjectById(5)->SetName(L"Chest\U0001F511");
    ASSERT_TRUE(Save());
    // Kept in memory because the second save goes to the same file.
    std::string first = InflateFile(savePath);
    ASSERT_FALSE(first.empty());

    FreshWorld();
    ASSERT_TRUE(Load(savePath)) << ReadErrorLog();
    EXPECT_EQ(22u, world->GetObjects().size());
    EXPECT_EQ(L"Chest\U0001F511", world->FindObjectById(5)->GetNameString());
    EXPECT_EQ(L"Vault", world->GetWorldMap()->GetCurrentSpecialArea());
    EXPECT_EQ(2, world->GetWorldMap()->GetMaxGasDepth());
    EXPECT_EQ(3u, cache->GetIndex().size());
    EXPECT_TRUE(cache->IsCached(AreaCoords(2, 1)));
    // Exactly one call: none would mean the object was never told that loading is over, two that
    // it was told twice.
    EXPECT_EQ(1, dynamic_cast<SavedThing*>(world->FindObjectById(3))->postLoads);
    // The highest loaded id is 21, so anything below 22 could give a new object an id already in
    // use.
    EXPECT_GE(world->GetNextId(), 22);
    ASSERT_TRUE(Save());
    // Comparing inside EXPECT_TRUE keeps a failure from printing two long binary strings.
    EXPECT_TRUE(first == InflateFile(savePath));
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();

    // An area save without the travellers, loaded into a world that keeps them.
    Vector<GameObject*> travellers;
    // The list holds plain pointers into the present world. It serves for the one Save call below
    // and is stale once FreshWorld has run.
    travellers.push_back(world->FindObjectById(0));
    travellers.push_back(world->FindObjectById(7));
    ASSERT_TRUE(Save(false, &travellers));
    std::string area = InflateFile(savePath);
    FreshWorld();
    // An area archive carries no map: the header's area is the one the map calls current.
    BuildMap(*world->GetWorldMap());
    ASSERT_TRUE(Load(savePath)) << ReadErrorLog();
    // 22 things less the two left out.
    EXPECT_EQ(20u, world->GetObjects().size());
    EXPECT_EQ(nullptr, world->FindObjectById(7));
    ASSERT_TRUE(Save(false));
    // Equality covers the header as well, so the next id and the area's coordinates must also have
    // come through the load.
    EXPECT_TRUE(area == InflateFile(savePath));
}

// The same save is loaded against a catalogue that lacks two of its items and then against a full
// one. Missing items must not make the load fail, and the list of missing names must not carry
// over into the next load.
TEST_F(WorldSaveTest, ItemsTheDataNoLongerHasAreLeftOutOfALoadWithOneMessageNamingThem)
{
    const std::string body = "physics = { objectType = 'b2_dynamicBody', fixtures = { { shapeType = 'box', "
                             "halfExtentX = 0.25, halfExtentY = 0.25, collisionCategory = 'Pickup' } } }\n";
    WriteData("../Data/Objects/Pickups/TwoColorPickup.lua",
              "objectType = 'ItemPickupObject'\nname = 'TwoColorPickup'\n" + body);
    // Rewrites the whole item list with the given names. A world made earlier does not count on
    // it, so each call is followed by FreshWorld before the next load.
    auto catalogue = [](const std::vector<std::string>& names) {
        std::string text = "ItemList = {\n";
        for (const std::string& name : names)
            text += "{ objectType = 'CraftItem', name = '" + name +
                    "', inventorySetupInfo = { pickupIconFile = '', pickupType = 'TwoColorPickupType', "
                    "iconPrimaryColor = 'Wood', iconSecondaryColor = 'Wood', weight = 1, itemDisplayName = '" +
                    name + "', pickupSound = '', pickupScript = '' } },\n";
        WriteData("../Data/Objects/Crafting/CraftingItems.lua", text + "}\n");
    };
    catalogue({"Wood", "Stone", "Reed"});
    FreshWorld();
    world->SetNextId(3);
    // The pickups take the ids 3 to 6: Wood, Stone, Reed, Wood. Wood appears twice so that the
    // message below can show a name being listed once, in the order of first appearance.
    for (const wchar_t* name : {L"Wood", L"Stone", L"Reed", L"Wood"})
        ASSERT_NE(nullptr, ItemPickupFactory::CreateItemPickup(world, world->GetItemFactory()->CreateItem(name, 2),
                                                               Vector3(), Vector3()))
            << ReadErrorLog();
    ASSERT_TRUE(Save());

    // A later data set without two of them: the save loads, each missing name is told once.
    catalogue({"Stone"});
    FreshWorld();
    ASSERT_TRUE(Load(savePath)) << ReadErrorLog();
    EXPECT_EQ(1, ErrorLogCount("Loaded " + savePath + " without what the game's data no longer has: Wood, Reed"))
        << ReadErrorLog();
    // Guards against a second message, for instance one for each lost pickup.
    EXPECT_EQ(1, ErrorLogCountStartingWith("Loaded ")) << ReadErrorLog();
    // Stone was the second pickup made, so it has id 4 and must keep it although the pickup before
    // it was left out.
    ItemPickupObject* stone = world->GetObjectAs<ItemPickupObject>(4);
    ASSERT_NE(nullptr, stone);
    ASSERT_NE(nullptr, stone->GetItem());
    EXPECT_EQ(2, stone->GetItem()->GetCount());
    // A second load tells nothing left over from the first.
    FreshWorld();
    // The full list has to be on disk before the world that loads is made. The save itself is
    // still the one written at the start of the test.
    catalogue({"Wood", "Stone", "Reed"});
    FreshWorld();
    ASSERT_TRUE(Load(savePath)) << ReadErrorLog();
    EXPECT_EQ(0, ErrorLogCountStartingWith("Loaded ")) << ReadErrorLog();
}

// Checks the compression against an independent reader: if our own deflate and inflate shared a
// mistake, the other tests would still pass. It needs python3 on the path; without it the command
// gives a non-zero result and the assertion fails.
TEST_F(WorldSaveTest, PythonsZlibInflatesOurSaves)
{
    ASSERT_NE(nullptr, AddThing(Vector3(1.0f, 2.0f, 3.0f), 0.5f));
    ASSERT_TRUE(Save());
    std::string inflated = Root() + "/inflated.bin";
    // With -c, sys.argv[0] is the option itself, so the save is argv[1] and the output argv[2].
    // zlib.decompress accepts a complete zlib stream with its header and checksum, not bare
    // deflate data. The paths are quoted for the shell.
    std::string command = "python3 -c \"import sys, zlib; open(sys.argv[2], 'wb').write(zlib.decompress(open(sys.argv[1], "
                          "'rb').read()))\" '" +
                          savePath + "' '" + inflated + "'";
    ASSERT_EQ(0, std::system(command.c_str()));
    EXPECT_EQ(InflateFile(savePath), TestSupport::ReadFileBytes(inflated));
}

TEST_F(WorldSaveTest, DestroyedObjectsAreNotSavedAndAnUnsaveableWorldIsHeaderAndSections)
{
    SavedThing* pickup = AddThing(Vector3(), 0.0f);
    SavedThing* kept = AddThing(Vector3(), 0.0f);
    ASSERT_NE(nullptr, kept);
    // The save follows at once, without a world update in between, so the object must be left out
    // as soon as its destruction is asked for.
    world->DestroyObject(pickup);
    ASSERT_TRUE(Save());
    FreshWorld();
    ASSERT_TRUE(Load(savePath));
    // The destroyed thing had id 0 and the kept one id 1; the survivor keeps its id and is not
    // renumbered.
    EXPECT_EQ(nullptr, world->FindObjectById(0));
    EXPECT_NE(nullptr, world->FindObjectById(1));

    FreshWorld();
    ASSERT_TRUE(Save());
    ByteTable expected;
    // Nothing was spawned in this world, so the next id is 0, and after the sections the file
    // simply ends.
    expected.I32(44).I32(0).I32(-1).I32(-1);
    EmptySections(expected, 0, -1, world->GetWorldMap()->GetWorldSeed());
    EXPECT_EQ(expected.bytes, InflateFile(savePath));
}

// Loads the same small file as versions 43, 44 and 42. Version 43 is accepted silently and lacks
// the gas depth, 44 has it, and 42 is still read, in the layout of 43, but with a warning.
TEST_F(WorldSaveTest, OlderAndUnknownVersionsLoad)
{
    world->GetWorldMap()->SetMaxGasDepth(5);
    struct Case
    {
        int32_t version;
        bool warns;
        // The depth expected after the load: 5 is what the world had before, 9 what the file
        // holds.
        int32_t gasDepth;
    } cases[] = {{43, false, 5}, {44, false, 9}, {42, true, 5}};
    for (const Case& c : cases)
    {
        ByteTable file;
        file.I32(c.version).I32(40).I32(0).I32(0);
        // Version 43 maps end without the gas depth.
        EmptySections(file, 9);
        // The offset is 53: the 16 bytes of the header and 37 of the map chunk that come before
        // the gas depth. Four bytes are removed because the depth is an int32. The sum follows the
        // layout EmptySections writes and has to change with it.
        if (c.version < 44)
            file.bytes.erase(4 + 16 + 4 * 7 + 4 + 1, 4);
        // The shortest record there is here: the header and then at once the end tag 1, without
        // any properties.
        file.I32(0).I32(30).W("Thing30").W("../Data/Objects/Thing.lua").W("Thing").U8(0).I32(1);
        std::string path = Root() + "/v" + std::to_string(c.version) + ".bin";
        ASSERT_TRUE(DeflateToFile(path, file.bytes));
        FreshWorld();
        // Set on the new world just before loading, so a 5 found afterwards shows that the load
        // left the value alone where the file has none.
        world->GetWorldMap()->SetMaxGasDepth(5);
        EXPECT_TRUE(Load(path)) << c.version << ReadErrorLog();
        EXPECT_EQ(c.gasDepth, world->GetWorldMap()->GetMaxGasDepth()) << c.version;
        EXPECT_NE(nullptr, world->FindObjectById(30)) << c.version;
        // The 40 stands in the file's header; counting on from the one object, id 30, would have
        // given 31.
        EXPECT_EQ(40, world->GetNextId()) << c.version;
        // FreshWorld has emptied the log, so the count is for this case alone: 1 for version 42
        // and 0 for the other two.
        EXPECT_EQ(c.warns ? 1 : 0,
                  ErrorLogCount("The archive that we're loading is version 42.  The current version is 44.  Issues "
                                "may appear during the load"))
            << c.version;
    }
}

// No writer writes two world areas: a file holding two is refused whole, and the second
// area made while reading is deleted with the first, never added.
TEST_F(WorldSaveTest, ASecondWorldAreaRefusesTheFile)
{
    ByteTable file;
    // No sections follow the header, so this is an area archive for cell 0, 0 whose two records
    // use the ids 1 and 2.
    file.I32(44).I32(3).I32(0).I32(0);
    file.I32(0).I32(1).W("WorldArea").W("../Data/Objects/Area.lua").W("WorldArea").U8(0).I32(5).I32(1);
    // The name differs from the first in case alone, which lets the message below show which of
    // the two records was the one refused.
    file.I32(0).I32(2).W("worldarea").W("../Data/Objects/Area.lua").W("WorldArea").U8(0).I32(5).I32(1);
    ASSERT_TRUE(DeflateToFile(savePath, file.bytes));
    EXPECT_FALSE(Load(savePath));
    // Two messages are expected: this one names both areas, and the next gives the file and the
    // reason it was refused.
    EXPECT_EQ(1, ErrorLogCount("The save holds a second world area, 'worldarea' (id 2), besides 'WorldArea' (id 1)."))
        << ReadErrorLog();
    EXPECT_EQ(1, ErrorLogCount("Error loading file " + savePath + ": it holds two world areas.")) << ReadErrorLog();
    EXPECT_EQ(nullptr, world->GetCurrentArea());
    EXPECT_TRUE(world->GetObjects().empty());
    // The world is still alive here, so these deletes come from the refused load and not from
    // TearDown. A count of 0 would be a leak, 2 a double delete.
    EXPECT_EQ(1, journal.Count("delete 1"));
    EXPECT_EQ(1, journal.Count("delete 2"));
}

TEST_F(WorldSaveTest, AFileThatCannotBeWrittenIsReportedAndTheOldOneKept)
{
    ASSERT_NE(nullptr, AddThing(Vector3(), 0.0f));
    ASSERT_TRUE(Save());
    std::string before = TestSupport::ReadFileBytes(savePath);
    // The folders in this path do not exist and Save is expected to fail rather than create them.
    // The earlier save lies at savePath and must keep its bytes.
    EXPECT_FALSE(world->Save(NarrowToWide(Root() + "/missing/folder/save.bin"), true));
    EXPECT_EQ(1, ErrorLogCountStartingWith("Error saving file")) << ReadErrorLog();
    EXPECT_EQ(0, LastFileError);
    EXPECT_EQ(before, TestSupport::ReadFileBytes(savePath));
}

// Covers the objects placed by content: one hand-written record for each kind, then a load and a
// second save with the same bytes. What the object files define, such as scripts and the spawn
// file, is checked after the load, since the records do not carry it.
TEST_F(WorldSaveTest, PlacedContentObjectsSaveTheirTagsAndComeBackFromTheirFiles)
{
    WriteData("../Data/Objects/Start.lua",
              "objectType = 'Spawnpoint'\nname = 'Start'\nspawn = '../Data/Objects/Thing.lua'\n");
    WriteData("../Data/Objects/Rock.lua", "objectType = 'SceneryObject'\nname = 'Rock'\norigin = { 0.5, -1, 0 }\n");
    WriteData("../Data/Objects/Smoke.lua",
              "objectType = 'ParticleEmitterObject'\nname = 'Smoke'\norigin = { 0, 0.25, 0 }\n"
              "particleEmitter = { material = '', maxParticles = 4, maxLifeTime = 1, maxLifeTimeVariance = 0,"
              " speed = 1, speedVariance = 0, drag = 0, maxEmissionAngle = 0, angularVelocity = 0,"
              " angularVelocityVariance = 0, startScale = 1, endScale = 1, startColor = { 1, 1, 1, 1 },"
              " endColor = { 1, 1, 1, 1 }, emissionDelay = 0.1, emissionDelayVariance = 0,"
              " radialParticles = false, use2DVelocity = true }\n");
    WriteData("../Data/Objects/Gate.lua",
              "objectType = 'TriggerRegion'\nname = 'Gate'\nonPlayerEnterScript = 'GateOpen = true'\n"
              "physics = { objectType = 'b2_staticBody', fixtures = { { shapeType = 'box', halfExtentX = 2, "
              "halfExtentY = 3, sensor = true } } }\n");
    // The dofile comes first, so the assignments after it win over what the shared player file
    // sets.
    WriteData("../Data/Objects/Hero.lua",
              "dofile('../Data/Objects/Characters/Player.lua')\nname = 'Hero'\nCharacterName = 'Hero'\nfaction = 'Neutral'\nmaxAirSupply = 1\n"
              "physics = { objectType = 'b2_dynamicBody', fixtures = { { shapeType = 'box', halfExtentX = 0.5, "
              "halfExtentY = 1 } } }\n");
    // Start, Rock, Smoke and Gate take 3 to 6, the thing from the spawn point 7 and the hero 8, so
    // the header holds 9.
    world->SetNextId(3);
    Spawnpoint* start = Spawn<Spawnpoint>(L"../Data/Objects/Start.lua", Vector3(1.0f, 2.0f, 0.0f));
    SceneryObject* rock = Spawn<SceneryObject>(L"../Data/Objects/Rock.lua", Vector3(-4.0f, 0.5f, 0.0f));
    ParticleEmitterObject* smoke = Spawn<ParticleEmitterObject>(L"../Data/Objects/Smoke.lua", Vector3(7.0f, 8.0f, 0.0f));
    TriggerRegion* gate = Spawn<TriggerRegion>(L"../Data/Objects/Gate.lua", Vector3(-2.5f, 6.0f, 0.0f));
    ASSERT_NE(nullptr, start);
    ASSERT_NE(nullptr, rock);
    ASSERT_NE(nullptr, smoke);
    ASSERT_NE(nullptr, gate);
    // The point makes a Thing with the next id; the caller that does not add it deletes it.
    GameObject* thing = start->SpawnObject();
    ASSERT_NE(nullptr, thing);
    EXPECT_EQ(7, thing->GetId());
    // This thing was never added to the world, so no save contains it and the world will not
    // delete it. Its id stays used up all the same.
    thing->Uninitialize();
    delete thing;
    PlayerCharacter* hero = Spawn<PlayerCharacter>(L"../Data/Objects/Hero.lua", Vector3(0.5f, -1.0f, 0.0f));
    ASSERT_NE(nullptr, hero);
    // Dropped into the air, as an area's start-up script drops a spawned player.
    hero->EnterFallingState();
    // These values are not in the object files, so finding them after the load proves they came
    // from the save.
    start->SetRotation(0.75f);
    rock->SetRotation(-1.5f);
    rock->SetScale(Vector3(2.0f, 1.0f, 1.0f));
    smoke->SetScale(Vector3(0.5f, 0.5f, 1.0f));
    ASSERT_TRUE(Save());

    ByteTable expected;
    expected.I32(44).I32(9).I32(-1).I32(-1);
    EmptySections(expected, 0, -1, world->GetWorldMap()->GetWorldSeed());
    // Spawn point: SpawnPoint (position, rotation), Basic.
    expected.I32(0).I32(3).W("Start3").W("../Data/Objects/Start.lua").W("Start").U8(0);
    // Tag 50 holds position and rotation together, so this record has no separate Position or
    // Rotation property.
    expected.I32(50).F32(1.0f).F32(2.0f).F32(0.0f).F32(0.75f).I32(5).I32(1);
    // Scenery and emitter: Position, Rotation, Scale, Origin, Basic.
    expected.I32(0).I32(4).W("Rock4").W("../Data/Objects/Rock.lua").W("Rock").U8(0);
    expected.I32(2).F32(-4.0f).F32(0.5f).F32(0.0f).I32(34).F32(-1.5f).I32(35).F32(2.0f).F32(1.0f).F32(1.0f);
    expected.I32(33).F32(0.5f).F32(-1.0f).F32(0.0f).I32(5).I32(1);
    expected.I32(0).I32(5).W("Smoke5").W("../Data/Objects/Smoke.lua").W("Smoke").U8(0);
    // The smoke was never rotated, yet its rotation of 0 is written: a default value is not
    // skipped.
    expected.I32(2).F32(7.0f).F32(8.0f).F32(0.0f).I32(34).F32(0.0f).I32(35).F32(0.5f).F32(0.5f).F32(1.0f);
    expected.I32(33).F32(0.0f).F32(0.25f).F32(0.0f).I32(5).I32(1);
    // Trigger region: the physical object's Position, ApplyGravity, Velocity, Basic.
    expected.I32(0).I32(6).W("Gate6").W("../Data/Objects/Gate.lua").W("Gate").U8(0);
    expected.I32(2).F32(-2.5f).F32(6.0f).F32(0.0f).I32(4).U8(0).I32(3).F32(0.0f).F32(0.0f).F32(0.0f).I32(5).I32(1);
    // The player (id 8: the spawn point's object took 7 and was not added, saved under the
    // id "PlayerCharacter"): its tint (the hair colour), no unlocked recipe sets, an empty
    // stash, its achievement flags and area (all 0); its state (in the air), its inventory
    // (empty: this world has no item catalogue), no ship stations, its traits (the base
    // carries 300, every record's air rate is 1; enabled), then a creature's Position,
    // ApplyGravity, Velocity, Basic (not tamed), SpawnPosition, Faction (Neutral, every
    // relation neutral), CreatureEffects (none), CreatureHealth, and its name.
    expected.I32(0).I32(8).W("PlayerCharacter").W("../Data/Objects/Hero.lua").W("Hero").U8(0);
    expected.I32(16).F32(0.35f).F32(0.2f).F32(0.1f).F32(1.0f).I32(17).I32(0).I32(18).I32(0);
    // Four int16 flags of 0 in two int32 zeros, then the area.
    expected.I32(15).I32(0).I32(0).I32(0).I32(0);
    // Tag 9 is the state; 1 is being in the air, the result of EnterFallingState above.
    expected.I32(9).I32(1);
    expected.I32(10).I32(0).I32(0);
    for (int i = 0; i < 14; ++i)
        expected.I32(-1);
    // The 18 heads a list of 18 pairs, locations 0 to 17, each with -1 because nothing is there.
    expected.I32(18);
    for (int location = 0; location < 18; ++location)
        expected.I32(location).I32(-1);
    expected.I32(13);
    for (int handle = 0; handle < 2; ++handle)
        expected.I32(-1).U8(0xFF).U8(0xFF);
    expected.I32(14);
    // Five records of 56 bytes: eleven zero floats, the air rate 1, a float that is 300 in the
    // first and last record and 0 in the others, and an int32 0.
    for (int record = 0; record < 5; ++record)
    {
        for (int field = 0; field < 11; ++field)
            expected.F32(0.0f);
        expected.F32(1.0f).F32(record == 0 || record == 4 ? 300.0f : 0.0f).I32(0);
    }
    expected.U8(1);
    expected.I32(2).F32(0.5f).F32(-1.0f).F32(0.0f).I32(4).U8(0).I32(3).F32(0.0f).F32(0.0f).F32(0.0f);
    // A creature's Basic has one byte after its tag, here 0 for not tamed, while the Basic of the
    // other objects above has none. The 8 near the end is the number of relations written by the
    // loop below.
    expected.I32(5).U8(0).I32(6).F32(0.5f).F32(-1.0f).F32(0.0f).I32(53).I32(0).I32(8);
    for (int32_t i = 0; i < 8; ++i)
        expected.I32(i).I32(1);
    // Last, the name the player goes by.
    expected.I32(7).I32(0).I32(8).F32(100.0f).I32(56).W("Hero").I32(1);
    const std::string first = InflateFile(savePath);
    EXPECT_TRUE(expected.bytes == first) << "the save differs from the format";
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();

    FreshWorld();
    ASSERT_TRUE(Load(savePath)) << ReadErrorLog();
    Spawnpoint* loadedStart = dynamic_cast<Spawnpoint*>(world->FindObjectById(3));
    SceneryObject* loadedRock = dynamic_cast<SceneryObject*>(world->FindObjectById(4));
    ParticleEmitterObject* loadedSmoke = dynamic_cast<ParticleEmitterObject*>(world->FindObjectById(5));
    TriggerRegion* loadedGate = dynamic_cast<TriggerRegion*>(world->FindObjectById(6));
    ASSERT_NE(nullptr, loadedStart);
    ASSERT_NE(nullptr, loadedRock);
    ASSERT_NE(nullptr, loadedSmoke);
    ASSERT_NE(nullptr, loadedGate);
    ASSERT_NE(nullptr, dynamic_cast<PlayerCharacter*>(world->FindObjectById(8)));
    // The player must be back in the list of players too, not just among the objects.
    EXPECT_EQ(1u, world->GetPlayers().size());
    EXPECT_EQ(0.75f, loadedStart->GetRotation());
    EXPECT_EQ(L"../Data/Objects/Thing.lua", loadedStart->GetSpawnFile()) << "from the object file";
    EXPECT_EQ(2.0f, loadedRock->GetScale().x);
    EXPECT_EQ(-1.0f, loadedRock->GetOrigin().y);
    EXPECT_NE(nullptr, loadedSmoke->GetEmitter());
    EXPECT_EQ(-2.5f, loadedGate->GetPosition().x);
    EXPECT_EQ(1u, loadedGate->GetEnterCallbacks().size()) << "the scripts come from the object file";
    EXPECT_TRUE(loadedGate->GetExitCallbacks().empty());
    ASSERT_TRUE(Save());
    // The loaded objects must give the original bytes again, including the values read from their
    // Lua files, such as the origins.
    EXPECT_TRUE(first == InflateFile(savePath));
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

namespace
{
// A section of a full save standing in for a part above the world: its chunk is its tag
// and one number; it counts what the world asks of it.
class CountingSection : public WorldSaveSection
{
public:
    explicit CountingSection(int32_t value) : value(value) {}
    SerialProperty GetTag() const override { return SerialProperty::QuestManager; }
    // The section writes its own tag ahead of its data, 8 bytes in all, and no length.
    void Save(OutputArchive& archive) override
    {
        archive.WriteInt32(static_cast<int32_t>(GetTag()));
        archive.WriteInt32(value);
    }
    // The world has already read the tag to find this section, so just the number is left. It is
    // kept aside in read, and value stays as it was until Apply, because the rest of the file may
    // still prove bad.
    bool Read(InputArchive& archive) override
    {
        read = archive.ReadInt32();
        return archive.GetStatus() == ArchiveOk;
    }
    // Takes over the number that Read put aside; the test expects this once, after the whole file
    // has been read.
    void Apply() override
    {
        ++applied;
        value = read;
    }
    // The file was refused: value is left untouched and the call is counted.
    void Discard() override { ++discarded; }

    int32_t value;
    int32_t read = 0;
    int applied = 0;
    int discarded = 0;
};
} // namespace

TEST_F(WorldSaveTest, RegisteredSectionsFollowTheMapAndAreTakenOverOnlyFromWholeFiles)
{
    // A world of the world library alone: the one section is the test's.
    auto bareWorld = [this](int32_t value) -> CountingSection* {
        delete world;
        world = ENGINE_NEW GameWorld();
        world->RegisterObjectTypes();
        RegisterTypes(world);
        // A negative value asks for a world without the section, and null is then passed on. The
        // test never deletes the section itself, and it uses the returned pointer only until the
        // next call of bareWorld deletes the world.
        CountingSection* section = value < 0 ? nullptr : ENGINE_NEW CountingSection(value);
        world->AddSaveSection(section);
        ClearErrorLog();
        return section;
    };
    bareWorld(7);
    ASSERT_NE(nullptr, AddThing(Vector3(1.0f, 2.0f, 0.0f), 0.0f));
    ASSERT_TRUE(Save());
    const std::string saved = InflateFile(savePath);
    // Taken from the same world right after the save, so the map has not changed and its chunk
    // must appear unaltered in the file.
    const std::string map = MapBytes();
    ByteTable chunk;
    chunk.I32(static_cast<int32_t>(SerialProperty::QuestManager)).I32(7);
    // The substr calls below throw when the start lies past the end, so a file that is too short
    // has to fail here first.
    ASSERT_GT(saved.size(), 16u + map.size() + chunk.bytes.size());
    EXPECT_EQ(map, saved.substr(16, map.size()));
    EXPECT_EQ(chunk.bytes, saved.substr(16 + map.size(), chunk.bytes.size()));
    ByteTable objects;
    objects.I32(static_cast<int32_t>(SerialProperty::GameObject));
    EXPECT_EQ(objects.bytes, saved.substr(16 + map.size() + chunk.bytes.size(), 4));

    // The section starts at 0, so the 7 can have come only from the file.
    CountingSection* section = bareWorld(0);
    ASSERT_TRUE(Load(savePath)) << ReadErrorLog();
    EXPECT_EQ(7, section->value);
    EXPECT_EQ(1, section->applied);
    EXPECT_EQ(0, section->discarded);

    // The object record cut short: nothing is taken over.
    const std::string cut = Root() + "/cut.bin";
    // Three bytes fewer leaves one byte of the int32 that ends the last record. The shortened data
    // is compressed anew, so the compressed stream itself is intact and the failure comes from
    // reading the record.
    ASSERT_TRUE(DeflateToFile(cut, saved.substr(0, saved.size() - 3)));
    section = bareWorld(0);
    EXPECT_FALSE(Load(cut));
    EXPECT_EQ(0, section->value);
    EXPECT_EQ(0, section->applied);
    // The section's own chunk was complete and had been read before the cut was reached; it must
    // still be told to drop it.
    EXPECT_EQ(1, section->discarded);
    EXPECT_TRUE(world->GetObjects().empty());

    // Without the section its chunk is unknown, and the file refused.
    bareWorld(-1);
    // A chunk has no length, so a world that does not know the tag cannot tell where the chunk
    // ends and skip it.
    EXPECT_FALSE(Load(savePath));
    EXPECT_TRUE(world->GetObjects().empty());
    // 48 is the value of the QuestManager tag that the section wrote.
    EXPECT_NE(std::string::npos, ReadErrorLog().find("Invalid Serial Property: 48")) << ReadErrorLog();
}
