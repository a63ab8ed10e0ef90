// Placeables drawn in the running game: an intact object in its sprite's colour, its
// wreck hidden while there is no player (nobody holds a repair item), drawn again once
// repaired. The test saves screenshots.

#include "FrameCapture.h"
#include "PlaceableTestScene.h"
#include "RunningGameFixture.h"
#include "TestSupport.h"

#include "Box2D/PhysicsController.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/States/MainGameState.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/Sprite.h"
#include "Render/SpriteCollection.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{
class PlaceableDrawGLTest : public RunningGameTest
{
protected:
    const wchar_t* WindowTitle() const override { return L"Placeable drawing test"; }
};

} // namespace

TEST_F(PlaceableDrawGLTest, AWreckIsHiddenWithoutAPlayerAndShowsAgainWhenRepaired)
{
    GameWorld* world = state->GetWorld();
    state->Enter();
    std::vector<GameObject*> start;
    for (const auto& entry : world->GetObjects())
        start.push_back(entry.second);
    for (GameObject* object : start)
        world->DestroyObject(object);
    world->ProcessPendingDestruction();
    ASSERT_TRUE(world->GetPlayers().empty());

    GameObjectId id = world->GetNextId();
    world->SetNextId(id + 3);
    BlockGridObject* island = PlaceableTestScene::AddDirtShelf(world, id, true);
    ASSERT_NE(nullptr, island);
    // A chair of one furniture cell with a white sprite of 2 x 2 units.
    PlaceableObject* chair = PlaceableTestScene::MakeChair(world, id + 1);
    ASSERT_NE(nullptr, chair);
    for (SpriteCollection* set : {chair->GetSprites(), chair->GetBrokenSprites()})
    {
        Sprite* sprite = ENGINE_NEW Sprite(L"../Data/Materials/Sprite.lua", Vector3(), 2.0f, 2.0f, 1.0f, 1.0f);
        ASSERT_NE(nullptr, sprite);
        set->AddSprite(L"seat", sprite);
    }
    PlaceableTestScene::PlaceChair(chair, island);
    ASSERT_FALSE(HasFailure());

    Frames(3);
    const Vector3 at = chair->GetPosition();
    const std::vector<int> sky = PixelAt(at.x + 3.0f, at.y + 3.0f);
    const std::vector<int> intact = PixelAt(at.x, at.y);
    EXPECT_GT(intact[0], 240);
    EXPECT_GT(intact[1], 240);
    EXPECT_GT(intact[2], 240);
    TestSupport::SaveFrame(Width, Height, TestSupport::BuildDir() + "/Testing/PlaceableIntact.png");

    // Wrecked: with no player nobody holds a repair item, and nothing is drawn.
    chair->Break(PlaceableObject::BreakDismantle);
    ASSERT_EQ(PlaceableObject::Destroyed, chair->GetHealthState());
    ASSERT_EQ(island, chair->GetGrid());
    Frames(2);
    const std::vector<int> hidden = PixelAt(at.x, at.y);
    for (int channel = 0; channel < 3; ++channel)
        EXPECT_NEAR(sky[channel], hidden[channel], 3);

    TestSupport::SaveFrame(Width, Height, TestSupport::BuildDir() + "/Testing/PlaceableWreckHidden.png");

    // Repaired to broken: drawn again, in the broken set's (white) sprite.
    chair->Repair(1.0f);
    ASSERT_EQ(PlaceableObject::Broken, chair->GetHealthState());
    Frames(2);
    const std::vector<int> repaired = PixelAt(at.x, at.y);
    EXPECT_GT(repaired[0], 240);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}
