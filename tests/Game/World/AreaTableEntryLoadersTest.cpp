// The lists of an area table: the walker's order and what it skips, object, creature and
// pickup entries with every key, missing keys and bad values, and entries that make no
// object and must leave nothing behind.

#include "GameObjectTestSupport.h"
#include "PlainCreature.h"

#include "Game/GameObject/Creatures/Creature.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Pickups/Kinds/ItemPickupObject.h"
#include "Game/GameObject/Pickups/Kinds/MoneyPickupObject.h"
#include "Game/Items/InventoryItem.h"
#include "Game/World/AreaTableEntryLoaders.h"
#include "Game/World/PlayerMessages.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include <string>
#include <vector>

namespace
{
// Bat.lua names this class by the string "TestCreature", so the typedef, the name given to
// RegisterTestClass in SetUp and the objectType in the data file have to agree.
typedef TestObjectOf<PlainCreature> TestCreature;

// Collects the "value" of every entry the walker hands over.
void RecordValue(void* user, ScriptTableAccessor& entry)
{
    // An entry without the key is recorded as -1. No case expects that value, so an element handed
    // over by mistake shows up in the comparison instead of vanishing.
    static_cast<std::vector<int>*>(user)->push_back(entry.GetInt("value", -1, false));
}

// Keeps the friendly errors the player would be shown.
class RecordingMessages : public PlayerMessages
{
public:
    // Kept in the order they were shown, because the test compares them by index.
    std::vector<std::wstring> errors;

protected:
    void DoShowInformation(const std::wstring&, float) override {}
    void DoHideInformation() override {}
    void DoShowFriendlyError(const std::wstring& text) override { errors.push_back(text); }
};

// GoogleTest builds a new fixture for each test, so a test starts with an empty world that gives
// out ids from 0. Tests feed Lua text through Walk or Load and then look at the world, the error
// log and the journal of object events.
class AreaTableEntryLoadersTest : public GameWorldTest
{
protected:
    // The data files, the world and the test creature's class all have to be in place before a
    // test calls Load, since the entries name these files and Bat.lua names that class.
    void SetUp() override
    {
        GameWorldTest::SetUp();
        // A failed ASSERT in the base's SetUp returns only from that function. Without this check
        // the set-up would go on with a half-built fixture.
        if (HasFatalFailure())
            return;
        StartPhysics();
        // Both kinds of pickup share this physics block: a dynamic box with half extents of 0.25,
        // so half a unit wide and high.
        const std::string body = "physics = { objectType = 'b2_dynamicBody', fixtures = { { shapeType = 'box', "
                                 "halfExtentX = 0.25, halfExtentY = 0.25, collisionCategory = 'Pickup' } } }\n";
        WriteData("../Data/Objects/Pickups/TwoColorPickup.lua",
                  "objectType = 'ItemPickupObject'\nname = 'TwoColorPickup'\n" + body);
        WriteData("../Data/Objects/Money.lua", "objectType = 'MoneyPickupObject'\nname = 'Money'\n" + body);
        // Wood is the sole item listed here. The pickup tests rely on that: 'Wood' can be made,
        // while 'Nothing' has no create info and has to fail.
        WriteData("../Data/Objects/Crafting/CraftingItems.lua",
                  "ItemList = { { objectType = 'CraftItem', name = 'Wood', inventorySetupInfo = { pickupIconFile = '', "
                  "pickupType = 'TwoColorPickupType', iconPrimaryColor = 'Wood', iconSecondaryColor = 'Wood', "
                  "weight = 1, itemDisplayName = 'Wood', pickupSound = '', pickupScript = '' } } }\n");
        // Rock is the plain object of these tests. It is no creature, which the test of a wrong
        // class in the Creatures list depends on.
        WriteObjectFile("../Data/Objects/Scenery/Rock.lua", "Rock");
        WriteData("../Data/Objects/Creatures/Bat.lua", "objectType = 'TestCreature'\nname = 'Bat'\nCharacterName = 'Bat'\nmaxHealth = 100\nmaxAirSupply = 1\nidleDangerLevel = 0\naggressiveDangerLevel = 0\n");
        MakeWorld();
        RegisterTestClass<TestCreature>("TestCreature");
    }

    // Runs the area text and walks its list with the callback; the Lua stack must come
    // back as it was.
    void Walk(const std::string& areaText, const char* list, AreaTableEntryCallback callback, void* user)
    {
        // Each call gets its own Lua space, so globals set by one area text cannot be seen by the
        // next, and a list left out of a text really is absent.
        ScriptSpace space;
        // When the text does not run, the assertion leaves Walk alone: the test is marked as
        // failed, but its body carries on with a list that was never walked.
        ASSERT_EQ(0, space.RunString(areaText.c_str())) << ReadErrorLog();
        ScriptTableAccessor area;
        area.InitFromGlobals(space);
        // Taken after the accessor is set up, so the comparison below measures only what the
        // walker and its callbacks leave on the stack.
        const int top = space.GetTop();
        ForEachTableEntry(area, user, list, callback);
        EXPECT_EQ(top, space.GetTop());
    }

    // The three entry loaders get the world as their user pointer. A callback that expects
    // something else, such as RecordValue with its vector, has to go through Walk directly.
    void Load(const std::string& areaText, const char* list, AreaTableEntryCallback callback)
    {
        Walk(areaText, list, callback, world);
    }

    // Counts whatever the world holds, creatures and pickups included, and not just what the last
    // Load added.
    int ObjectCount() const { return static_cast<int>(world->GetObjects().size()); }

    // Matches by dynamic_cast, so classes derived from T count too and null entries drop out. The
    // result has the order of the world's object container. The pickup test indexes it in entry
    // order, so it needs that container to run by rising id.
    template <typename T>
    std::vector<T*> ObjectsOf() const
    {
        std::vector<T*> found;
        for (const auto& entry : world->GetObjects())
            if (T* typed = dynamic_cast<T*>(entry.second))
                found.push_back(typed);
        return found;
    }
};

TEST_F(AreaTableEntryLoadersTest, TheWalkerVisitsTableElementsInListOrderAndSkipsTheRest)
{
    struct Case
    {
        const char* text;
        std::vector<int> visited;
    };
    // The first four cases fix the order and the skipping. The last four hand over nothing: an
    // empty list, a number, a string, and a text in which L does not exist.
    const Case cases[] = {
        {"L = { {value = 1}, {value = 2}, {value = 3} }", {1, 2, 3}},
        // Numbers and strings are skipped without a message.
        {"L = { {value = 1}, 7, 'text', {value = 4}, true }", {1, 4}},
        // Positions spelled out still come first to last.
        {"L = { [3] = {value = 3}, [1] = {value = 1}, [2] = {value = 2} }", {1, 2, 3}},
        // Keyed elements follow the list.
        {"L = { {value = 1}, extra = {value = 9}, {value = 2} }", {1, 2, 9}},
        {"L = {}", {}},
        {"L = 5", {}},
        {"L = 'SceneryObjects'", {}},
        {"Other = { {value = 1} }", {}},
    };
    for (const Case& c : cases)
    {
        std::vector<int> visited;
        Walk(c.text, "L", &RecordValue, &visited);
        EXPECT_EQ(c.visited, visited) << c.text;
    }
    // Checked once after the loop, so it covers all the cases: neither a skipped element nor a
    // missing or mistyped list may log a message.
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(AreaTableEntryLoadersTest, ObjectEntriesTakeEveryKeyAndGetIdsInListOrder)
{
    // Starting at 10 instead of 0 shows that ids come from the world's counter: three entries take
    // 10, 11 and 12 and leave 13 as the next.
    world->SetNextId(10);
    Load("SceneryObjects = {"
         "  { file = '../Data/Objects/Scenery/Rock.lua', position = {1, 2, 3}, rotation = 0.5, name = 'BigRock' },"
         "  { file = '../Data/Objects/Scenery/Rock.lua', position = {-4, 5, 0}, rotation = -1 },"
         "  { file = '../Data/Objects/Scenery/Rock.lua', position = {0, 0, 0}, rotation = 0, name = '' },"
         "}",
         "SceneryObjects", &LoadAreaObjectEntry);
    // The second entry has no name and the third an empty one, so an empty log also proves that
    // neither is reported.
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    ASSERT_EQ(3, ObjectCount());
    EXPECT_EQ(13, world->GetNextId());

    GameObject* first = world->FindObjectById(10);
    GameObject* second = world->FindObjectById(11);
    GameObject* third = world->FindObjectById(12);
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    ASSERT_NE(nullptr, third);
    EXPECT_EQ(L"BigRock", first->GetNameString());
    EXPECT_EQ(L"Rock", second->GetNameString()) << "without a name the object file's name stays";
    EXPECT_EQ(L"Rock", third->GetNameString()) << "an empty name keeps the file's name";
    EXPECT_EQ(L"../Data/Objects/Scenery/Rock.lua", first->GetObjectFile());
    EXPECT_FLOAT_EQ(1.0f, first->GetPosition().x);
    EXPECT_FLOAT_EQ(2.0f, first->GetPosition().y);
    EXPECT_FLOAT_EQ(3.0f, first->GetPosition().z);
    EXPECT_FLOAT_EQ(0.5f, first->GetRotation());
    EXPECT_FLOAT_EQ(-4.0f, second->GetPosition().x);
    EXPECT_FLOAT_EQ(-1.0f, second->GetRotation());
}

TEST_F(AreaTableEntryLoadersTest, MissingRequiredKeysAreReportedAndTheirDefaultsUsed)
{
    // With only the file given, position and rotation are both missing. Each is logged once, and
    // the rock is still made, at the origin and unrotated.
    Load("SpawnPoints = { { file = '../Data/Objects/Scenery/Rock.lua' } }", "SpawnPoints", &LoadAreaObjectEntry);
    ASSERT_EQ(1, ObjectCount());
    GameObject* rock = world->FindObjectById(0);
    ASSERT_NE(nullptr, rock);
    EXPECT_FLOAT_EQ(0.0f, rock->GetPosition().x);
    EXPECT_FLOAT_EQ(0.0f, rock->GetRotation());
    EXPECT_EQ(1, ErrorLogCountStartingWith("Error getting Vector3")) << ReadErrorLog();
    EXPECT_EQ(1, ErrorLogCount("Error getting float")) << ReadErrorLog();
    // The file key is present, so a string error here could only come from the missing name.
    EXPECT_EQ(0, ErrorLogCount("Error getting string")) << "the name is optional";

    // Values of the wrong type count as missing.
    ClearErrorLog();
    // This entry has all three keys, but two hold strings. It logs the same two errors as the
    // entry without them and still makes a rock, the second in the world.
    Load("TriggerRegions = { { file = '../Data/Objects/Scenery/Rock.lua', position = 'here', rotation = 'left' } }",
         "TriggerRegions", &LoadAreaObjectEntry);
    EXPECT_EQ(2, ObjectCount());
    EXPECT_EQ(1, ErrorLogCountStartingWith("Error getting Vector3")) << ReadErrorLog();
    EXPECT_EQ(1, ErrorLogCount("Error getting float")) << ReadErrorLog();
}

TEST_F(AreaTableEntryLoadersTest, AnEntryThatMakesNoObjectLeavesNothingAndTheWalkGoesOn)
{
    // The text stops after "name = ", which is a Lua syntax error: the file exists but cannot be
    // run.
    WriteData("../Data/Objects/Broken.lua", "objectType = 'TestObject'\nname = ");
    // Valid Lua this time, but no class is registered under that name, so the failure comes later
    // than with the broken file.
    WriteData("../Data/Objects/Unknown.lua", "objectType = 'NoSuchClass'\nname = 'Unknown'\n");
    // Four entries fail in four ways: no file key, a file that does not exist, one that does not
    // parse and one of an unknown class. The good entry stands last, so it is reached only if none
    // of them stops the walk.
    Load("SceneryObjects = {"
         "  { position = {0, 0, 0}, rotation = 0 },"
         "  { file = '../Data/Objects/Missing.lua', position = {0, 0, 0}, rotation = 0 },"
         "  { file = '../Data/Objects/Broken.lua', position = {0, 0, 0}, rotation = 0 },"
         "  { file = '../Data/Objects/Unknown.lua', position = {0, 0, 0}, rotation = 0 },"
         "  { file = '../Data/Objects/Scenery/Rock.lua', position = {7, 0, 0}, rotation = 0 },"
         "}",
         "SceneryObjects", &LoadAreaObjectEntry);
    EXPECT_EQ(1, ErrorLogCount("Error getting string")) << "the entry without a file";
    ASSERT_EQ(1, ObjectCount()) << ReadErrorLog();
    // No id was spent on the entries that made nothing.
    GameObject* rock = world->FindObjectById(0);
    ASSERT_NE(nullptr, rock);
    EXPECT_FLOAT_EQ(7.0f, rock->GetPosition().x);
    // One rock was made, so the counter went from 0 to 1. An id used up by any of the four
    // failures would make it higher.
    EXPECT_EQ(1, world->GetNextId());

    // An object the world refuses (its id is taken) is uninitialised and deleted.
    world->SetNextId(0);
    ClearErrorLog();
    Load("SceneryObjects = { { file = '../Data/Objects/Scenery/Rock.lua', position = {9, 0, 0}, rotation = 0 } }",
         "SceneryObjects", &LoadAreaObjectEntry);
    EXPECT_TRUE(ErrorLogHas("Duplicate game object id detected.")) << ReadErrorLog();
    // The first rock also has id 0, but it is still alive, so the single "uninit 0" and the single
    // "delete 0" belong to the refused one.
    EXPECT_EQ(1, journal.Count("uninit 0"));
    EXPECT_EQ(1, journal.Count("delete 0"));
    ASSERT_EQ(1, ObjectCount());
    // The same pointer, still at x = 7 and not 9, shows that the refused rock neither replaced nor
    // moved the one already there.
    EXPECT_EQ(rock, world->FindObjectById(0));
    EXPECT_FLOAT_EQ(7.0f, rock->GetPosition().x);
}

TEST_F(AreaTableEntryLoadersTest, AnObjectOrCreatureThatCannotBeMadeIsShownToThePlayerByItsFile)
{
    RecordingMessages messages;
    // The recorder is a local object, so it has to be unregistered before the test returns. That
    // is why the assertion on the number of errors, which can leave the test early, comes after
    // Register(nullptr).
    PlayerMessages::Register(&messages);
    Load("SceneryObjects = {"
         "  { file = '../Data/Objects/Missing.lua', position = {0, 0, 0}, rotation = 0 },"
         "  { file = '../Data/Objects/Scenery/Rock.lua', position = {7, 0, 0}, rotation = 0 },"
         "}",
         "SceneryObjects", &LoadAreaObjectEntry);
    // The creature loader words its message as the object loader does, and the path shown is the
    // one written in the entry.
    Load("Creatures = { { file = '../Data/Objects/Creatures/Gone.lua', position = {0, 0, 0}, rotation = 0 } }",
         "Creatures", &LoadAreaCreatureEntry);
    PlayerMessages::Register(nullptr);
    ASSERT_EQ(2u, messages.errors.size());
    EXPECT_EQ(L"An object of the area could not be made: its file ../Data/Objects/Missing.lua is missing or damaged.",
              messages.errors[0]);
    EXPECT_EQ(L"An object of the area could not be made: its file ../Data/Objects/Creatures/Gone.lua is missing or "
              L"damaged.",
              messages.errors[1]);
    EXPECT_EQ(1, ObjectCount()) << "the rock after the missing object is still made";
}

TEST_F(AreaTableEntryLoadersTest, CreatureEntriesAreMarkedAsPlacedByTheArea)
{
    // A creature made another way carries no mark.
    GameObject* spawned = world->CreateObject(L"../Data/Objects/Creatures/Bat.lua", nullptr, 0.0f);
    ASSERT_NE(nullptr, spawned);
    EXPECT_FALSE(dynamic_cast<Creature*>(spawned)->IsPlacedByArea());
    ASSERT_TRUE(world->AddObject(spawned));

    Load("Creatures = {"
         "  { file = '../Data/Objects/Creatures/Bat.lua', position = {3, 4, 0}, rotation = 0.25, name = 'Guard' },"
         "  { file = '../Data/Objects/Creatures/Bat.lua', position = {5, 4, 0}, rotation = 0 },"
         "}",
         "Creatures", &LoadAreaCreatureEntry);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    // The spawned bat was added first and stands at index 0 with id 0. The two from the list
    // follow in entry order with ids 1 and 2.
    const Vector<WorldCreature*>& creatures = world->GetCreatures();
    ASSERT_EQ(3u, creatures.size());
    EXPECT_FALSE(creatures[0]->IsPlacedByArea());
    EXPECT_TRUE(creatures[1]->IsPlacedByArea());
    EXPECT_TRUE(creatures[2]->IsPlacedByArea());
    EXPECT_EQ(1, creatures[1]->GetId());
    EXPECT_EQ(2, creatures[2]->GetId());
    EXPECT_EQ(L"Guard", creatures[1]->GetNameString());
    EXPECT_EQ(L"Bat", creatures[2]->GetNameString());
    EXPECT_FLOAT_EQ(3.0f, creatures[1]->GetPosition().x);
    EXPECT_FLOAT_EQ(0.25f, creatures[1]->GetRotation());
    EXPECT_EQ(L"../Data/Objects/Creatures/Bat.lua", creatures[1]->GetObjectFile());
}

TEST_F(AreaTableEntryLoadersTest, CreaturesOfAProtectedAreasTableStayOutOfItsCache)
{
    // Two bats of the same file, one spawned and one from the list, differ in the area's mark. A
    // different answer from ShouldSerialize can therefore be traced to that mark.
    GameObject* spawned = world->CreateObject(L"../Data/Objects/Creatures/Bat.lua", nullptr, 0.0f);
    ASSERT_NE(nullptr, spawned);
    ASSERT_TRUE(world->AddObject(spawned));
    Load("Creatures = { { file = '../Data/Objects/Creatures/Bat.lua', position = {0, 0, 0}, rotation = 0 } }",
         "Creatures", &LoadAreaCreatureEntry);
    ASSERT_EQ(2u, world->GetCreatures().size());
    WorldCreature* other = world->GetCreatures()[0];
    WorldCreature* placed = world->GetCreatures()[1];
    ASSERT_TRUE(placed->IsPlacedByArea());

    // Made by hand and never added to the world as an object, so the test owns it and deletes it
    // at the end.
    WorldArea* area = ENGINE_NEW WorldArea(L"Town");
    ASSERT_NE(nullptr, area);
    struct Case
    {
        bool haveArea, isProtected, fullSave;
        bool placedSaved;
    };
    // The placed bat is left out in one case only: the current area is protected and the save is
    // not a full one. Without an area, without protection or in a full save it is written.
    const Case cases[] = {
        {false, false, false, true},
        {true, false, false, true},
        {true, true, false, false},
        {true, true, true, true},
    };
    for (const Case& c : cases)
    {
        area->SetProtected(c.isProtected);
        world->SetCurrentArea(c.haveArea ? area : nullptr);
        EXPECT_EQ(c.placedSaved, placed->ShouldSerialize(c.fullSave))
            << c.haveArea << c.isProtected << c.fullSave;
        // The spawned bat is saved in each case, even where the placed one is left out.
        EXPECT_TRUE(other->ShouldSerialize(c.fullSave));
    }
    // The world must let go of the area before it is deleted, or it would keep a pointer to freed
    // memory.
    world->SetCurrentArea(nullptr);
    delete area;
}

TEST_F(AreaTableEntryLoadersTest, ACreatureEntryOfAnotherClassIsDiscardedWhole)
{
    Load("Creatures = {"
         "  { file = '../Data/Objects/Scenery/Rock.lua', position = {0, 0, 0}, rotation = 0 },"
         "  { file = '../Data/Objects/Creatures/Bat.lua', position = {0, 0, 0}, rotation = 0 },"
         "}",
         "Creatures", &LoadAreaCreatureEntry);
    EXPECT_TRUE(ErrorLogHas("Could convert object to specified type:  ../Data/Objects/Scenery/Rock.lua"))
        << ReadErrorLog();
    // The rock was initialised with id 0, then uninitialised and deleted.
    EXPECT_EQ(1, journal.Count("uninit 0"));
    EXPECT_EQ(1, journal.Count("delete 0"));
    ASSERT_EQ(1, ObjectCount());
    // The bat after the rock is in the world, so an entry of the wrong class does not end the
    // walk.
    ASSERT_EQ(1u, world->GetCreatures().size());
    EXPECT_EQ(L"Bat", world->GetCreatures()[0]->GetNameString());
}

TEST_F(AreaTableEntryLoadersTest, PickupEntriesMakeMoneyOrItemsOfTheirCount)
{
    // Three spellings of money show that case does not matter. The second entry has no count,
    // which logs the one int error expected below and gives an amount of 1.
    Load("Pickups = {"
         "  { itemName = 'money', position = {1, 2, 0}, count = 25 },"
         "  { itemName = 'Money', position = {3, 2, 0} },"
         "  { itemName = 'MONEY', position = {4, 2, 0}, count = -5 },"
         "  { itemName = 'Wood', position = {5, 6, 0}, count = 7 },"
         "}",
         "Pickups", &LoadAreaPickupEntry);
    EXPECT_EQ(1, ErrorLogCount("Error getting int")) << ReadErrorLog();
    EXPECT_EQ(1u, ErrorLogMessages().size()) << ReadErrorLog();

    std::vector<MoneyPickupObject*> money = ObjectsOf<MoneyPickupObject>();
    ASSERT_EQ(3u, money.size());
    EXPECT_EQ(25, money[0]->GetAmount());
    EXPECT_FLOAT_EQ(1.0f, money[0]->GetPosition().x);
    EXPECT_EQ(1, money[1]->GetAmount()) << "count defaults to 1";
    EXPECT_EQ(0, money[2]->GetAmount()) << "a negative amount is held at 0";

    std::vector<ItemPickupObject*> items = ObjectsOf<ItemPickupObject>();
    ASSERT_EQ(1u, items.size());
    ASSERT_NE(nullptr, items[0]->GetItem());
    EXPECT_EQ(L"Wood", items[0]->GetItem()->GetName());
    EXPECT_EQ(7, items[0]->GetItem()->GetCount());
    EXPECT_FLOAT_EQ(5.0f, items[0]->GetPosition().x);
    EXPECT_FLOAT_EQ(6.0f, items[0]->GetPosition().y);
    // The item lies at rest where the entry put it, with no starting velocity.
    EXPECT_FLOAT_EQ(0.0f, items[0]->GetVelocity().x);
    EXPECT_FLOAT_EQ(0.0f, items[0]->GetVelocity().y);
}

TEST_F(AreaTableEntryLoadersTest, PickupEntriesThatMakeNoItemLeaveNothing)
{
    // An item's count has to be at least 1: with 0 or -3 nothing is made. Money differs, as the
    // test above shows: a count of -5 still makes a pickup, with an amount of 0.
    Load("Pickups = {"
         "  { itemName = 'Nothing', position = {0, 0, 0}, count = 2 },"
         "  { itemName = 'Wood', position = {0, 0, 0}, count = 0 },"
         "  { itemName = 'Wood', position = {0, 0, 0}, count = -3 },"
         "  { position = {0, 0, 0}, count = 1 },"
         "}",
         "Pickups", &LoadAreaPickupEntry);
    EXPECT_TRUE(ErrorLogHas("Create info for item doesn't exist:  Nothing")) << ReadErrorLog();
    EXPECT_TRUE(ErrorLogHas("Area pickup of Wood has a count below 1: 0")) << ReadErrorLog();
    EXPECT_TRUE(ErrorLogHas("Area pickup of Wood has a count below 1: -3")) << ReadErrorLog();
    EXPECT_EQ(1, ErrorLogCount("Error getting string")) << ReadErrorLog();
    EXPECT_EQ(0, ObjectCount());
    // The counter has not moved, so a refused pickup uses up no id, just like a refused object.
    EXPECT_EQ(0, world->GetNextId());
}
} // namespace
