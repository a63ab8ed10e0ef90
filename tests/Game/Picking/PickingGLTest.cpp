// Picking in the running game, drawn under GL: sprites with picking records in the scene,
// a player far away (the pass only looks while there is one), the cursor at the centre of
// the window unless a test moves the mouse. Which record wins: the later of two in one
// list, a blended object before an opaque one, an object hidden behind scenery through the
// second pass, a placeable as its grid and slot, and near the window's top edge what is
// there rather than what lies at the mirrored place. The passes after picking still draw
// over the whole window.

#include "FrameCapture.h"
#include "GameObjectTestSupport.h"
#include "PlaceableTestScene.h"
#include "PlainCreature.h"
#include "RunningGameFixture.h"
#include "TestSupport.h"

#include "Box2D/PhysicsController.h"
#include "Core/Memory/MemoryManager.h"
#include "Engine/Window/WindowMessenger.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/Picking/PickingManager.h"
#include "Game/Picking/PickingRenderTask.h"
#include "Game/World/WorldPlayer.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"
#include "Platform/PlatformTestHooks.h"
#include "Render/OrthoCamera.h"
#include "Render/Quad.h"
#include "Render/RenderTask.h"
#include "Render/Renderer/Renderer.h"
#include "Render/Sprite.h"
#include "Render/SpriteCollection.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{
// The least player: it draws nothing and stays where it is put.
class TestPlayer : public TestObjectOf<PlainCreature>, public WorldPlayer
{
public:
    TestPlayer() : TestObjectOf<PlainCreature>(L"Player") {}

    GameObject* GetPlayerObject() override { return this; }
    const GameObject* GetPlayerObject() const override { return this; }
    bool IsHoldingRepairTool() const override { return false; }
    BlockGridObject* GetControlledShip() const override { return nullptr; }
    bool IsStandingOn(GameObjectId) const override { return false; }
    GameObjectId GetRiddenShipId() const override { return InvalidGameObjectId; }
    int32_t GetMovementState() const override { return 0; }
    bool IsTrackingAchievement() const override { return false; }
    void SetTrackingAchievement(bool) override {}
    const IntVector2& GetRememberedAreaCoords() const override { return m_coords; }
    void SetRememberedAreaCoords(const IntVector2& coords) override { m_coords = coords; }

private:
    IntVector2 m_coords;
};

// Flat sprites queued into the scene in the order added; each may carry a picking record.
class SpriteScene : public SceneObject
{
public:
    ~SpriteScene() override
    {
        for (Sprite* sprite : sprites)
            delete sprite;
    }

    void AddToRenderQueue(const Frustum& frustum, RenderQueue* queue) override
    {
        for (Sprite* sprite : sprites)
            sprite->AddToRenderQueue(frustum, queue);
    }

    // A square of the given side centred at (x, y) at depth z (0 nearest, 1 farthest);
    // picked as the record with objectId id, or not pickable when id is -1.
    Sprite* Add(const wchar_t* material, float x, float y, float z, float side, int32_t id)
    {
        Sprite* sprite = ENGINE_NEW Sprite(material, Vector3(), side, side, 1.0f, 1.0f);
        if (!sprite)
            return nullptr;
        Matrix44 transform;
        transform.m[12] = x;
        transform.m[13] = y;
        transform.m[14] = z;
        sprite->SetTransform(transform);
        sprite->SetFrustumCull(false);
        records.push_back(PickingInfo());
        records.back().objectId = id;
        if (id != -1)
            sprite->GetQuad()->SetRenderObjectData(&records.back());
        sprites.push_back(sprite);
        return sprite;
    }

    std::vector<Sprite*> sprites;
    // Room kept for every record: the sprites point into it.
    std::vector<PickingInfo> records;
};

// Draws a sprite after the picking pass without binding a target of its own, as the
// physics view does.
class OverlayTask : public RenderTask
{
public:
    OverlayTask(Sprite* sprite, Camera* camera) : RenderTask(false), m_sprite(sprite), m_camera(camera) {}
    void BuildQueue() override {}
    void Render() override
    {
        Renderer* renderer = Renderer::GetInstance();
        renderer->SetCurrentCamera(m_camera);
        m_sprite->Render(renderer, nullptr);
    }

private:
    Sprite* m_sprite;
    Camera* m_camera;
};

// Opaque (alpha tested) and blended materials, both white over the whole quad.
const wchar_t* const Opaque = L"../Data/Materials/Sprite.lua";
const wchar_t* const Blended = L"../Data/Materials/MeterMaterial.lua";

class PickingGLTest : public RunningGameTest
{
protected:
    const wchar_t* WindowTitle() const override { return L"Picking test"; }

    void SetUp() override
    {
        RunningGameTest::SetUp();
        if (HasFatalFailure())
            return;
        world = state->GetWorld();
        player = ENGINE_NEW TestPlayer();
        ASSERT_NE(nullptr, player);
        const Vector3 farAway(1000.0f, 1000.0f, 0.0f);
        const GameObjectId id = world->GetNextId();
        world->SetNextId(id + 1);
        player->Initialize(id, world, &farAway, 0.0f);
        ASSERT_TRUE(world->AddObject(player));
        ASSERT_EQ(1u, world->GetPlayers().size());
        scene.records.reserve(16);
        world->GetObjectScene().AddSceneObject(&scene);
        picking = PickingManager::GetInstance();
        ASSERT_NE(nullptr, picking->GetPickingRenderTask());
        ClearErrorLog();
    }

    void TearDown() override
    {
        if (world)
            world->GetObjectScene().RemoveSceneObject(&scene);
        RunningGameTest::TearDown();
    }

    // Input, the world, then drawing: the pass runs with the frame's drawing.
    void Frame()
    {
        WindowMessenger::GetInstance()->Update(Dt);
        game->Update(Dt);
        Frames(1);
    }

    // The mouse to a window pixel counted from the top left.
    void MoveMouse(int x, int y)
    {
        ASSERT_TRUE(Platform::Test::PushMouseMotion(window->GetHandle(), x, y));
    }

    PickingInfo Picked() const { return picking->GetPickingInfo(); }

    GameWorld* world = nullptr;
    TestPlayer* player = nullptr;
    SpriteScene scene;
    PickingManager* picking = nullptr;
};
} // namespace

TEST_F(PickingGLTest, TheLaterOfTwoInOneListWins)
{
    struct Case
    {
        const char* what;
        const wchar_t* material;
    };
    for (const Case& c : {Case{"opaque", Opaque}, Case{"blended", Blended}})
    {
        SCOPED_TRACE(c.what);
        // Equal depth: the blended list keeps the order they were queued in.
        scene.Add(c.material, -0.3f, 0.2f, 0.5f, 2.0f, 1);
        scene.Add(c.material, 0.4f, -0.1f, 0.5f, 2.0f, 2);
        // Not under the cursor: never a candidate.
        scene.Add(c.material, 5.0f, 5.0f, 0.5f, 2.0f, 3);
        PickingRenderTask* task = picking->GetPickingRenderTask();
        const uint64_t waitsBefore = task->GetQueryWaitCount();
        Frame();
        EXPECT_EQ(2, Picked().objectId);
        EXPECT_EQ(2u, task->GetOpaqueCandidates().size() + task->GetBlendedCandidates().size());
        // Never more waits than candidates, whichever pass finds the winner.
        EXPECT_LE(task->GetQueryWaitCount() - waitsBefore, 2u);
        for (Sprite* sprite : scene.sprites)
            delete sprite;
        scene.sprites.clear();
        scene.records.clear();
    }
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(PickingGLTest, ABlendedObjectComesBeforeAnOpaqueOne)
{
    scene.Add(Blended, 0.0f, 0.0f, 0.5f, 2.0f, 1);
    scene.Add(Opaque, 0.0f, 0.0f, 0.5f, 2.0f, 2);
    Frame();
    EXPECT_EQ(1, Picked().objectId);
    EXPECT_EQ(-1, Picked().placeableIndex);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(PickingGLTest, AnObjectBehindSceneryIsFoundByTheSecondPassAndAMissPicksNothing)
{
    // Scenery in front (nearer), not pickable, covering the cursor.
    scene.Add(Opaque, 0.0f, 0.0f, 0.2f, 3.0f, -1);
    scene.Add(Blended, 0.2f, 0.1f, 0.6f, 1.0f, 7);
    PickingRenderTask* task = picking->GetPickingRenderTask();
    const uint64_t waitsBefore = task->GetQueryWaitCount();
    Frame();
    EXPECT_EQ(7, Picked().objectId);
    // Both passes cost the frame at most one wait for its one candidate.
    EXPECT_LE(task->GetQueryWaitCount() - waitsBefore, 1u);
    const uint64_t drawn = task->GetQueryCount();

    // Moved away from the cursor: nothing under it, and nothing drawn.
    Matrix44 moved;
    moved.m[12] = 6.0f;
    moved.m[14] = 0.6f;
    scene.sprites[1]->SetTransform(moved);
    Frame();
    EXPECT_TRUE(Picked().IsEmpty());
    EXPECT_EQ(drawn, task->GetQueryCount());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(PickingGLTest, PassesAfterPickingDrawOverTheWholeWindow)
{
    scene.Add(Blended, 0.0f, 0.0f, 0.5f, 2.0f, 1);
    // A white square in the upper right, well away from the cursor at the centre.
    Sprite* corner = ENGINE_NEW Sprite(Opaque, Vector3(), 2.0f, 2.0f, 1.0f, 1.0f);
    ASSERT_NE(nullptr, corner);
    Matrix44 transform;
    transform.m[12] = 7.0f;
    transform.m[13] = 5.0f;
    corner->SetTransform(transform);
    OverlayTask* overlay = ENGINE_NEW OverlayTask(corner, state->GetCamera());
    ASSERT_NE(nullptr, overlay);
    renderer->AddRenderTask(overlay, PickingManager::PickingTaskPriority + 1);
    Frame();
    EXPECT_EQ(1, Picked().objectId);
    const std::vector<int> pixel = PixelAt(7.0f, 5.0f);
    renderer->RemoveRenderTask(overlay);
    overlay->RemoveReference();
    delete corner;
    for (int channel = 0; channel < 3; ++channel)
        EXPECT_GT(pixel[channel], 240) << channel;
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(PickingGLTest, WithoutAPlayerNothingIsPicked)
{
    scene.Add(Blended, 0.0f, 0.0f, 0.5f, 2.0f, 1);
    Frame();
    EXPECT_EQ(1, Picked().objectId);
    world->DestroyObject(player);
    world->ProcessPendingDestruction();
    player = nullptr;
    Frame();
    EXPECT_TRUE(Picked().IsEmpty());
}

TEST_F(PickingGLTest, NearTheTopEdgeTheCursorPicksWhatIsThereNotItsMirror)
{
    // Two pixels below the top edge, in the middle: 7.12 units above the centre.
    const float top = (Height / 2.0f - 2.0f) * 0.04f;
    scene.Add(Blended, 0.0f, top, 0.5f, 0.6f, 1);
    scene.Add(Blended, 0.0f, -top, 0.5f, 0.6f, 2);
    MoveMouse(Width / 2, 2);
    Frame();
    EXPECT_EQ(1, Picked().objectId);
    PickingRenderTask* task = picking->GetPickingRenderTask();
    // The 2 x 2 region starts a pixel below and left of the cursor's pixel, which is
    // counted from the bottom.
    EXPECT_EQ(Width / 2 - 1, task->GetRegionX());
    EXPECT_NEAR(Height - 3, task->GetRegionY(), 1);

    MoveMouse(Width / 2, Height - 2);
    Frame();
    EXPECT_EQ(2, Picked().objectId);
    EXPECT_NEAR(1, task->GetRegionY(), 1);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(PickingGLTest, APlaceableIsPickedAsItsGridAndSlot)
{
    const GameObjectId id = world->GetNextId();
    world->SetNextId(id + 3);
    BlockGridObject* island = PlaceableTestScene::AddDirtShelf(world, id);
    ASSERT_NE(nullptr, island);
    // A chair of one cell with a white sprite of 2 x 2 units.
    PlaceableObject* chair = PlaceableTestScene::MakeChair(world, id + 1);
    ASSERT_NE(nullptr, chair);
    Sprite* seat = ENGINE_NEW Sprite(Opaque, Vector3(), 2.0f, 2.0f, 1.0f, 1.0f);
    ASSERT_NE(nullptr, seat);
    chair->GetSprites()->AddSprite(L"seat", seat);
    PlaceableTestScene::PlaceChair(chair, island);
    ASSERT_FALSE(HasFailure());

    // The cursor on the chair.
    const Vector3 at = chair->GetPosition();
    MoveMouse(PixelX(at.x), Height - PixelY(at.y));
    Frame();
    Frame();
    const PickingInfo picked = Picked();
    EXPECT_EQ(island->GetId(), picked.objectId);
    EXPECT_EQ(chair->GetBlockgridIndex(), picked.placeableIndex);
    EXPECT_NE(-1, picked.placeableIndex);
    EXPECT_EQ(chair, PickingManager::GetPickedObject(picked));
    EXPECT_EQ(island, PickingManager::GetPickedBlockGrid(picked));
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}
