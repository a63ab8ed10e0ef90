// Placeables drawn in the running game: an intact object in its sprite's colour, its
// wreck hidden while there is no player (nobody holds a repair item), drawn again once
// repaired. The test saves screenshots.

#include "FrameCapture.h"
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

    // A static island of dirt, 12 cells wide and 3 high, centred below the camera.
    ScriptSpace space;
    ASSERT_TRUE(space.RunFile("../Data/Objects/BlockGrid.lua"));
    ScriptTableAccessor globals;
    globals.InitFromGlobals(space);
    BlockGridObject* island = ENGINE_NEW BlockGridObject(globals);
    ASSERT_NE(nullptr, island);
    const Vector3 islandPosition(0.0f, -3.0f, 0.0f);
    GameObjectId id = world->GetNextId();
    world->SetNextId(id + 3);
    island->Initialize(id, world, &islandPosition, 0.0f);
    island->Resize(12, 3);
    // A protected island keeps the wrecks of objects the player does not own.
    island->SetProtected(true);
    for (int x = 0; x < 12; ++x)
        island->SetBlockType(IntVector2(x, 0), DirtType, 0, true, false, false);
    island->RebuildDerivedState();
    island->GetController()->SetBodyType(0);
    ASSERT_TRUE(world->AddObject(island));

    // A chair of one furniture cell with a white sprite of 2 x 2 units.
    const std::string file = TestSupport::BuildDir() + "/PlaceableDrawChair.lua";
    FILE* out = std::fopen(file.c_str(), "w");
    ASSERT_NE(nullptr, out);
    std::fputs("objectType = \"PlaceableObject\"\nname = \"Chair\"\nnumCellsX = 1\nnumCellsY = 1\n"
               "placementMap = \"3\"\nisRotatable = false\n"
               "isBuildingObject = true\nsprites = {}\nbrokenSprites = {}\n",
               out);
    std::fclose(out);
    ScriptSpace chairSpace;
    ScriptTableAccessor chairTable;
    ASSERT_TRUE(chairTable.InitFromFile(chairSpace, file));
    PlaceableObject* chair = ENGINE_NEW PlaceableObject(chairTable);
    std::remove(file.c_str());
    ASSERT_NE(nullptr, chair);
    chair->Initialize(id + 1, world, nullptr, 0.0f);
    for (SpriteCollection* set : {chair->GetSprites(), chair->GetBrokenSprites()})
    {
        Sprite* sprite = ENGINE_NEW Sprite(L"../Data/Materials/Sprite.lua", Vector3(), 2.0f, 2.0f, 1.0f, 1.0f);
        ASSERT_NE(nullptr, sprite);
        set->AddSprite(L"seat", sprite);
    }
    chair->SetHealthState(PlaceableObject::Intact);
    chair->PlaceOnGrid(IntVector2(6, 1), Vector2(0.0f, 1.0f), island, 0.0f, false);
    ASSERT_EQ(island, chair->GetGrid());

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
