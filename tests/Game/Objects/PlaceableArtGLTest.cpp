// The storage crate's pictures under the window's GL context, through the placeable
// material and its shader: the item's primary colour paints the planks and the secondary
// colour the frame, the destroyed tint darkens the picture, and the broken picture lacks
// its top-right corner. The ship's control panel, placed at depth 0 as a ship at depth 0
// places it, shows its console and the lever standing on it. The frames are saved as
// <build>/Testing/PlaceableCrate*.png and PlaceableControlPanel.png.

#include "../../Render/SpriteTestSupport.h"

#include "Render/BasicRenderQueue.h"
#include "Render/RenderTarget/BackBufferRenderTarget.h"
#include "Render/RenderTestHooks.h"
#include "Render/SceneRenderTask.h"
#include "Render/SpriteCollection.h"

#include <memory>
#include <string>

class PlaceableArtGLTest : public SpriteManagersTest
{
protected:
    void SetUp() override
    {
        const std::string repoRoot = TestSupport::RepoRoot();
        SpriteManagersTest::SetUp();
        if (HasFatalFailure())
            return;
        const std::string copy = "mkdir -p ../Data/Objects && cp -r '" + repoRoot + "/Data/Materials' ../Data/ && cp -r '" +
                                 repoRoot + "/Data/Objects/Placeable' ../Data/Objects/";
        ASSERT_EQ(std::system(copy.c_str()), 0);
        ClearErrorLog();
    }

    // One sprite set of the crate's file, 24 pixels a cell, the crate's two cells centred in
    // the window (window pixel = world + 32).
    std::unique_ptr<SpriteCollection> CrateSet(const char* key, const char* file = "StorageCrate.lua")
    {
        std::unique_ptr<SpriteCollection> set;
        ScriptSpace space;
        ScriptTableAccessor globals, table;
        EXPECT_TRUE(globals.InitFromFile(space, ("../Data/Objects/Placeable/" + std::string(file)).c_str()));
        if (!globals.GetTable(key, table))
            return set;
        set.reset(new SpriteCollection(table));
        set->transform.SetDiagonal(24.0f, 24.0f, 1.0f, 1.0f);
        // The pictures' offset (-2, 2) puts the crate's centre there.
        set->transform.m[12] = 48.0f;
        set->transform.m[13] = -48.0f;
        set->SetEffectColours("uPrimaryColor", Vector4(0.9f, 0.1f, 0.1f, 1.0f), "uSecondaryColor",
                              Vector4(0.1f, 0.2f, 0.9f, 1.0f));
        set->Update(0.0f);
        return set;
    }

    void Draw(SceneObject* object, const char* picture)
    {
        ListScene scene;
        scene.objects = {object};
        BackBufferRenderTarget* target = ENGINE_NEW BackBufferRenderTarget(WindowSize, WindowSize);
        SceneRenderTask* task =
            ENGINE_NEW SceneRenderTask(target, SceneRenderTask::Clear_Color | SceneRenderTask::Clear_Depth, true,
                                       ENGINE_NEW BasicRenderQueue(), camera.get(), &scene);
        task->SetClearColor(0.85f, 0.9f, 0.8f, 1.0f);
        task->BuildQueue();
        task->Render();
        RenderGL::Test::ReadFromBackBuffer();
        EXPECT_TRUE(Renderer::CheckGLError(L"Placeable art"));
        EXPECT_TRUE(TestSupport::SaveFrame(WindowSize, WindowSize, TestSupport::BuildDir() + "/Testing/" + picture, 256));
        task->RemoveReference();
        target->RemoveReference();
    }
};

TEST_F(PlaceableArtGLTest, TheCrateTakesItsItemsColoursTheDestroyedTintAndItsBrokenLook)
{
    std::unique_ptr<SpriteCollection> intact = CrateSet("sprites");
    ASSERT_NE(nullptr, intact);
    ASSERT_EQ(1u, intact->GetCount());
    Draw(intact.get(), "PlaceableCrate.png");
    // A plank low on the right, the frame's left band, the background outside.
    const std::vector<int> plank = TestSupport::ReadPixel(41, 17);
    const std::vector<int> frame = TestSupport::ReadPixel(11, 32);
    EXPECT_TRUE(plank[0] > 130 && plank[1] < 60 && plank[2] < 60) << plank[0] << " " << plank[1] << " " << plank[2];
    EXPECT_TRUE(frame[2] > 130 && frame[0] < 60) << frame[0] << " " << frame[1] << " " << frame[2];
    EXPECT_TRUE(ColourNear(TestSupport::ReadPixel(3, 3), 217, 230, 204)) << "background";

    // A destroyed placeable's tint.
    intact->SetColor(Vector4(0.196078f, 0.196078f, 0.196078f, 0.8f));
    Draw(intact.get(), "PlaceableCrateDestroyed.png");
    const std::vector<int> dark = TestSupport::ReadPixel(41, 17);
    EXPECT_LT(dark[0], plank[0] / 2) << dark[0];

    // The broken look: the same planks, darker, and the top-right corner knocked out.
    std::unique_ptr<SpriteCollection> broken = CrateSet("brokenSprites");
    ASSERT_NE(nullptr, broken);
    Draw(broken.get(), "PlaceableCrateBroken.png");
    const std::vector<int> brokenPlank = TestSupport::ReadPixel(41, 17);
    EXPECT_TRUE(brokenPlank[0] > 60 && brokenPlank[0] < plank[0] && brokenPlank[2] < 60) << brokenPlank[0];
    EXPECT_TRUE(ColourNear(TestSupport::ReadPixel(50, 50), 217, 230, 204)) << "missing corner";
    EXPECT_EQ(std::vector<std::string>(), ErrorLogMessages()) << ReadErrorLog();
}

// The game's camera sits at depth 0 with its near plane there, and a ship at depth 0 puts
// its panel at depth 0 too: a sprite of the panel nearer the camera than the panel itself
// falls in front of the near plane and is clipped away. The lever's knob stands over the
// console where the panel's picture is empty, so it shows only when the lever is drawn.
TEST_F(PlaceableArtGLTest, TheControlPanelAtDepthZeroShowsItsLever)
{
    // The panel's two cells centred in the window, as the crate's are.
    std::unique_ptr<SpriteCollection> panel = CrateSet("sprites", "Ships/ShipControlPanel.lua");
    ASSERT_NE(nullptr, panel);
    ASSERT_EQ(2u, panel->GetCount());
    ASSERT_EQ(0.0f, Matrix44::GetTranslation(panel->transform).z);
    Draw(panel.get(), "PlaceableControlPanel.png");
    // The pedestal, low in the middle, in the item's primary colour.
    const std::vector<int> pedestal = TestSupport::ReadPixel(32, 20);
    EXPECT_TRUE(pedestal[0] > 130 && pedestal[1] < 60 && pedestal[2] < 60)
        << pedestal[0] << " " << pedestal[1] << " " << pedestal[2];
    // The lever's knob, 0.6 left of and 0.49 above the panel's centre, in the primary colour.
    const std::vector<int> knob = TestSupport::ReadPixel(17, 43);
    EXPECT_TRUE(knob[0] > 130 && knob[1] < 60 && knob[2] < 60) << knob[0] << " " << knob[1] << " " << knob[2];
    // Just beside the knob the background shows through both pictures.
    EXPECT_TRUE(ColourNear(TestSupport::ReadPixel(11, 43), 217, 230, 204)) << "beside the knob";
    EXPECT_EQ(std::vector<std::string>(), ErrorLogMessages()) << ReadErrorLog();
}
