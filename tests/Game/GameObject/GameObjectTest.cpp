// The object base: construction from a table, a name and a copy; placement transforms;
// the defaults the world and the other parts rely on.

#include "GameObjectTestSupport.h"
#include "Game/World/ActiveWorld.h"

#include "Game/Audio/AudioManager.h"
#include "Game/GameManager.h"
#include "Game/States/MainGameState.h"
#include "Lua/ScriptSpace.h"

#include <cmath>

namespace
{
// Adds nothing to the world fixture; it only gives these tests a suite name of their own.
class GameObjectTest : public GameWorldTest
{
};

TEST_F(GameObjectTest, TableConstructorReadsNameAndTypeAndReportsMissingKeys)
{
    ScriptSpace space;
    ASSERT_EQ(0, space.RunString("name = 'Crate'\nobjectType = 'TestObject'\nvalue = 3\n"));
    ScriptTableAccessor globals;
    globals.InitFromGlobals(space);
    TestObject crate(globals);
    EXPECT_EQ(L"Crate", crate.GetNameString());
    EXPECT_EQ(L"TestObject", crate.GetObjectType());
    // An object has no id until Initialize gives it one; -1 stands for none.
    EXPECT_EQ(-1, crate.GetId());
    EXPECT_EQ(nullptr, crate.GetWorld());
    EXPECT_TRUE(crate.GetObjectFile().empty());
    EXPECT_EQ(1, crate.GetUpdateGroup());
    EXPECT_FALSE(crate.IsDestroyed());
    EXPECT_FALSE(crate.HasItemSetup());
    EXPECT_TRUE(crate.IsDespawnable());
    EXPECT_TRUE(ErrorLogMessages().empty());

    ScriptSpace empty;
    ScriptTableAccessor nothing;
    nothing.InitFromGlobals(empty);
    TestObject unnamed(nothing);
    EXPECT_TRUE(unnamed.GetNameString().empty());
    EXPECT_TRUE(unnamed.GetObjectType().empty());
    // One message for each missing key, name and objectType. The object is still built, with both
    // texts empty.
    EXPECT_EQ(2u, ErrorLogMessages().size());
}

TEST_F(GameObjectTest, ACopyHasNoIdAndKeepsNameFileAndType)
{
    MakeWorld();
    // Initialised with the world but never added to it, so the world does not take ownership of an
    // object on the stack.
    TestObject source(L"Crate");
    source.Initialize(12, world, nullptr, 0.0f);
    source.SetObjectFile(L"../Data/Objects/Crate.lua");
    source.SetUpdateGroup(0);
    source.SetHasItemSetup(true);
    source.SetDespawnable(false);
    source.MarkDestroyed();

    // The copy is not uniform: the name, file, type, update group, destroyed mark and item setup
    // come along, but the id goes back to -1, the initialised state to false and despawnable to
    // true, though the source had it switched off.
    TestObject copy(source);
    EXPECT_EQ(-1, copy.GetId());
    EXPECT_FALSE(copy.IsInitialized());
    EXPECT_EQ(world, copy.GetWorld());
    EXPECT_EQ(L"Crate", copy.GetNameString());
    EXPECT_EQ(L"../Data/Objects/Crate.lua", copy.GetObjectFile());
    EXPECT_EQ(0, copy.GetUpdateGroup());
    EXPECT_TRUE(copy.IsDestroyed());
    EXPECT_TRUE(copy.HasItemSetup());
    EXPECT_TRUE(copy.IsDespawnable());
    // The serialize id comes along; it is rebuilt when the copy is initialised.
    EXPECT_EQ(L"Crate12", copy.GetSerializeId());
}

TEST_F(GameObjectTest, ANullNameIsEmptyAndTheDefaultsHold)
{
    // A null name is stored as an empty string, so callers can read GetName() without a null
    // check.
    TestObject object(nullptr);
    ASSERT_NE(nullptr, object.GetName());
    EXPECT_EQ(L'\0', object.GetName()[0]);
    EXPECT_TRUE(object.GetObjectType().empty());
    // The box surrounds the object's position by a million units on each side and still does not
    // overlap, so the base answers no whatever the box.
    EXPECT_FALSE(object.OverlapsAABB(AABB(Vector3(-1e6f, -1e6f, -1e6f), Vector3(1e6f, 1e6f, 1e6f))));
    EXPECT_TRUE(object.IsInView());
    EXPECT_EQ(0.0f, object.GetDangerLevel());
    EXPECT_EQ(0.0f, object.GetSecondaryDangerLevel());
}

TEST_F(GameObjectTest, WorldToLocalUndoesLocalToWorld)
{
    struct Case
    {
        Vector3 position;
        float rotation;
        Vector3 point;
    };
    const Case cases[] = {
        {Vector3(0, 0, 0), 0.0f, Vector3(1, 2, 0)},
        {Vector3(10, -4, 0), 1.5707964f, Vector3(1, 0, 0)},
        {Vector3(-250.5f, 1000, 2), 3.0f, Vector3(-7, 0.25f, 1)},
        {Vector3(3, 3, 0), -0.7f, Vector3(0, 0, 0)},
    };
    for (const Case& c : cases)
    {
        TestObject object(L"Placed");
        object.SetPosition(c.position);
        object.SetRotation(c.rotation);
        Vector3 world = object.LocalToWorld(c.point);
        Vector3 back = object.WorldToLocal(world);
        // The tolerance leaves room for rounding: floats near 1000 are about 6e-5 apart, and the
        // point is rotated twice.
        EXPECT_NEAR(c.point.x, back.x, 1e-3f) << c.rotation;
        EXPECT_NEAR(c.point.y, back.y, 1e-3f) << c.rotation;
        EXPECT_NEAR(c.point.z, back.z, 1e-3f) << c.rotation;
    }
    // A quarter turn takes the local x axis to the world's y axis, then moves it.
    TestObject turned(L"Turned");
    turned.SetPosition(Vector3(10, -4, 0));
    turned.SetRotation(1.5707964f);
    // The rotation comes first: (1, 0) turns to (0, 1), and adding (10, -4) gives (10, -3).
    Vector3 tip = turned.LocalToWorld(Vector3(1, 0, 0));
    EXPECT_NEAR(10.0f, tip.x, 1e-5f);
    EXPECT_NEAR(-3.0f, tip.y, 1e-5f);
}

TEST_F(GameObjectTest, NewObjectsBelongToTheMainGameStatesWorld)
{
    // Outside a game there is no world to belong to.
    EXPECT_EQ(nullptr, ActiveWorld::GetMain());
    TestObject outside(L"Outside");
    EXPECT_EQ(nullptr, outside.GetWorld());

    // Brought up before the game manager and destroyed after it at the end.
    AudioManager::Create();
    GameManager::Create();
    GameManager* game = GameManager::GetInstance();
    game->Init();
    MainGameState* state = game->GetMainGameState();
    ASSERT_NE(nullptr, state);
    GameWorld* stateWorld = state->GetWorld();
    ASSERT_NE(nullptr, stateWorld);
    // Set only while the state is being built, so it must be null again once Init has returned.
    EXPECT_EQ(nullptr, MainGameState::GetStateUnderConstruction());
    EXPECT_FALSE(stateWorld->GetForegroundBlockInfo().empty());

    // Built from a name, a table or as a copy, an object starts in that world.
    TestObject named(L"Named");
    EXPECT_EQ(stateWorld, named.GetWorld());
    // Allocated on the heap because the world takes it over in AddObject below and deletes it.
    TestObject* left = ENGINE_NEW TestObject(named);
    EXPECT_EQ(stateWorld, left->GetWorld());

    // The state updates its world, and clears it before deleting it.
    left->Initialize(stateWorld->GetNextId(), stateWorld, nullptr, 0.0f);
    ASSERT_TRUE(stateWorld->AddObject(left));
    state->Update(0.5f);
    EXPECT_FLOAT_EQ(0.5f, stateWorld->GetWorldTime());
    EXPECT_EQ(1, journal.Count("update 0"));
    // Clears the state's world, which uninitialises and deletes the added object, so left must not
    // be used after this line.
    game->Shutdown();
    EXPECT_EQ(1, journal.Count("uninit 0"));
    EXPECT_EQ(1, journal.Count("delete 0"));
    GameManager::Destroy();
    AudioManager::Destroy();
}
} // namespace
