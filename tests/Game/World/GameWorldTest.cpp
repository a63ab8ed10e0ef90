// The world's registration, per-frame update, destruction protocol and lookups, with test
// objects made from object files in the test's own data folder.

#include "GameObjectTestSupport.h"
#include "PlainCreature.h"

#include "Game/AI/Ships/CaptainAI.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/GameObject/Island/SharedBlockInfo.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/World/ObjectSpawner.h"
#include "Core/IO/GameFileSystem.h"
#include "Game/GameManager.h"
#include "Game/States/MainGameState.h"
#include "Game/GameObject/SerializeObject.h"
#include "Lua/GlobalScriptConfig.h"

#include <string>
#include <vector>

namespace
{
// Follows objects through a GameWorld: created with an id, added, updated, destroyed, then
// uninitialised and deleted at the end of the frame or by Clear. Test objects write their events
// to a journal and can run a hook during an update or while being uninitialised, which lets a test
// change the world in the middle of a pass. Results are read from the lookups, the typed lists,
// the scenes, the journal and the error log. An object that is never added, or is unregistered
// again, has to be released by the test. A second fixture asks overlap questions of the world
// inside the game manager's main state.
typedef TestObjectOf<PlainCreature> TestCreature;
typedef TestObjectOf<PlayerCharacter> TestPlayer;
typedef TestObjectOf<Airship> TestAirship;
typedef TestObjectOf<WorldArea> TestArea;
typedef TestObjectOf<PlaceableObject> TestPlaceable;

// Serves both as the path to load and as the value expected back from GetObjectFile, so the
// spelling has to match in both uses.
const std::wstring BoxFile = L"../Data/Objects/Box.lua";

class WorldObjectsTest : public GameWorldTest
{
protected:
    void SetUp() override
    {
        GameWorldTest::SetUp();
        // MakeWorld relies on the base setup, and a fatal failure there does not stop this
        // function by itself.
        if (HasFatalFailure())
            return;
        MakeWorld();
        WriteObjectFile("../Data/Objects/Box.lua", "Box");
    }

    // n boxes added to the world, in id order.
    std::vector<TestObject*> SpawnBoxes(int n)
    {
        // In a fresh world the ids start at 0, so box i also has id i. Many tests rely on this
        // when they look for journal lines such as "delete 2".
        std::vector<TestObject*> boxes;
        for (int i = 0; i < n; ++i)
            boxes.push_back(Spawn(BoxFile));
        return boxes;
    }

    // An object of a test class built in code, initialised with the next id and added.
    template <typename T>
    T* AddNamed(const wchar_t* name)
    {
        // Bypasses the object files and the factory, which suits classes for which no file has
        // been written or registered.
        T* object = ENGINE_NEW T(name);
        GameObjectId id = world->GetNextId();
        // Initialize uses the id it is given and the counter is moved here by hand. Without this
        // step the next object would get the same id and be refused as a duplicate.
        world->SetNextId(id + 1);
        object->Initialize(id, world, nullptr, 0.0f);
        // From here on the world owns the object and deletes it, so tests must not delete what
        // this returns.
        EXPECT_TRUE(world->AddObject(object));
        return object;
    }
};

TEST_F(WorldObjectsTest, ObjectsGetIdsFromZeroAndRecordTheirFile)
{
    const Vector3 place(1.0f, 2.0f, 0.0f);
    std::vector<GameObject*> created;
    // CreateObject assigns the id and moves the counter although the object is not yet part of the
    // world.
    for (int i = 0; i < 3; ++i)
        created.push_back(world->CreateObject(BoxFile, &place, 0.5f));
    for (int i = 0; i < 3; ++i)
    {
        ASSERT_NE(nullptr, created[i]);
        EXPECT_EQ(i, created[i]->GetId());
        EXPECT_EQ(world, created[i]->GetWorld());
        EXPECT_EQ(BoxFile, created[i]->GetObjectFile());
        EXPECT_EQ(L"Box", created[i]->GetNameString());
        EXPECT_FLOAT_EQ(2.0f, created[i]->GetPosition().y);
        EXPECT_FLOAT_EQ(0.5f, created[i]->GetRotation());
    }
    // Created is not registered: lookups do not see the objects until they are added.
    EXPECT_EQ(nullptr, world->FindObjectById(1));
    for (GameObject* object : created)
        EXPECT_TRUE(world->AddObject(object));
    EXPECT_EQ(created[1], world->FindObjectById(1));

    // An archived id is kept and does not move the counter.
    GameObject* loaded = world->CreateObject(BoxFile, &place, 0.0f, 57);
    ASSERT_NE(nullptr, loaded);
    EXPECT_EQ(57, loaded->GetId());
    // Ids 0 to 2 have been handed out, so the counter stands at 3. Had the archived 57 moved it,
    // it would be 58.
    EXPECT_EQ(3, world->GetNextId());
    EXPECT_TRUE(world->AddObject(loaded));
    GameObject* next = world->CreateObject(BoxFile, &place, 0.0f);
    ASSERT_NE(nullptr, next);
    EXPECT_EQ(3, next->GetId());
    // Never added: it is the test's to delete.
    next->Uninitialize();
    // The world knows nothing of this object, so neither an update nor Clear would ever free it.
    delete next;
}

TEST_F(WorldObjectsTest, GroupZeroUpdatesFirstAndEachGroupInIdOrder)
{
    SpawnBoxes(2);                  // ids 0, 1
    TestAirship* ship = AddNamed<TestAirship>(L"Ship");              // id 2, group 0
    TestObject* idle = Spawn(BoxFile);                               // id 3
    // Group 2 is not reached by the single update below, so id 3 must be missing from the expected
    // list.
    idle->SetUpdateGroup(2);
    TestObject* late = Spawn(BoxFile);                               // id 4
    TestObject* early = Spawn(BoxFile);                              // id 5
    early->SetUpdateGroup(0);
    // A precondition of the expected order: the airship is in group 0 by its own default, without
    // a call from the test.
    ASSERT_EQ(0, ship->GetUpdateGroup());

    // Drops the events of building and adding, leaving those of the update.
    journal.events.clear();
    world->Update(0.25f);
    // Group 0 holds ids 2 and 5 and comes first, although 5 was added last. Ids 0, 1 and 4 follow
    // in the boxes' default group.
    std::vector<std::string> expected = {"update 2", "update 5", "update 0", "update 1", "update 4"};
    EXPECT_EQ(expected, journal.Matching("update"));
    EXPECT_FLOAT_EQ(0.25f, world->GetWorldTime());
    (void)late;
}

TEST_F(WorldObjectsTest, ObjectsDestroyedInAFrameAreGoneAtOnceAndDeletedAtItsEnd)
{
    std::vector<TestObject*> boxes = SpawnBoxes(3);
    TestObject* victim = boxes[2];
    GameObjectId victimId = victim->GetId();
    // Taken while the object is alive, so the hook can show that an existing reference goes dead
    // as soon as destruction is requested.
    ObjectReference reference = victim->GetReference();
    bool checkedDuringFrame = false;

    // The hook runs inside world->Update and captures the locals by reference, which is sound
    // because the update is called from this same function.
    boxes[0]->onUpdate = [&](TestObject&) {
        world->DestroyObject(victim);
        // Gone for every lookup at once, still in the map and not deleted.
        EXPECT_EQ(nullptr, world->FindObjectById(victimId));
        EXPECT_FALSE(world->IsObjectAlive(reference));
        EXPECT_EQ(nullptr, world->GetObjectAs<TestObject>(victimId));
        // The entry has to stay until the end of the frame because the update pass is still
        // walking the map.
        EXPECT_EQ(1u, world->GetObjects().count(victimId));
        EXPECT_EQ(0, journal.Count("delete 2"));
        // Destroying it again reports and changes nothing.
        world->DestroyObject(victim);
        checkedDuringFrame = true;
    };
    // Box 1 destroys itself in the middle of its own update, so it must not be deleted before that
    // call has returned.
    boxes[1]->onUpdate = [&](TestObject&) {
        world->DestroyObject(world->FindObjectById(1));
    };

    world->Update(0.1f);
    // Without the flag the checks inside the hook could be skipped unnoticed if box 0 were never
    // updated.
    EXPECT_TRUE(checkedDuringFrame);
    // Destroyed earlier in the frame, the higher id is still updated in the same pass.
    EXPECT_EQ(1, journal.Count("update 2"));
    EXPECT_EQ(1, ErrorLogCount("Trying to delete object Box twice."));
    // Both deleted once, after being uninitialised, at the end of the frame.
    EXPECT_EQ(1, journal.Count("uninit 2"));
    EXPECT_EQ(1, journal.Count("delete 2"));
    EXPECT_EQ(1, journal.Count("delete 1"));
    // Box 0 is the one survivor of the three, in the map and in the scene alike.
    EXPECT_EQ(1u, world->GetObjects().size());
    EXPECT_TRUE(world->GetPendingDestruction().empty());
    EXPECT_EQ(1u, world->GetObjectScene().GetSceneObjects().size());

    // A live reference stays valid; one whose id now names nothing does not.
    EXPECT_TRUE(world->IsObjectAlive(boxes[0]->GetReference()));
    // The pointer is to a living object but the id is that of the deleted box 1, so validity is
    // decided by the id and not by the pointer alone.
    EXPECT_FALSE(world->IsObjectAlive(ObjectReference(1, boxes[0])));
    EXPECT_FALSE(world->IsObjectAlive(ObjectReference()));
}

TEST_F(WorldObjectsTest, AnObjectAddedDuringAPassIsUpdatedInThatPass)
{
    std::vector<TestObject*> boxes = SpawnBoxes(2);
    boxes[0]->onUpdate = [&](TestObject& self) {
        self.onUpdate = nullptr;
        Spawn(BoxFile);  // id 2
    };
    world->Update(0.1f);
    // The new box gets id 2, which lies ahead of the box being updated, so the running pass still
    // comes to it.
    std::vector<std::string> expected = {"update 0", "update 1", "update 2"};
    EXPECT_EQ(expected, journal.Matching("update"));
}

TEST_F(WorldObjectsTest, AnObjectUnregisteredDuringItsOwnUpdateDoesNotStopThePass)
{
    std::vector<TestObject*> boxes = SpawnBoxes(3);
    boxes[1]->onUpdate = [&](TestObject& self) {
        // This removes the very entry the pass is standing on. The walk has to find its way to id
        // 2 without it.
        world->UnregisterObject(&self);
        self.onUpdate = nullptr;
    };
    world->Update(0.1f);
    std::vector<std::string> expected = {"update 0", "update 1", "update 2"};
    EXPECT_EQ(expected, journal.Matching("update"));
    // Unregistering hands the object back without uninitialising or deleting it, so the test
    // finishes its life in that order.
    boxes[1]->Uninitialize();
    delete boxes[1];
}

TEST_F(WorldObjectsTest, ADuplicateIdIsRefusedAndTheRegisteredObjectKept)
{
    TestObject* first = Spawn(BoxFile);
    ASSERT_NE(nullptr, first);
    const Vector3 origin;
    // Passing an id explicitly, as loading does, is how a second object with an id already in use
    // comes about. CreateObject does not object; the refusal comes from AddObject.
    GameObject* second = world->CreateObject(BoxFile, &origin, 0.0f, first->GetId());
    ASSERT_NE(nullptr, second);

    EXPECT_FALSE(world->AddObject(second));
    EXPECT_EQ(1, ErrorLogCount("Duplicate game object id detected."));
    EXPECT_EQ(first, world->FindObjectById(first->GetId()));
    // The refusal must come before the object enters the scene, or the scene would keep a pointer
    // to something the world does not own.
    EXPECT_EQ(1u, world->GetObjectScene().GetSceneObjects().size());
    // Scenery shares the id space with ordinary objects, so the same id is refused by this route
    // as well.
    EXPECT_FALSE(world->AddSceneryObject(second));
    EXPECT_TRUE(world->GetScenery().empty());

    // Unregistering the refused object leaves the entry of the registered one alone.
    world->UnregisterObject(second);
    // Removal has to compare the object and not just its id, since both carry id 0.
    EXPECT_EQ(first, world->FindObjectById(first->GetId()));
    second->Uninitialize();
    // A refused object remains with the caller.
    delete second;

    // The registered one still lives its whole life in the world.
    world->Update(0.1f);
    EXPECT_EQ(1, journal.Count("update 0"));
    world->Clear();
    // Two deletions under id 0: the refused object deleted above by the test and the registered
    // one deleted by Clear.
    EXPECT_EQ(2, journal.Count("delete 0"));
    EXPECT_TRUE(world->GetObjects().empty());
}

TEST_F(WorldObjectsTest, RegistrationRefusesNullAndUninitialisedObjects)
{
    EXPECT_FALSE(world->AddObject(nullptr));
    EXPECT_EQ(1, ErrorLogCount("Attempting to add NULL object to world"));
    // Lives on the stack and is never initialised, so the world must not keep a pointer to it
    // after refusing it.
    TestObject loose(L"Loose");
    EXPECT_FALSE(world->AddObject(&loose));
    EXPECT_EQ(1, ErrorLogCount("Trying to add an uninitialized game object: Loose"));
    // Checked for the map and the scene, because a refusal halfway through could leave the object
    // in one of them.
    EXPECT_TRUE(world->GetObjects().empty());
    EXPECT_TRUE(world->GetObjectScene().GetSceneObjects().empty());

    // A null is reported and otherwise ignored by both calls; execution simply carries on.
    world->UnregisterObject(nullptr);
    EXPECT_EQ(1, ErrorLogCount("Attempting to unregister a NULL object"));
    world->DestroyObject(nullptr);
    EXPECT_EQ(1, ErrorLogCount("You are trying to destroy a null object"));
}

TEST_F(WorldObjectsTest, ClearDeletesObjectsThatUninitialiseOthers)
{
    // Like a block grid with its placeables: the first object's Uninitialize destroys the
    // objects that belong to it, which the world deletes at once.
    std::vector<TestObject*> boxes = SpawnBoxes(5);
    // Runs while Clear is working through the objects, so boxes 1 and 3 vanish from the collection
    // being emptied.
    boxes[0]->onUninitialize = [&](TestObject&) {
        world->DestroyObject(boxes[1]);
        world->DestroyObject(boxes[3]);
    };
    // One queued before the clear as well.
    world->DestroyObject(boxes[4]);

    // Three ways to go meet here: box 4 is already queued, boxes 1 and 3 are destroyed by the hook
    // of box 0, and boxes 0 and 2 are left to Clear itself.
    world->Clear();
    for (int id = 0; id < 5; ++id)
    {
        // Counted per id, so a box reached by two of these ways would show up as 2 and a forgotten
        // one as 0.
        EXPECT_EQ(1, journal.Count("uninit " + std::to_string(id))) << id;
        EXPECT_EQ(1, journal.Count("delete " + std::to_string(id))) << id;
    }
    EXPECT_TRUE(world->GetObjects().empty());
    EXPECT_TRUE(world->GetObjectScene().GetSceneObjects().empty());
    // The world must have left its destroying state, or later requests would go on deleting at
    // once instead of waiting for the end of the frame.
    EXPECT_FALSE(world->IsDestroyingNow());
}

TEST_F(WorldObjectsTest, AQueuedObjectDestroyedAgainWhileTheQueueRunsIsDeletedOnce)
{
    std::vector<TestObject*> boxes = SpawnBoxes(2);
    // Each box asks for the other while it is being uninitialised. The requests form a circle,
    // which must end with one deletion apiece.
    boxes[0]->onUninitialize = [&](TestObject&) { world->DestroyObject(boxes[1]); };
    boxes[1]->onUninitialize = [&](TestObject&) { world->DestroyObject(boxes[0]); };
    // Both are queued beforehand, so the hooks ask for objects that the queue already holds.
    world->DestroyObject(boxes[0]);
    world->DestroyObject(boxes[1]);
    world->Update(0.1f);
    EXPECT_EQ(1, journal.Count("delete 0"));
    EXPECT_EQ(1, journal.Count("delete 1"));
    EXPECT_TRUE(world->GetObjects().empty());
}

TEST_F(WorldObjectsTest, TypedListsFollowTheObjectsClass)
{
    TestCreature* creature = AddNamed<TestCreature>(L"Beast");
    TestPlayer* player = AddNamed<TestPlayer>(L"Hero");
    TestAirship* ship = AddNamed<TestAirship>(L"Ship");
    TestArea* area = AddNamed<TestArea>(L"Area");
    // Adding an area does not make it current; that takes this separate call.
    world->SetCurrentArea(area);
    Spawn(BoxFile);

    // A player is also a creature and appears in both lists. Within the list the order is that of
    // registration.
    ASSERT_EQ(2u, world->GetCreatures().size());
    EXPECT_EQ(creature, world->GetCreatures()[0]);
    EXPECT_EQ(player, world->GetCreatures()[1]);
    ASSERT_EQ(1u, world->GetPlayers().size());
    EXPECT_EQ(player, world->GetPlayers()[0]);
    ASSERT_EQ(1u, world->GetAirships().size());
    EXPECT_EQ(ship, world->GetAirships()[0]);

    // Typed lookups test the class at run time.
    EXPECT_EQ(player, world->GetObjectAs<Creature>(player->GetId()));
    EXPECT_EQ(nullptr, world->GetObjectAs<Airship>(player->GetId()));
    EXPECT_EQ(1, ErrorLogCount("Could not convert object 'Hero' to desired type"));
    EXPECT_EQ(nullptr, world->GetObjectAs<Airship>(player->GetId(), true));
    // The count is still one, which shows that passing true silenced the message for the failed
    // conversion just above.
    EXPECT_EQ(1, ErrorLogCount("Could not convert object 'Hero' to desired type"));
    EXPECT_EQ(ship, world->FindObjectByNameAs<Airship>(L"ship"));
    // The name is found, ignoring case, but the object has the wrong class, so the answer is null
    // with a message of its own.
    EXPECT_EQ(nullptr, world->FindObjectByNameAs<Creature>(L"Ship"));
    EXPECT_EQ(1, ErrorLogCount("Could not convert object 'Ship' to desired type"));

    world->DestroyObject(player);
    world->DestroyObject(ship);
    world->DestroyObject(area);
    // The update is what processes the queue; after it the typed lists and the current area may no
    // longer point to the deleted objects.
    world->Update(0.1f);
    ASSERT_EQ(1u, world->GetCreatures().size());
    EXPECT_EQ(creature, world->GetCreatures()[0]);
    EXPECT_TRUE(world->GetPlayers().empty());
    EXPECT_TRUE(world->GetAirships().empty());
    // The current area is cleared along with the area, so nothing has to reset it by hand.
    EXPECT_EQ(nullptr, world->GetCurrentArea());
}

TEST_F(WorldObjectsTest, NameAndSerializeIdLookupsIgnoreCaseAndSkipDestroyedObjects)
{
    std::vector<TestObject*> boxes = SpawnBoxes(2);
    // Renaming leaves the serialize id alone, which is why the second box is still found as Box1
    // below.
    boxes[0]->SetName(L"Crate");
    boxes[1]->SetName(L"crate");
    // Both names match when case is ignored, and the object with the lower id is the one returned.
    EXPECT_EQ(boxes[0], world->FindAnyObjectByName(L"CRATE"));
    EXPECT_EQ(boxes[1], world->FindObjectBySerializeId(L"BOX1"));
    // No update follows, so the box is still in the map and the lookups have to pass over it by
    // themselves.
    world->DestroyObject(boxes[0]);
    EXPECT_EQ(boxes[1], world->FindAnyObjectByName(L"Crate"));
    EXPECT_EQ(nullptr, world->FindObjectBySerializeId(L"Box0"));
    EXPECT_EQ(nullptr, world->FindAnyObjectByName(L"Barrel"));
    // The id of an uninitialised object finds nothing.
    EXPECT_EQ(nullptr, world->FindObjectById(-1));
}

TEST_F(WorldObjectsTest, TheSerializeIdIndexFollowsRenamesRegistrationAndDuplicates)
{
    std::vector<TestObject*> boxes = SpawnBoxes(3);
    // A new serialize id of a registered object files it anew.
    boxes[0]->SetSerializeId(L"Harbour_Placeable_3");
    EXPECT_EQ(boxes[0], world->FindObjectBySerializeId(L"harbour_placeable_3"));
    // The old key must go when the new one is filed, or the box would answer to both.
    EXPECT_EQ(nullptr, world->FindObjectBySerializeId(L"Box0"));
    // Two objects under one id: the one of lower id, and the other once it is gone.
    boxes[2]->SetSerializeId(L"HARBOUR_Placeable_3");
    // The two spellings differ in case but make one key, shared by boxes 0 and 2.
    EXPECT_EQ(boxes[0], world->FindObjectBySerializeId(L"Harbour_Placeable_3"));
    world->DestroyObject(boxes[0]);
    // Box 0 is merely queued at this point, yet the shared key already leads to box 2.
    EXPECT_EQ(boxes[2], world->FindObjectBySerializeId(L"Harbour_Placeable_3"));
    world->ProcessPendingDestruction();
    // Asked again once box 0 has been deleted, because removing its entry must not take that of
    // box 2 along.
    EXPECT_EQ(boxes[2], world->FindObjectBySerializeId(L"Harbour_Placeable_3"));
    // An object taken out of the world is out of the index; one not in the world under
    // its id (a copy, a checked record) never enters it.
    world->UnregisterObject(boxes[2]);
    EXPECT_EQ(nullptr, world->FindObjectBySerializeId(L"Harbour_Placeable_3"));
    // Box 2 is outside the world now, so taking the key of box 1 must not put it in the index or
    // disturb the entry there.
    boxes[2]->SetSerializeId(L"Box1");
    EXPECT_EQ(boxes[1], world->FindObjectBySerializeId(L"Box1"));
    GameWorld::DiscardObject(boxes[2]);
    TestObject stranger(L"Stranger");
    // The stranger gets the id of a registered box without being added. Having a registered id is
    // not enough to enter the index; the world must hold this very object under it.
    stranger.Initialize(boxes[1]->GetId(), world, nullptr, 0.0f);
    stranger.SetSerializeId(L"Elsewhere");
    EXPECT_EQ(nullptr, world->FindObjectBySerializeId(L"Elsewhere"));
    EXPECT_EQ(boxes[1], world->FindObjectBySerializeId(L"Box1"));
}

TEST_F(WorldObjectsTest, AreaLookupsSearchOnlyTheCurrentAreasPlaceables)
{
    TestArea* area = AddNamed<TestArea>(L"Area");
    TestPlaceable* door = AddNamed<TestPlaceable>(L"Door");
    TestPlaceable* lever = AddNamed<TestPlaceable>(L"Lever");
    TestObject* box = Spawn(BoxFile);
    // The slots are filled by hand. Belonging to the world does not make a placeable part of an
    // area; being in the area's slots does.
    area->GetPlaceableSlots().GetSlots().push_back(door);
    area->GetPlaceableSlots().GetSlots().push_back(lever);

    // No current area: nothing is found.
    EXPECT_EQ(nullptr, world->FindAreaObjectById(door->GetId()));
    EXPECT_EQ(nullptr, world->FindObjectByName(L"Door"));

    world->SetCurrentArea(area);
    EXPECT_EQ(door, world->FindAreaObjectById(door->GetId()));
    EXPECT_EQ(lever, world->FindObjectByName(L"LEVER"));
    // The box is alive and registered but in none of the slots, so both area lookups miss it.
    EXPECT_EQ(nullptr, world->FindAreaObjectById(box->GetId()));
    EXPECT_EQ(nullptr, world->FindObjectByName(L"Box"));
    EXPECT_EQ(nullptr, world->FindAreaObjectById(-1));

    world->DestroyObject(door);
    // The slot still points to the door here, so the lookup itself has to leave out an object that
    // is waiting for deletion.
    EXPECT_EQ(nullptr, world->FindAreaObjectById(door->GetId()));
    EXPECT_EQ(nullptr, world->FindObjectByName(L"Door"));
    // The grid forgets its placeable before the world deletes it.
    area->GetPlaceableSlots().GetSlots().erase(area->GetPlaceableSlots().GetSlots().begin());
}

TEST_F(WorldObjectsTest, ASceneryObjectLeavesTheSceneryListWhenItGoes)
{
    const Vector3 origin;
    GameObject* hill = world->CreateObject(BoxFile, &origin, 0.0f);
    ASSERT_TRUE(world->AddSceneryObject(hill));
    EXPECT_EQ(1u, world->GetScenery().size());
    EXPECT_EQ(1u, world->GetSceneryScene().GetSceneObjects().size());
    // Scenery is drawn from a scene of its own and must not turn up among the ordinary objects as
    // well.
    EXPECT_TRUE(world->GetObjectScene().GetSceneObjects().empty());
    // Scenery is destroyed by the same call as other objects, and the world works out which list
    // and scene to clear.
    world->DestroyObject(hill);
    world->Update(0.1f);
    EXPECT_TRUE(world->GetScenery().empty());
    EXPECT_TRUE(world->GetSceneryScene().GetSceneObjects().empty());
}

TEST_F(WorldObjectsTest, TypedCreationDiscardsAnObjectOfAnotherClass)
{
    // The class name in the file is resolved through this registration, so it has to precede the
    // first request for Beast.lua.
    RegisterTestClass<TestCreature>("TestCreature");
    WriteData("../Data/Objects/Beast.lua", "objectType = \"TestCreature\"\nname = \"Beast\"\nCharacterName = \"Beast\"\nmaxHealth = 100\nmaxAirSupply = 1\nidleDangerLevel = 0\naggressiveDangerLevel = 0\n");
    const Vector3 origin;

    TestCreature* beast = world->CreateObjectOfType<TestCreature>(L"../Data/Objects/Beast.lua", &origin, 0.0f);
    ASSERT_NE(nullptr, beast);
    // The world is fresh, so the beast takes id 0 and the box requested next takes 1. The journal
    // lines below depend on that.
    EXPECT_EQ(0, beast->GetId());
    EXPECT_TRUE(world->AddObject(beast));

    // A box asked for as a creature: initialised, then uninitialised and deleted.
    EXPECT_EQ(nullptr, world->CreateObjectOfType<Creature>(BoxFile, &origin, 0.0f));
    // The expected text must match the logged message to the letter, including the two spaces
    // before the path.
    EXPECT_EQ(1, ErrorLogCount("Could convert object to specified type:  ../Data/Objects/Box.lua"));
    // The class is checked after initialisation, so the rejected box has to be uninitialised
    // before it is deleted and still uses up an id.
    EXPECT_EQ(1, journal.Count("uninit 1"));
    EXPECT_EQ(1, journal.Count("delete 1"));

    EXPECT_EQ(nullptr, world->CreateObjectOfType<Creature>(L"../Data/Objects/Missing.lua", &origin, 0.0f));
    // A file that yields no object gets a different message from one that yields an object of the
    // wrong class.
    EXPECT_EQ(1, ErrorLogCount("Could not create object:  ../Data/Objects/Missing.lua"));
}

// Adds up the time it is given, so one number shows both that it was updated and with which time
// step.
class CountingSpawner : public ObjectSpawner
{
public:
    void Update(float dt) override { total += dt; }
    float total = 0.0f;
};

TEST_F(WorldObjectsTest, SpawnersAreUpdatedEveryFrameAndLetGoOnClear)
{
    CountingSpawner* spawner = ENGINE_NEW CountingSpawner();
    spawner->SetWorld(world);
    world->AddObjectSpawner(spawner);
    // One reference is the test's own from creation, the other is the world's.
    EXPECT_EQ(2, spawner->GetReferenceCount());
    world->Update(0.5f);
    world->Update(0.25f);
    // 0.5 + 0.25: a skipped frame or a doubled call would change the sum.
    EXPECT_FLOAT_EQ(0.75f, spawner->total);

    world->Clear();
    EXPECT_TRUE(world->GetObjectSpawners().empty());
    // Clear gives up the world's reference but does not delete, so the spawner can still be
    // examined through the test's own.
    EXPECT_EQ(1, spawner->GetReferenceCount());
    // The back pointer is reset too, so a spawner that outlives its place in the world does not
    // keep pointing at it.
    EXPECT_EQ(nullptr, spawner->GetWorld());
    // Gives up the last reference, so the spawner must not be touched after this.
    spawner->RemoveReference();
}

TEST_F(WorldObjectsTest, SharedBlockInfoExistsForTheRegisteredTypesOnly)
{
    // The type is an int so that it prints as a number in failure messages, and is narrowed to a
    // byte for the call.
    struct Case
    {
        int type;
        bool background;
        bool present;
    };
    // Probes both sides of the range ends. Foreground records exist for types 1 to 15, 19 to 62
    // and 65 to 89, background ones for 1 to 28.
    const Case cases[] = {
        {0, false, false},  {1, false, true},  {15, false, true}, {16, false, false}, {18, false, false},
        {19, false, true},  {62, false, true}, {63, false, false}, {64, false, false}, {65, false, true},
        {89, false, true},  {90, false, false}, {0, true, false},   {1, true, true},    {28, true, true},
        {29, true, false},
    };
    for (const Case& c : cases)
    {
        // Cleared for each case, so the count belongs to a single lookup.
        ClearErrorLog();
        SharedBlockInfo* info = world->GetSharedBlockInfo(static_cast<uint8_t>(c.type), c.background);
        EXPECT_EQ(c.present, info != nullptr) << c.type << " " << c.background;
        if (info)
        {
            EXPECT_EQ(c.type, info->GetType());
            EXPECT_EQ(c.background, info->IsBackground());
        }
        std::string message = "Couldn't get shared info for block type:  " + std::to_string(c.type) +
                              ", background: " + std::to_string(c.background ? 1 : 0);
        // A missing record is reported once, and an existing one must not be reported at all.
        EXPECT_EQ(c.present ? 0 : 1, ErrorLogCount(message)) << c.type;
    }

    // A cell: the foreground's record when it has one, else the background's.
    EXPECT_EQ(world->GetSharedBlockInfo(20, false), world->GetSharedBlockInfoForBlock(BlockInstance(20 | (3u << 7))));
    EXPECT_EQ(world->GetSharedBlockInfo(3, true), world->GetSharedBlockInfoForBlock(BlockInstance(7 | (3u << 7))));
    ClearErrorLog();
    EXPECT_EQ(nullptr, world->GetSharedBlockInfoForBlock(BlockInstance(1 | (40u << 7))));
    EXPECT_EQ(1, ErrorLogCount("Could not get shared block info for block."));
}

TEST_F(WorldObjectsTest, AWorldMayShareAnotherWorldsBlockRecords)
{
    GameWorld* other = ENGINE_NEW GameWorld();
    ASSERT_NE(nullptr, other);
    // Takes the other world as the source of the records, so the comparisons below are of
    // pointers: the same objects, not equal copies.
    other->RegisterObjectTypes(*world);
    for (uint8_t type : {1, 20, 89})
        EXPECT_EQ(world->GetSharedBlockInfo(type, false), other->GetSharedBlockInfo(type, false));
    // Background records are shared in the same way as foreground ones.
    EXPECT_EQ(world->GetSharedBlockInfo(28, true), other->GetSharedBlockInfo(28, true));
    // Fresh cells look their hit points up in the sharing world's records.
    EXPECT_EQ(world->GetSharedBlockInfo(20, false)->GetHitPoints(),
              world->GetSharedBlockInfo(20, false)->MakeBlockInstance(false).GetHitPoints());

    // The records stay the owner's: a record of its own is refused.
    ClearErrorLog();
    EXPECT_FALSE(other->AddSharedBlockInfo(ENGINE_NEW SharedBlockInfo(16, false)));
    EXPECT_EQ(1, ErrorLogCount("A block information table that shares another's records takes none of its own: type 16"));
    // Type 16 lies in a gap between the ranges. The refused record must not have slipped through
    // into the owner's table either.
    EXPECT_EQ(nullptr, world->GetSharedBlockInfo(16, false));

    // The sharing world goes (the owner's records stay whole) and the owner's go with it.
    other->Clear();
    delete other;
    // Read after the sharing world has been deleted. Had that world freed the shared records, this
    // would be a pointer to freed memory.
    SharedBlockInfo* stone = world->GetSharedBlockInfo(20, false);
    ASSERT_NE(nullptr, stone);
    EXPECT_EQ(20, stone->GetType());
    // The three foreground ranges: 1 to 15 gives 15, 19 to 62 gives 44 and 65 to 89 gives 25,
    // which makes 84.
    EXPECT_EQ(world->GetForegroundBlockInfo().size(), 15u + 44u + 25u);
}

TEST_F(WorldObjectsTest, BlockVariationsFollowTheFirstRecord)
{
    world->GetSharedBlockInfo(65, false)->SetNumVariations(3);
    // Starting at 88, three variations would be types 88, 89 and 90, but the range ends at 89.
    world->GetSharedBlockInfo(88, false)->SetNumVariations(3);

    Vector<SharedBlockInfo*> variations;
    world->GetSharedBlockInfoVariations(65, false, variations);
    // Variations are consecutive types beginning with the one asked for, here 65, 66 and 67.
    ASSERT_EQ(3u, variations.size());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(world->GetSharedBlockInfo(static_cast<uint8_t>(65 + i), false), variations[i]);

    // Variations may not reach past the last type of the range: 88 keeps two.
    EXPECT_EQ(2, world->GetSharedBlockInfo(88, false)->GetNumVariations());
    EXPECT_EQ(1, ErrorLogCount("Variations of IslandShellType clamped from 3 to 2"));
    // Emptied between calls so that the size checked next counts the results of one call.
    variations.clear();
    world->GetSharedBlockInfoVariations(88, false, variations);
    ASSERT_EQ(2u, variations.size());
    EXPECT_EQ(world->GetSharedBlockInfo(89, false), variations[1]);

    variations.clear();
    world->GetSharedBlockInfoVariations(20, false, variations);
    // A type whose count was not raised has a single variation.
    EXPECT_EQ(1u, variations.size());

    variations.clear();
    // Type 64 has no record to start from, so the list stays empty and the failed lookup is
    // logged.
    world->GetSharedBlockInfoVariations(64, false, variations);
    EXPECT_TRUE(variations.empty());
    EXPECT_EQ(1, ErrorLogCount("Couldn't get shared info for type: 64, background: 0"));
}
} // namespace

namespace
{
// An object that covers a fixed box.
template <typename Base>
class Solid : public TestObjectOf<Base>
{
public:
    // The box is in world coordinates and fixed at construction; the position given by Initialize
    // plays no part in it.
    Solid(const wchar_t* name, const AABB& box) : TestObjectOf<Base>(name), m_box(box) {}
    // Replaces the class's own overlap test, so a ship or an area can be given an extent without
    // building any blocks.
    bool OverlapsAABB(const AABB& box) const override { return AABB::Intersects(box, m_box); }

private:
    AABB m_box;
};

// The game manager's main game state and its world, without a window.
class WorldUtilitiesTest : public SingletonTest
{
protected:
    void SetUp() override
    {
        SingletonTest::SetUp();
        // Starts the parts of the game up to the game manager, on top of the file support. The
        // main state and its world come from there.
        bringUp.Start(GameBringUp::Files().With(GameBringUp::Entry::GameManager));
        // Borrowed: the world belongs to the main game state and is not deleted by the fixture.
        world = GameManager::GetInstance()->GetMainGameState()->GetWorld();
        ASSERT_NE(world, nullptr);
        // Drops whatever was logged while starting up, so that the empty-log check at the end of
        // the test speaks for the queries alone.
        ClearErrorLog();
    }
    void TearDown() override
    {
        // The game is taken down before the base fixture, in the reverse of SetUp, and the
        // borrowed world must not be used afterwards.
        bringUp.TakeDown();
        SingletonTest::TearDown();
    }

    // Returns the object under its own type, so the caller can pass it straight to SetCurrentArea
    // or as the object to leave out.
    template <typename T>
    T* Add(T* object)
    {
        object->Initialize(nextId++, world, nullptr, 0.0f);
        EXPECT_TRUE(world->AddObject(object));
        return object;
    }

    GameWorld* world = nullptr;
    // Counted by the fixture, so adding an object does not draw on the world's own id counter.
    GameObjectId nextId = 100;
};
} // namespace

TEST_F(WorldUtilitiesTest, OverlapsWithTheWorldsObjectsAndGrids)
{
    // A ship over (0..4, 0..2), an area over (-20..-10, -5..5), a crate-like object at (10, 10).
    Airship* ship = Add(new Solid<Airship>(L"Ship", AABB(Vector3(0, 0, 0), Vector3(4, 2, 0))));
    WorldArea* area = Add(new Solid<WorldArea>(L"Area", AABB(Vector3(-20, -5, 0), Vector3(-10, 5, 0))));
    GameObject* thing = Add(new Solid<SerializeObject>(L"Thing", AABB(Vector3(9.5f, 9.5f, 0), Vector3(10.5f, 10.5f, 0))));
    // A class derived from Airship is filed as an airship, which the grid queries need in order to
    // see the ship.
    ASSERT_EQ(world->GetAirships().size(), 1u);

    // The number is the full side of the square: 5 - 1.25 = 3.75 lies within the ship, which ends
    // at x = 4. With 1.5 below, the edge is at 5 - 0.75 = 4.25 and misses.
    EXPECT_TRUE(world->IsSquareBlockedByGrids(Vector3(5.0f, 1.0f, 0.0f), 2.5f, nullptr)) << "the ship's edge";
    EXPECT_FALSE(world->IsSquareBlockedByGrids(Vector3(5.0f, 1.0f, 0.0f), 1.5f, nullptr));
    // The square lies well inside the ship, so the answer comes from the ignored object and not
    // from the distance.
    EXPECT_FALSE(world->IsSquareBlockedByGrids(Vector3(2.0f, 1.0f, 0.0f), 1.0f, ship)) << "the ship itself is left out";
    EXPECT_FALSE(world->IsSquareBlockedByGrids(Vector3(-15.0f, 0.0f, 0.0f), 1.0f, nullptr)) << "not the current area yet";
    world->SetCurrentArea(area);
    EXPECT_TRUE(world->IsSquareBlockedByGrids(Vector3(-15.0f, 0.0f, 0.0f), 1.0f, nullptr));
    // The current area can be left out just as a ship can.
    EXPECT_FALSE(world->IsSquareBlockedByGrids(Vector3(-15.0f, 0.0f, 0.0f), 1.0f, area));
    EXPECT_FALSE(world->IsSquareBlockedByGrids(Vector3(10.0f, 10.0f, 0.0f), 1.0f, nullptr)) << "other objects are no grids";

    // The object ends at x = 10.5, so a point 0.05 outside still counts as inside while one 0.2
    // outside does not. The position is tested with a small margin.
    EXPECT_TRUE(world->IsPositionInsideAnyObject(Vector3(10.55f, 10.0f, 0.0f), nullptr));
    EXPECT_FALSE(world->IsPositionInsideAnyObject(Vector3(10.7f, 10.0f, 0.0f), nullptr));
    // The object that would match is the one left out, and no other is near.
    EXPECT_FALSE(world->IsPositionInsideAnyObject(Vector3(10.0f, 10.0f, 0.0f), thing));
    // Leaving out one object does not hide the others: this point is inside the ship.
    EXPECT_TRUE(world->IsPositionInsideAnyObject(Vector3(1.0f, 1.0f, 0.0f), thing));
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}
