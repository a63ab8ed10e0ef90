// The held weapons' pictures under the window's GL context, drawn as the main scene draws
// them: alpha-tested with depth writes, before the blended objects. Where a picture is
// transparent, a blended object behind it that is drawn afterwards shows through.

#include "../../Render/SpriteTestSupport.h"

#include "Render/RenderTarget/BackBufferRenderTarget.h"
#include "Render/RenderTestHooks.h"
#include "Render/SceneRenderTask.h"
#include "Render/Sprite.h"
#include "Render/SpriteCollection.h"
#include "Render/TransparentSortRenderQueue.h"

#include <memory>
#include <string>

namespace
{
// Every weapon file that draws a picture in the holder's hand.
const char* const WeaponFiles[] = {
    "DeadlyPoisonSteelCombatKnife", "DiamondDrill", "FragGrenade", "GrapplingGun", "MachineGun",
    "PumpActionShotgun", "TripleCloudstonePoisonThrowingKnife",
};
} // namespace

class WeaponArtGLTest : public SpriteManagersTest
{
protected:
    void SetUp() override
    {
        const std::string repoRoot = TestSupport::RepoRoot();
        SpriteManagersTest::SetUp();
        if (HasFatalFailure())
            return;
        const std::string copy = "mkdir -p ../Data/Objects/Items && cp -r '" + repoRoot +
                                 "/Data/Materials' ../Data/ && cp -r '" + repoRoot +
                                 "/Data/Objects/Items/Weapons' ../Data/Objects/Items/";
        ASSERT_EQ(std::system(copy.c_str()), 0);
        ClearErrorLog();
    }
};

TEST_F(WeaponArtGLTest, ABlendedObjectBehindAWeaponShowsThroughItsTransparentTexels)
{
    // A red backdrop behind the pictures (the camera sees depths 0 to 1), blended: its alpha
    // is below 1.
    Sprite backdrop(L"../Data/Materials/Sprite.lua", Vector3(), 60.0f, 60.0f, 1.0f, 1.0f);
    backdrop.SetColor(Vector4(1.0f, 0.0f, 0.0f, 0.99f));
    Matrix44 behind;
    behind.m[14] = 0.75f;
    backdrop.SetTransform(behind);

    for (const char* name : WeaponFiles)
    {
        SCOPED_TRACE(name);
        const std::string file = std::string("../Data/Objects/Items/Weapons/") + name + ".lua";
        ScriptSpace space;
        ScriptTableAccessor globals, sprites;
        ASSERT_TRUE(globals.InitFromFile(space, file.c_str()));
        ASSERT_TRUE(globals.GetTable("sprites", sprites));
        // The weapon's picture becomes a wholly transparent one: nothing of it may show.
        std::string picture;
        sprites.ForEachTableEntry(
            [&picture](ScriptTableAccessor& entry) {
                ScriptTableAccessor texture;
                if (entry.GetTable("texture", texture))
                    picture = texture.GetString("fileName", std::string(), true);
            },
            [] {});
        ASSERT_FALSE(picture.empty());
        WriteData(picture, RenderTestData::SolidTga(4, 4, 0, 0, 255, 0));

        std::unique_ptr<SpriteCollection> weapon(new SpriteCollection(sprites));
        ASSERT_EQ(1u, weapon->GetCount());
        // The picture over most of the window, in front of the backdrop.
        weapon->transform.SetDiagonal(48.0f, 48.0f, 1.0f, 1.0f);
        weapon->transform.m[14] = 0.25f;
        weapon->Update(0.0f);

        ListScene scene;
        scene.objects = {weapon.get(), &backdrop};
        BackBufferRenderTarget* target = ENGINE_NEW BackBufferRenderTarget(WindowSize, WindowSize);
        ASSERT_NE(nullptr, target);
        SceneRenderTask* task =
            ENGINE_NEW SceneRenderTask(target, SceneRenderTask::Clear_Color | SceneRenderTask::Clear_Depth, true,
                                       ENGINE_NEW TransparentSortRenderQueue(), camera.get(), &scene);
        ASSERT_NE(nullptr, task);
        task->SetClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        task->BuildQueue();
        task->Render();
        RenderGL::Test::ReadFromBackBuffer();
        task->RemoveReference();
        target->RemoveReference();

        // The picture's middle, on the weapon's offset along the arm.
        const int x = WindowSize / 2 + static_cast<int>(weapon->GetSpriteOffset(0).m[12] * 48.0f);
        EXPECT_TRUE(ColourNear(TestSupport::ReadPixel(x, WindowSize / 2), 252, 0, 0)) << "the backdrop";
    }
    EXPECT_EQ(std::vector<std::string>(), ErrorLogMessages()) << ReadErrorLog();
}
