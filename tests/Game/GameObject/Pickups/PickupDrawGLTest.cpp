// Pickups in the running game: item and money pickups fall onto a raster island of the
// main game state's world, anchor on its solid cells and are drawn with their items'
// pictures in the items' icon colours. The test saves a screenshot.

#include "FrameCapture.h"
#include "RunningGameFixture.h"
#include "TestSupport.h"

#include "Box2D/PhysicsController.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/Items/ItemPickupFactory.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Pickups/Kinds/ItemPickupObject.h"
#include "Game/GameObject/Pickups/Kinds/MoneyPickupObject.h"
#include "Game/Items/ItemFactory.h"
#include "Game/States/MainGameState.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include <string>
#include <vector>

namespace
{
class PickupDrawGLTest : public RunningGameTest
{
protected:
    const wchar_t* WindowTitle() const override { return L"Pickup drawing test"; }
};

} // namespace

TEST_F(PickupDrawGLTest, PickupsFallOntoAnIslandAnchorAndShowTheirItemsColours)
{
    GameWorld* world = state->GetWorld();
    state->Enter();
    // Only the pickups and the island: the start scene's objects go.
    std::vector<GameObject*> start;
    for (const auto& entry : world->GetObjects())
        start.push_back(entry.second);
    for (GameObject* object : start)
        world->DestroyObject(object);
    world->ProcessPendingDestruction();

    // A static island of dirt, 12 cells wide and 2 high, its cells' bodies (shifted by the
    // grid file's collision offset) centred below the camera.
    ScriptSpace space;
    ASSERT_TRUE(space.RunFile("../Data/Objects/BlockGrid.lua"));
    ScriptTableAccessor globals;
    globals.InitFromGlobals(space);
    BlockGridObject* island = ENGINE_NEW BlockGridObject(globals);
    const Vector3 islandPosition = Vector3(0.0f, -3.0f, 0.0f) - island->GetCollisionOffset();
    const GameObjectId id = world->GetNextId();
    world->SetNextId(id + 1);
    island->Initialize(id, world, &islandPosition, 0.0f);
    island->Resize(12, 2);
    for (int x = 0; x < 12; ++x)
        island->SetBlockType(IntVector2(x, 0), DirtType, 0, true, false, false);
    island->RebuildDerivedState();
    island->GetController()->SetBodyType(0);
    ASSERT_TRUE(world->AddObject(island));

    ItemFactory* items = world->GetItemFactory();
    ItemPickupObject* sulphur = ItemPickupFactory::CreateItemPickup(world, items->CreateItem(L"Sulphur", 3), Vector3(), Vector3(-3.0f, 3.0f, 0.0f));
    ItemPickupObject* wood = ItemPickupFactory::CreateItemPickup(world, items->CreateItem(L"Wood", 2), Vector3(), Vector3(0.0f, 4.0f, 0.0f));
    MoneyPickupObject* money = ItemPickupFactory::CreateMoneyPickup(world, 50, Vector3(), Vector3(3.0f, 5.0f, 0.0f));
    ASSERT_TRUE(sulphur && wood && money) << ReadErrorLog();

    Frames(150);
    for (RaycastCollisionObject* pickup : std::vector<RaycastCollisionObject*>{sulphur, wood, money})
    {
        EXPECT_EQ(island, pickup->GetAnchoredGrid());
        // Row 0's top is at the middle of the cells' bodies (y -3), the body a resting offset
        // above.
        EXPECT_NEAR(-3.0f + pickup->GetRestingOffset().y, pickup->GetPosition().y, 0.02f);
    }
    TestSupport::SaveFrame(Width, Height, TestSupport::BuildDir() + "/Testing/PickupsAtRest.png");

    // The two-coloured sulphur: its yellow palette colour in the middle of the orb.
    const std::vector<int> yellow = PixelAt(sulphur->GetPosition().x, sulphur->GetPosition().y);
    EXPECT_GT(yellow[0], 150);
    EXPECT_GT(yellow[1], 130);
    EXPECT_LT(yellow[2], 100);
    // The wood's log in its own browns, the coin in gold.
    const std::vector<int> log = PixelAt(wood->GetPosition().x, wood->GetPosition().y);
    EXPECT_GT(log[0], log[1]);
    EXPECT_GT(log[1], log[2]);
    const std::vector<int> coin = PixelAt(money->GetPosition().x, money->GetPosition().y);
    EXPECT_GT(coin[0], 180);
    EXPECT_GT(coin[1], 140);
    EXPECT_LT(coin[2], 120);
    // Beside a pickup the sky shows: the picture is cut out.
    const std::vector<int> beside = PixelAt(sulphur->GetPosition().x + 0.6f, sulphur->GetPosition().y + 0.5f);
    EXPECT_NEAR(178, beside[0], 3);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}
