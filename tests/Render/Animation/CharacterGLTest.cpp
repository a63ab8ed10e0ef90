// The sample character drawn under the window's GL context: every segment composed from
// its image and colour mask through the segment material, mid-run. Pixel probes check the
// colouring and placement; the frame is saved as <build>/Testing/CharacterRun.png for
// people to look at.

#include "../SpriteTestSupport.h"

#include "Render/Animation/Anim2DModel.h"
#include "Render/Animation/Anim2DModelSegment.h"
#include "Render/Animation/AnimationManager.h"
#include "Render/BasicRenderQueue.h"
#include "Render/Material/EffectParameters/TextureParameter.h"
#include "Render/Material/EffectParameters/ValueParameters.h"
#include "Render/OpenGL.h"
#include "Render/Quad.h"
#include "Render/RenderTarget/BackBufferRenderTarget.h"
#include "Render/SceneRenderTask.h"
#include "Render/Sprite.h"
#include "Render/Texture/Texture.h"

namespace
{
// Counts the pixels of the square whose colour passes the test.
template <typename Test>
int CountPixels(int x0, int y0, int x1, int y1, Test test)
{
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            count += test(TestSupport::ReadPixel(x, y)) ? 1 : 0;
    return count;
}
} // namespace

class CharacterGLTest : public SpriteManagersTest
{
protected:
    void SetUp() override
    {
        // Found from the working directory, so before the fixture moves into its folder.
        const std::string repoRoot = TestSupport::RepoRoot();
        // The segment material and its shaders come with the fixture's copy of the game's
        // materials.
        SpriteManagersTest::SetUp();
        std::string copy = "mkdir -p ../Data/Animations && cp -r '" + repoRoot +
                           "/Data/Animations/Character' ../Data/Animations/";
        ASSERT_EQ(std::system(copy.c_str()), 0);
        AnimationManager::Create();
        AnimationManager::GetInstance()->LoadAll();
    }

    void TearDown() override
    {
        if (AnimationManager::GetInstance())
        {
            AnimationManager::GetInstance()->ReleaseAll();
            AnimationManager::Destroy();
        }
        SpriteManagersTest::TearDown();
    }
};

TEST_F(CharacterGLTest, ColouredCharacterMidRun)
{
    const std::wstring folder = L"../Data/Animations/Character";
    Anim2DModel* model = ENGINE_NEW Anim2DModel(folder + L"/Character.lua", nullptr);
    ASSERT_NE(model, nullptr);
    for (const auto& segment : model->GetSegments())
    {
        model->SetSegment(segment.first, folder);
        model->SetSegmentTexture(segment.first, folder);
        ASSERT_NE(segment.second->GetSprite(), nullptr);
        ASSERT_FALSE(segment.second->GetTextures().empty());
        EXPECT_NE(segment.second->GetTextures()[0].color, nullptr);
    }
    // Red shirt and sleeves, blue trousers and soles.
    const Vector4 shirt(0.9f, 0.15f, 0.1f, 1.0f), trousers(0.15f, 0.3f, 0.95f, 1.0f);
    for (const wchar_t* name : {L"Torso", L"L_arm", L"R_arm"})
        model->SetSegmentColors(name, shirt, trousers);
    for (const wchar_t* name : {L"L_upper_leg", L"R_upper_leg", L"L_lower_boot", L"R_lower_boot"})
        model->SetSegmentColors(name, shirt, trousers);

    // 22 pixels a unit with the hip at the window's centre; a quarter of a second in.
    Matrix44 placement;
    placement.SetDiagonal(22.0f, 22.0f, 1.0f, 1.0f);
    model->SetTransform(placement);
    model->PlayAnimation(L"Run");
    model->UpdateTransform();
    model->Update(0.0f);
    for (int frame = 0; frame < 7; ++frame)
        model->Update(1.0f / 30.0f);

    // Every segment sprite carries the owner record for picking, and sits where the
    // segment's world matrix puts it.
    int owner = 0;
    model->SetRenderObjectData(&owner);
    for (const auto& segment : model->GetSegments())
    {
        Sprite* sprite = segment.second->GetSprite();
        EXPECT_EQ(&owner, sprite->GetQuad()->GetRenderObjectData());
        EXPECT_NEAR(segment.second->GetWorldTransform().m[12], sprite->GetPosition().x, 1e-4f);
        EXPECT_NEAR(segment.second->GetWorldTransform().m[14], sprite->GetPosition().z, 1e-4f);
    }

    ListScene scene;
    scene.objects = {model};
    BackBufferRenderTarget* target = ENGINE_NEW BackBufferRenderTarget(WindowSize, WindowSize);
    SceneRenderTask* task =
        ENGINE_NEW SceneRenderTask(target, SceneRenderTask::Clear_Color | SceneRenderTask::Clear_Depth, true,
                                   ENGINE_NEW BasicRenderQueue(), camera.get(), &scene);
    task->SetClearColor(0.85f, 0.9f, 0.8f, 1.0f);
    task->BuildQueue();
    task->Render();
    glReadBuffer(GL_BACK);
    EXPECT_TRUE(Renderer::CheckGLError(L"Character"));
    EXPECT_TRUE(TestSupport::SaveFrame(WindowSize, WindowSize, TestSupport::BuildDir() + "/Testing/CharacterRun.png", 600));

    // Window pixel = world + 32; the torso spans about 0 .. 18 pixels above the hip, the
    // legs 0 .. 21 below it.
    auto red = [](const std::vector<int>& p) { return p[0] > 120 && p[1] < 80 && p[2] < 80; };
    auto blue = [](const std::vector<int>& p) { return p[2] > 120 && p[0] < 80; };
    auto skin = [](const std::vector<int>& p) { return p[0] > 150 && p[1] > 110 && p[1] < 200 && p[2] < 170; };
    EXPECT_GT(CountPixels(26, 34, 40, 50, red), 40) << "shirt";
    EXPECT_GT(CountPixels(20, 14, 44, 32, blue), 20) << "trousers";
    EXPECT_GT(CountPixels(24, 50, 42, 62, skin), 20) << "head";
    EXPECT_EQ(0, CountPixels(0, 0, 10, 64, red)) << "nothing far left";
    EXPECT_TRUE(ColourNear(ReadPixel(2, 2), 217, 230, 204)) << "background";

    task->RemoveReference();
    target->RemoveReference();
    delete model;
}

TEST_F(CharacterGLTest, SegmentColoursReachTheSpriteAfterItsEffectsAreRebuilt)
{
    const std::wstring folder = L"../Data/Animations/Character";
    Anim2DModel* model = ENGINE_NEW Anim2DModel(folder + L"/Character.lua", nullptr);
    ASSERT_NE(model, nullptr);
    model->SetSegment(L"Torso", folder);
    model->SetSegmentTexture(L"Torso", folder);
    model->PlayAnimation(L"Run");
    Anim2DModelSegment* torso = model->GetSegment(L"Torso");
    ASSERT_NE(torso, nullptr);
    Sprite* sprite = torso->GetSprite();
    ASSERT_NE(sprite, nullptr);

    // The colours are written through the parameters found on the first update; rebuilding
    // the material's effects replaces those parameters, and the next update finds the new ones.
    const Vector4 colours[] = {Vector4(0.9f, 0.1f, 0.1f, 1.0f), Vector4(0.1f, 0.8f, 0.2f, 1.0f),
                               Vector4(0.2f, 0.3f, 0.9f, 1.0f)};
    for (size_t i = 0; i < 3; ++i)
    {
        if (i == 2)
            sprite->GetMaterial()->ReplaceShader(nullptr, nullptr);
        model->SetSegmentColors(L"Torso", colours[i], colours[i]);
        model->UpdateTransform();
        model->Update(1.0f / 30.0f);
        Vec4Parameter* primary = sprite->GetParameter<Vec4Parameter>("uPrimaryColor");
        ASSERT_NE(primary, nullptr);
        EXPECT_EQ(colours[i].x, primary->GetValue().x) << i;
        EXPECT_EQ(colours[i].y, primary->GetValue().y) << i;
        TextureParameter* image = sprite->GetMaterial()->GetEffects()[0]->GetParameter<TextureParameter>("uColorMap");
        ASSERT_NE(image, nullptr);
        bool shown = false;
        for (const Anim2DModelSegment::TexturePair& pair : torso->GetTextures())
            shown = shown || pair.color == image->GetTexture();
        EXPECT_TRUE(shown) << i;
    }
    delete model;
}
