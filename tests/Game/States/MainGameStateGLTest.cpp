// The main game state on screen with a scene of a floor and crates cloned from the
// crate's prototype (without a spawn point, so that the camera stays at the origin): the
// crates fall under their own gravity onto the floor, their sprites follow their bodies
// through the world camera, and a destroyed crate is gone at the end of its frame. The game's data is read from loose
// files, and once more from a pack built by the pack tool with no loose file beside it.

#include "FrameCapture.h"
#include "RunningGameFixture.h"
#include "TestSupport.h"

#include "Box2D/Box2DController.h"
#include "Box2D/Box2DManager.h"
#include "Core/IO/GameFileSystem.h"
#include "Core/Memory/MemoryManager.h"
#include "Engine/Window/Window.h"
#include "Engine/Window/WindowMessenger.h"
#include "Game/GameManager.h"
#include "Game/Input/GameInputDeviceManager.h"
#include "Game/GameObject/PhysicalObject.h"
#include "Game/GameObject/VisiblePhysicalObject.h"
#include "Game/World/GameView.h"
#include "Game/States/MainGameState.h"
#include "Game/World/GameWorld.h"
#include "Lua/GlobalScriptConfig.h"
#include "Platform/PlatformTestHooks.h"
#include "Platform/PlatformWindow.h"
#include "Render/AnimatedUVEffect.h"
#include "Render/Material/MaterialManager.h"
#include "Render/OrthoCamera.h"
#include "Render/Renderer/Renderer.h"
#include "Render/SceneRenderTask.h"
#include "Render/Sprite.h"
#include "Render/Texture/TextureManager.h"

#include <box2d/box2d.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
class MainGameStateGLTest : public RunningGameTest
{
protected:
    const wchar_t* WindowTitle() const override { return L"Main game state test"; }

    // Any shade of the crate's wood: red over green over blue, little blue.
    static bool IsWood(const std::vector<int>& p) { return p[0] > p[1] && p[1] > p[2] && p[2] < 110 && p[0] > 90; }
    // The background's clear colour (0.7, 1, 1).
    static bool IsSky(const std::vector<int>& p)
    {
        return std::abs(p[0] - 178) <= 3 && std::abs(p[1] - 255) <= 3 && std::abs(p[2] - 255) <= 3;
    }

    static constexpr const wchar_t* StartFloorFile = L"../Data/Objects/StartFloor.lua";
    static constexpr const wchar_t* CrateFile = L"../Data/Objects/Crate.lua";

    // The scene, into the (empty) world: a floor and a row of crates that fall onto it.
    void BuildCrateScene()
    {
        GameWorld* world = state->GetWorld();
        auto add = [world](GameObject* object) {
            if (object && !world->AddObject(object))
            {
                object->Uninitialize();
                delete object;
            }
        };
        const Vector3 floorPosition(0.0f, -8.0f, 0.0f);
        add(world->CreateObject(StartFloorFile, &floorPosition, 0.0f));
        for (int i = 0; i < 5; ++i)
        {
            const Vector3 position(-8.0f + 4.0f * static_cast<float>(i), 2.0f + 3.0f * static_cast<float>(i % 2), 0.0f);
            GameObject* crate = world->CreateObject(CrateFile, &position, 0.0f);
            if (PhysicalObject* physical = dynamic_cast<PhysicalObject*>(crate))
                physical->SetApplyGravity(true);
            add(crate);
        }
    }

    // The crate scene without a player's spawn point, then the state entered: nobody is
    // spawned, so the world camera stays centred on the origin.
    void EnterStartAreaWithoutPlayer()
    {
        BuildCrateScene();
        ASSERT_EQ(state->GetWorld()->FindAnyObjectByName(MainGameState::PlayerSpawnPointName), nullptr);
        state->Enter();
        ASSERT_EQ(state->GetPlayerCharacter(), nullptr);
    }

    std::vector<VisiblePhysicalObject*> Crates() const
    {
        std::vector<VisiblePhysicalObject*> crates;
        for (const auto& entry : state->GetWorld()->GetObjects())
        {
            VisiblePhysicalObject* object = dynamic_cast<VisiblePhysicalObject*>(entry.second);
            if (object && object->GetObjectFile() == CrateFile)
                crates.push_back(object);
        }
        return crates;
    }
};

class PackedMainGameStateGLTest : public MainGameStateGLTest
{
protected:
    bool Packed() const override { return true; }
};
} // namespace

TEST_F(MainGameStateGLTest, StartSceneCratesFallOntoTheFloorAndAreDrawnWhereTheyLie)
{
    GameWorld* world = state->GetWorld();
    ASSERT_NE(state->GetSceneTask(), nullptr);
    EXPECT_EQ(state->GetSceneTask()->GetScene(), &world->GetObjectScene());
    EnterStartAreaWithoutPlayer();

    // A floor from the start floor's file and five crates, each with its own body and
    // sprite.
    std::vector<VisiblePhysicalObject*> crates = Crates();
    ASSERT_EQ(crates.size(), 5u);
    EXPECT_EQ(world->GetObjects().size(), 6u);
    // The crate file ran once and its prototype is cached.
    EXPECT_EQ(world->GetFactory().GetPrototypes().count(CrateFile), 1u);
    GameObject* floor = world->FindAnyObjectByName(L"StartFloor");
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(floor->GetObjectFile(), StartFloorFile);
    for (size_t i = 0; i < crates.size(); ++i)
    {
        EXPECT_TRUE(crates[i]->GetApplyGravity());
        for (size_t j = 0; j < i; ++j)
        {
            EXPECT_NE(crates[i]->GetSprite(), crates[j]->GetSprite());
            EXPECT_NE(crates[i]->GetController(), crates[j]->GetController());
        }
    }

    // Drawn where they start: the second crate is at (-4, 5), the third at (0, 2).
    Frames(1);
    EXPECT_TRUE(IsWood(PixelAt(-4.0f, 5.0f)));
    EXPECT_TRUE(IsWood(PixelAt(0.3f, 2.3f)));
    EXPECT_TRUE(IsSky(PixelAt(0.0f, -5.5f))) << "the sky is drawn behind the objects";
    TestSupport::SaveFrame(Width, Height, TestSupport::BuildDir() + "/Testing/StartSceneFirstFrame.png");

    // Free fall at 70 units per second squared: after half a second (plus the frame the
    // first force waits for) the crate has dropped 0.5 * 70 * 0.25 units.
    const float startY = crates[1]->GetPosition().y;
    Frames(30);
    EXPECT_NEAR(startY - crates[1]->GetPosition().y, 0.5f * 70.0f * 0.25f, 0.5f);
    EXPECT_NEAR(crates[1]->GetVelocity().y, -35.0f, 0.6f);

    // Two seconds later every crate lies on the floor (top edge at y = -7).
    Frames(120);
    for (VisiblePhysicalObject* crate : crates)
    {
        EXPECT_NEAR(crate->GetPosition().y, -6.0f, 0.05f);
        EXPECT_NEAR(crate->GetSprite()->GetPosition().x, crate->GetPosition().x, 1e-4f);
        EXPECT_NEAR(crate->GetSprite()->GetPosition().y, crate->GetPosition().y, 1e-4f);
        EXPECT_TRUE(crate->IsInView());
    }
    EXPECT_TRUE(IsSky(PixelAt(-4.0f, 5.0f)));
    for (float x : {-4.0f, 0.0f, 4.0f})
        EXPECT_TRUE(IsWood(PixelAt(x + 0.3f, -5.7f))) << x;
    // Out of the camera's view (x beyond 9.6 and the crate's reach) it is not in view.
    EXPECT_FALSE(GameView::IsSphereInView(Vector3(40.0f, -6.0f, 0.0f), 2.0f));
    EXPECT_TRUE(GameView::IsSphereInView(Vector3(10.5f, -6.0f, 0.0f), 2.0f));
    crates[4]->SetPosition(Vector3(40.0f, -6.0f, 0.0f));
    EXPECT_FALSE(crates[4]->IsInView());
    TestSupport::SaveFrame(Width, Height, TestSupport::BuildDir() + "/Testing/StartSceneAtRest.png");
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(MainGameStateGLTest, DestroyedCrateIsDeletedAtTheEndOfItsFrame)
{
    GameWorld* world = state->GetWorld();
    EnterStartAreaWithoutPlayer();
    Frames(150);
    std::vector<VisiblePhysicalObject*> crates = Crates();
    ASSERT_EQ(crates.size(), 5u);
    VisiblePhysicalObject* middle = crates[2];
    ASSERT_NEAR(middle->GetPosition().x, 0.0f, 0.2f);
    const GameObjectId id = middle->GetId();
    const int32 bodies = physics->GetWorld()->GetBodyCount();
    const size_t objects = world->GetObjects().size();

    world->DestroyObject(middle);
    EXPECT_EQ(world->FindObjectById(id), nullptr) << "gone for lookups at once";
    EXPECT_EQ(world->GetObjects().size(), objects) << "still held until the frame ends";
    EXPECT_EQ(physics->GetWorld()->GetBodyCount(), bodies);
    Frames(1);
    EXPECT_EQ(world->GetObjects().size(), objects - 1);
    EXPECT_EQ(physics->GetWorld()->GetBodyCount(), bodies - 1);
    EXPECT_EQ(Crates().size(), 4u);
    EXPECT_TRUE(IsSky(PixelAt(0.3f, -5.7f))) << "nothing is drawn where it lay";
    EXPECT_TRUE(IsWood(PixelAt(4.3f, -5.7f)));

    // The cursor over the crate on the right, seen through the world camera.
    ASSERT_TRUE(Platform::Test::PushMouseMotion(window->GetHandle(), static_cast<int>(4.0f / 0.04f + Width / 2.0f),
                                                static_cast<int>(Height / 2.0f + 6.0f / 0.04f)));
    WindowMessenger::GetInstance()->Update(Dt);
    game->Update(Dt);
    const Vector3 cursor = game->GetInputDevices()->GetMouseWorldPosition(state->GetCamera());
    EXPECT_NEAR(cursor.x, 4.0f, 0.1f);
    EXPECT_NEAR(cursor.y, -6.0f, 0.1f);
    EXPECT_EQ(cursor.z, 0.0f);
    EXPECT_EQ(game->GetInputDevices()->GetMouseWorldPosition(nullptr).x, 0.0f);

    // Entering again with objects in the world builds nothing more.
    state->Exit();
    state->Enter();
    EXPECT_EQ(world->GetObjects().size(), objects - 1);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(PackedMainGameStateGLTest, StartSceneComesFromThePack)
{
    ASSERT_FALSE(Platform::FileExists(NarrowToWide(Root() + "/Data/Objects/Crate.lua")));
    EnterStartAreaWithoutPlayer();
    ASSERT_EQ(Crates().size(), 5u);
    Frames(150);
    for (VisiblePhysicalObject* crate : Crates())
        EXPECT_NEAR(crate->GetPosition().y, -6.0f, 0.05f);
    // The crate's texture and material came from the pack too.
    for (float x : {-4.0f, 0.0f, 4.0f})
        EXPECT_TRUE(IsWood(PixelAt(x + 0.3f, -5.7f))) << x;
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}
