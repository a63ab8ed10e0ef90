// Sky, scenery and emitter objects on screen, in the world of the running main game state
// and through its camera (at the origin, 0.04 units a pixel): the sky's gradient behind
// everything, a tree where its origin puts it, embers rising from their emitter in the
// emitter material's own colour, and spawners bringing creatures in out of the camera's
// view. A frame is saved under the build's Testing folder for people to look at.

#include "FrameCapture.h"
#include "RunningGameFixture.h"
#include "GameObjectTestSupport.h"
#include "PlainCreature.h"
#include "TestSupport.h"

#include "Box2D/Box2DManager.h"
#include "Core/IO/GameFileSystem.h"
#include "Core/Math/Random.h"
#include "Core/Memory/MemoryManager.h"
#include "Engine/Window/Window.h"
#include "Engine/Window/WindowMessenger.h"
#include "Game/GameManager.h"
#include "Game/GameObject/Creatures/Creature.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/ParticleEmitterObject.h"
#include "Game/GameObject/SceneryObject.h"
#include "Game/GameObject/SkyObject.h"
#include "Game/World/GameView.h"
#include "Game/States/MainGameState.h"
#include "Game/World/GameWorld.h"
#include "Game/World/ObjectSpawnCondition.h"
#include "Game/World/ObjectSpawner.h"
#include "Lua/GlobalScriptConfig.h"
#include "Platform/PlatformWindow.h"
#include "Render/AnimatedUVEffect.h"
#include "Render/Material/MaterialManager.h"
#include "Render/Particles/ParticleEmitter.h"
#include "Render/Renderer/Renderer.h"
#include "Render/Texture/TextureManager.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
typedef TestObjectOf<PlainCreature> TestCreature;
typedef TestObjectOf<WorldArea> TestArea;

class SceneryObjectsGLTest : public RunningGameTest
{
protected:
    const wchar_t* WindowTitle() const override { return L"Scenery objects test"; }

    void SetUp() override
    {
        RunningGameTest::SetUp();
        if (HasFatalFailure())
            return;
        world = state->GetWorld();
    }

    template <typename T>
    T* Add(const wchar_t* file, const Vector3& position)
    {
        GameObject* object = world->CreateObject(file, &position, 0.0f);
        if (!object)
            return nullptr;
        if (!world->AddObject(object))
        {
            object->Uninitialize();
            delete object;
            return nullptr;
        }
        return dynamic_cast<T*>(object);
    }

    // Physics, the world, drawing, as the program's frame runs them.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            physics->Update(Dt);
            world->Update(Dt);
            renderer->Update(Dt);
        }
    }

    // The pixels of the world rectangle that satisfy the test.
    template <typename Test>
    static int CountPixels(float x0, float y0, float x1, float y1, Test test)
    {
        int count = 0;
        for (int y = PixelY(y0); y <= PixelY(y1); ++y)
            for (int x = PixelX(x0); x <= PixelX(x1); ++x)
                if (test(TestSupport::ReadPixel(x, y)))
                    ++count;
        return count;
    }

    GameWorld* world = nullptr;
};

bool IsSkyBlue(const std::vector<int>& p) { return p[2] > p[1] && p[1] > p[0] && p[2] > 150; }
bool IsLeaf(const std::vector<int>& p) { return p[1] > 100 && p[1] > p[0] + 40 && p[1] > p[2] + 40; }
bool IsBark(const std::vector<int>& p) { return p[0] > 80 && p[0] > p[1] + 20 && p[1] > p[2]; }
// The embers' base colour (1, 0.55, 0.1), blended over the sky at various strengths.
bool IsEmber(const std::vector<int>& p) { return p[0] > 200 && p[0] > p[2] + 60; }
} // namespace

TEST_F(SceneryObjectsGLTest, SkyTreeAndEmbersAreDrawn)
{
    SkyObject* sky = Add<SkyObject>(L"../Data/Objects/Sky.lua", Vector3(0.0f, 0.0f, 0.0f));
    ASSERT_NE(nullptr, sky) << ReadErrorLog();
    EXPECT_FLOAT_EQ(0.70f, sky->GetSkyColor1().x);
    EXPECT_FLOAT_EQ(0.67f, sky->GetSkyColor2().z);
    SceneryObject* tree = Add<SceneryObject>(L"../Data/Objects/Scenery/Tree.lua", Vector3(-4.0f, -3.0f, 0.0f));
    ASSERT_NE(nullptr, tree) << ReadErrorLog();
    ParticleEmitterObject* embers =
        Add<ParticleEmitterObject>(L"../Data/Objects/Emitters/Embers.lua", Vector3(3.0f, -3.0f, 0.0f));
    ASSERT_NE(nullptr, embers) << ReadErrorLog();
    ASSERT_NE(nullptr, embers->GetEmitter());

    Frames(60);
    TestSupport::SaveFrame(Width, Height, TestSupport::BuildDir() + "/Testing/SceneryObjects.png");

    // The sky fills the view, pale at the bottom and deep blue at the top.
    const std::vector<int> top = TestSupport::ReadPixel(Width / 2, Height - 3);
    const std::vector<int> bottom = TestSupport::ReadPixel(Width / 2 + 100, 3);
    EXPECT_TRUE(IsSkyBlue(top)) << top[0] << " " << top[1] << " " << top[2];
    EXPECT_TRUE(IsSkyBlue(bottom)) << bottom[0] << " " << bottom[1] << " " << bottom[2];
    EXPECT_LT(top[0] + top[1], bottom[0] + bottom[1]) << "darker towards the top";

    // The tree stands on its foot at (-4, -3): the trunk just above it, the crown higher.
    EXPECT_TRUE(IsBark(PixelAt(-4.0f, -2.6f)));
    EXPECT_TRUE(IsLeaf(PixelAt(-4.0f, -0.1f)));
    EXPECT_TRUE(IsSkyBlue(PixelAt(-5.5f, -2.6f))) << "cut out beside the trunk";
    EXPECT_TRUE(IsSkyBlue(PixelAt(-4.0f, -3.3f))) << "nothing below the foot";

    // The emitter's colours are forced to zero every update; the material shows its own.
    EXPECT_EQ(0.0f, embers->GetEmitter()->startColor.w);
    EXPECT_EQ(0.0f, embers->GetEmitter()->endColor.x);
    EXPECT_GT(embers->GetEmitter()->liveCount, 5);
    ASSERT_NE(nullptr, embers->GetEmitter()->GetMaterial());
    EXPECT_GT(CountPixels(2.0f, -3.0f, 4.0f, 1.0f, IsEmber), 10);
    EXPECT_EQ(0, CountPixels(-2.0f, -3.0f, 1.0f, 1.0f, IsEmber)) << "embers only above their emitter";
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(SceneryObjectsGLTest, SpawnersBringCreaturesInOutOfTheCamerasView)
{
    RegisterBlueprint(world->GetFactory().GetObjectTypes(), "TestCreature", &CreateBlueprint<GameObject, TestCreature>);
    RegisterBlueprint(world->GetFactory().GetObjectTypes(), "TestArea", &CreateBlueprint<GameObject, TestArea>);
    WriteRootFile("Data/Objects/Creatures/Bat.lua", "objectType = 'TestCreature'\nname = 'Bat'\nCharacterName = 'Bat'\nmaxHealth = 100\nmaxAirSupply = 1\nidleDangerLevel = 0\naggressiveDangerLevel = 0\n");
    WriteRootFile("Data/Objects/TestArea.lua", "objectType = 'TestArea'\nname = 'Area'\n");
    // An area around the camera.
    TestArea* area = Add<TestArea>(L"../Data/Objects/TestArea.lua", Vector3(0.0f, 0.0f, 0.0f));
    ASSERT_NE(nullptr, area);
    area->Resize(40, 70);
    area->UpdateBounds();
    // Only its box matters here: a grid without a cell body (which the resize logs) is left
    // out of the updates.
    area->SetUpdateGroup(2);
    ClearErrorLog();
    // Moved so that its box spans x -20..20 and y -50..20: every place on the top line
    // (y -0.5, x -1..1) is in view, the side lines (21 units beyond the sides) are not.
    const AABB first = area->GetWorldBounds();
    ASSERT_FLOAT_EQ(40.0f, first.max.x - first.min.x);
    const Vector3 wanted(0.0f, -15.0f, 0.0f);
    area->SetPosition(area->GetPosition() + wanted - first.GetCentre());
    area->UpdateBounds();
    world->SetCurrentArea(area);
    const AABB bounds = area->GetWorldBounds();
    ASSERT_NEAR(-15.0f, bounds.GetCentre().y, 1e-3f);

    RandomSeed(7);
    ObjectSpawner* spawner = ENGINE_NEW ObjectSpawner(L"../Data/Objects/Spawners/SkyBats.lua");
    ASSERT_NE(nullptr, spawner);
    spawner->Activate(world);
    spawner->RemoveReference();
    int attempts = 0;
    for (int second = 0; second < 300; ++second)
    {
        const float before = spawner->GetTimer();
        world->Update(1.0f);
        if (before - 1.0f <= 0.0f)
            ++attempts;
    }
    EXPECT_GT(attempts, 3);
    ASSERT_FALSE(world->GetCreatures().empty()) << ReadErrorLog();
    EXPECT_LE(spawner->GetLiveCount(), 3);
    for (WorldCreature* creature : world->GetCreatures())
    {
        const Vector3 p = creature->GetPosition();
        EXPECT_FALSE(GameView::IsSphereInView(p, std::sqrt(5.0f))) << p.x << ", " << p.y;
        const bool side = p.x < bounds.min.x || p.x > bounds.max.x;
        const bool top = std::fabs(p.y - (bounds.max.y - 20.5f)) < 1e-3f;
        EXPECT_TRUE(side || top) << p.x << ", " << p.y;
    }
    // The top edge lies in view: a condition that may only use it never spawns.
    ObjectSpawnCondition above(L"../Data/Objects/Spawners/Conditions/BatFromAbove.lua");
    const size_t before = world->GetCreatures().size();
    for (int i = 0; i < 20; ++i)
        EXPECT_FALSE(above.TrySpawn(world, nullptr));
    EXPECT_EQ(before, world->GetCreatures().size());
}

TEST_F(SceneryObjectsGLTest, SkyClonesKeepTheirFilesColoursAndAMissingColourIsReported)
{
    SkyObject* first = Add<SkyObject>(L"../Data/Objects/Sky.lua", Vector3(0.0f, 0.0f, 0.0f));
    SkyObject* second = Add<SkyObject>(L"../Data/Objects/Sky.lua", Vector3(5.0f, 5.0f, 0.0f));
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    EXPECT_NE(first->GetQuad(), second->GetQuad());
    EXPECT_NE(first->GetMaterial(), second->GetMaterial());
    EXPECT_FLOAT_EQ(0.84f, second->GetSkyColor1().y);
    EXPECT_FLOAT_EQ(0.35f, second->GetSkyColor2().y);
    // The sky does not move, whatever it is told.
    EXPECT_EQ(0.0f, second->GetPosition().x);
    EXPECT_FALSE(second->GetAABB().min.x > -1e30f) << "unbounded";

    WriteRootFile("Data/Objects/PaleSky.lua",
                  "objectType = 'SkyObject'\nname = 'PaleSky'\nskyColor2 = { 1, 1, 1, 1 }\n"
                  "skyTexture = '../Data/Materials/Textures/Sky.tga'\n");
    ClearErrorLog();
    SkyObject* pale = Add<SkyObject>(L"../Data/Objects/PaleSky.lua", Vector3(0.0f, 0.0f, 0.0f));
    ASSERT_NE(nullptr, pale);
    EXPECT_EQ(0.0f, pale->GetSkyColor1().x);
    EXPECT_EQ(0.0f, pale->GetSkyColor1().w);
    EXPECT_EQ(1.0f, pale->GetSkyColor2().w);
    EXPECT_EQ(1u, ErrorLogMessages().size()) << ReadErrorLog();
}
