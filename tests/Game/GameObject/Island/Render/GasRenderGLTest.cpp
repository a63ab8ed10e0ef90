// The gas texture on a GL context: holes lower the white texture under the minimum blend
// equation where the display amount is below full (a cell at 0.9999995 gets none), the
// pattern pass runs after them with the usual additive equation, the grid's kinds are
// reset after every drawing (also with nothing in view), a world without a current area
// draws nothing, and the game's own gas materials give tinted gas with clear holes (saved
// as a picture under the build's Testing folder).

#include "../../../../Render/RenderTestSupport.h"

#include "Game/GameObject/Island/GasGrid.h"
#include "Game/GameObject/Island/Render/GasRenderObject.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameView.h"
#include "Game/World/GameWorld.h"
#include "Render/Material/EffectParameters/ValueParameters.h"
#include "Render/Material/GraphicsMaterial.h"
#include "Render/OrthoCamera.h"
#include "Render/RenderTarget/TextureRenderTarget.h"
#include "Render/RenderTestHooks.h"
#include "Render/SceneRenderTask.h"
#include "Render/Texture/Texture.h"

#include <cmath>
#include <memory>

using namespace RenderTestData;

namespace
{
::testing::AssertionResult PixelNear(const std::vector<int>& actual, int r, int g, int b, int a, int tolerance = 3)
{
    const int expected[4] = {r, g, b, a};
    for (int i = 0; i < 4; ++i)
    {
        if (expected[i] >= 0 && std::abs(actual[i] - expected[i]) > tolerance)
            return ::testing::AssertionFailure() << "pixel (" << actual[0] << ", " << actual[1] << ", " << actual[2]
                                                 << ", " << actual[3] << "), expected (" << r << ", " << g << ", " << b
                                                 << ", " << a << ")";
    }
    return ::testing::AssertionSuccess();
}

// A pattern of one flat colour ("uColor"), blended by multiplying, as the game's is.
const char* const FlatPattern = R"(
effects =
{
    {
        objectType = "normal",
        vertexShader = "../Data/Materials/Shaders/Gas.vert",
        fragmentShader = "../Data/Materials/Test/Flat.frag",
        blendMode = BlendMode.BlendMultiply,
        positionAttrib = "aPosition",
        texCoordAttrib = "aTexCoord",
        parameters =
        {
            { objectType = "vec4", name = "uColor", const = false, value = { 1, 1, 1, 1 } },
        },
    },
}
)";
// The texture coordinate is read (and always passes the step) so that the quad's attributes
// stay in the program.
const char* const FlatFragment = "uniform vec4 uColor;\nvarying vec2 vTexCoord;\nvoid main()\n{\n"
                                 "    gl_FragColor = uColor * step(-1.0, vTexCoord.x);\n}\n";

// Texture pixels for a world point: the camera sees 64 x 48 units, 16 pixels a unit.
const float PixelsPerUnit = 16.0f;
int PixelX(float x)
{
    return static_cast<int>(std::lround(GasRenderObject::TextureWidth / 2 + x * PixelsPerUnit));
}
int PixelY(float y)
{
    return static_cast<int>(std::lround(GasRenderObject::TextureHeight / 2 + y * PixelsPerUnit));
}

class GasRenderGLTest : public RenderManagersTest
{
protected:
    void SetUp() override
    {
        // The repository is found from the working directory, which the set-up changes.
        const std::string data = TestSupport::RepoRoot() + "/Data/";
        buildDir = TestSupport::BuildDir();
        RenderManagersTest::SetUp();
        if (HasFatalFailure())
            return;
        // The world reads the game's object and area files.
        const std::string copy = "cp -r '" + data + "Objects' '" + data + "Areas' ../Data/";
        ASSERT_EQ(0, std::system(copy.c_str()));
        WriteData("../Data/Materials/Test/FlatPattern.lua", FlatPattern);
        WriteData("../Data/Materials/Test/Flat.frag", FlatFragment);
        camera.reset(ENGINE_NEW OrthoCamera(static_cast<float>(GasRenderObject::TextureWidth),
                                            static_cast<float>(GasRenderObject::TextureHeight)));
        camera->SetScale(Vector2(1.0f / PixelsPerUnit, 1.0f / PixelsPerUnit));
        GameView::SetCameraOverride(camera.get());
        world = ENGINE_NEW GameWorld();
        ASSERT_NE(nullptr, world);
        ActiveWorld::SetOverride(world);
        // 40 x 30 cells around the origin: cell (x, y) has its centre at (x - 19.5, y - 14.5).
        area = ENGINE_NEW WorldArea(L"Area");
        ASSERT_NE(nullptr, area);
        area->Resize(40, 30);
        area->CreateGasGrid(1.0f, GasType_Poison, 1.0f, 1.0f, 0.0f);
        gas = area->GetGas().GetGrid();
        ASSERT_NE(nullptr, gas);
        world->SetCurrentArea(area);
        for (int y = 0; y < gas->GetHeight(); ++y)
            for (int x = 0; x < gas->GetWidth(); ++x)
                gas->GetDisplay().Get(x, y) = GasDisplayCell{1.0f, true, 1.0f};
    }
    void TearDown() override
    {
        // The owner detaches the object before letting it go: the task's queue holds it.
        if (object)
        {
            object->DetachFromRenderer();
            object->RemoveReference();
            object = nullptr;
        }
        if (world)
            world->SetCurrentArea(nullptr);
        delete area;
        delete world;
        ActiveWorld::SetOverride(nullptr);
        GameView::SetCameraOverride(nullptr);
        camera.reset();
        if (MaterialManager::GetInstance())
            MaterialManager::GetInstance()->Shutdown();
        if (TextureManager::GetInstance())
            TextureManager::GetInstance()->Shutdown();
        for (const std::string& message : ErrorLogMessages())
            ADD_FAILURE() << message;
        RenderManagersTest::TearDown();
    }

    void Make(const wchar_t* patternFile)
    {
        object = ENGINE_NEW GasRenderObject(patternFile);
        ASSERT_NE(nullptr, object);
        ASSERT_NE(nullptr, object->GetTask());
        ASSERT_NE(nullptr, object->GetHoleMaterial());
        ASSERT_NE(nullptr, object->GetGasMaterial());
    }

    // Draws a frame and binds the gas texture's framebuffer for reading.
    void DrawAndBind()
    {
        renderer->Update(0.0f);
        TextureRenderTarget* target = static_cast<TextureRenderTarget*>(object->GetTask()->GetTarget());
        ASSERT_TRUE(target->IsValid());
        RenderGL::Test::BindFramebuffer(target->GetFramebuffer());
    }

    // The texture pixel at the middle of a cell's hole.
    std::vector<int> HolePixel(int x, int y)
    {
        const Vector3 centre = gas->GetCellCentre(IntVector2(x, y));
        return ReadPixel(PixelX(centre.x + GasRenderObject::HoleOffsetX), PixelY(centre.y + GasRenderObject::HoleOffsetY));
    }

    std::string buildDir;
    std::unique_ptr<OrthoCamera> camera;
    GameWorld* world = nullptr;
    WorldArea* area = nullptr;
    GasGrid* gas = nullptr;
    GasRenderObject* object = nullptr;
};

TEST_F(GasRenderGLTest, HolesUnderMinimumBlendThenThePatternPass)
{
    Make(L"../Data/Materials/Test/FlatPattern.lua");
    gas->GetDisplay().Get(20, 15).displayAmount = 0.2f;
    gas->GetDisplay().Get(30, 15).displayAmount = 0.99f;
    gas->GetDisplay().Get(10, 15).displayAmount = 0.9999995f;
    gas->GetCells().Get(5, 5).kind = GasBlocked;

    // A white pattern keeps what the holes left.
    DrawAndBind();
    EXPECT_EQ(2, object->GetHoleCount());
    EXPECT_TRUE(PixelNear(HolePixel(20, 15), 51, 51, 51, 51));
    EXPECT_TRUE(PixelNear(HolePixel(30, 15), 252, 252, 252, 252));
    EXPECT_TRUE(PixelNear(HolePixel(10, 15), 255, 255, 255, 255));
    // Away from the holes, and outside the lattice, the texture stays white.
    EXPECT_TRUE(PixelNear(ReadPixel(PixelX(0.0f), PixelY(-10.0f)), 255, 255, 255, 255));
    EXPECT_TRUE(PixelNear(ReadPixel(10, 10), 255, 255, 255, 255));
    // The hole is round: its corner is left alone.
    const Vector3 centre = gas->GetCellCentre(IntVector2(20, 15));
    const float corner = GasRenderObject::HoleSize * 0.5f - 0.1f;
    EXPECT_TRUE(PixelNear(ReadPixel(PixelX(centre.x - 2.0f + corner), PixelY(centre.y + 0.5f + corner)), 255, 255,
                          255, 255));
    RenderGL::Test::BindFramebuffer(0);
    EXPECT_EQ(GasOpen, gas->GetCells().Get(5, 5).kind);

    // A tinted pattern multiplies everything: the minimum equation is over by then.
    object->GetGasMaterial()->SetParameter<Vec4Parameter>("uColor", Vector4(0.5f, 0.25f, 1.0f, 0.5f), true);
    DrawAndBind();
    EXPECT_TRUE(PixelNear(ReadPixel(PixelX(0.0f), PixelY(-10.0f)), 128, 64, 255, 128));
    EXPECT_TRUE(PixelNear(HolePixel(20, 15), 26, 13, 51, 26));
    RenderGL::Test::BindFramebuffer(0);
}

TEST_F(GasRenderGLTest, KindsResetWithNothingInViewAndNoAreaDrawsNothing)
{
    Make(L"../Data/Materials/Test/FlatPattern.lua");
    gas->GetDisplay().Get(20, 15).displayAmount = 0.2f;
    Matrix44 away;
    away.m[12] = 500.0f;
    camera->SetTransform(away);
    gas->GetCells().Get(20, 15).kind = GasBlocked;
    gas->GetCells().Get(20, 15).locked = 1;
    DrawAndBind();
    RenderGL::Test::BindFramebuffer(0);
    EXPECT_EQ(0, object->GetHoleCount());
    EXPECT_EQ(GasOpen, gas->GetCells().Get(20, 15).kind);
    EXPECT_EQ(0, gas->GetCells().Get(20, 15).locked);

    // Between areas there is no gas grid: the texture is only cleared.
    camera->SetTransform(Matrix44());
    world->SetCurrentArea(nullptr);
    DrawAndBind();
    EXPECT_TRUE(PixelNear(HolePixel(20, 15), 255, 255, 255, 255));
    RenderGL::Test::BindFramebuffer(0);

    // Detached, the object no longer draws.
    object->DetachFromRenderer();
    EXPECT_EQ(nullptr, object->GetTask());
    EXPECT_TRUE(renderer->GetRenderTasks().empty());
}

TEST_F(GasRenderGLTest, TheGamesGasMaterialsTintTheGasAndClearTheHoles)
{
    Make(L"../Data/Materials/GasMaterial.lua");
    // A clear pocket in the middle of the view, thinning toward its edge.
    for (int y = 10; y < 20; ++y)
    {
        for (int x = 16; x < 28; ++x)
        {
            const float dx = (static_cast<float>(x) - 22.0f) / 6.0f;
            const float dy = (static_cast<float>(y) - 15.0f) / 5.0f;
            gas->GetDisplay().Get(x, y).displayAmount = std::fmin(1.0f, std::sqrt(dx * dx + dy * dy));
        }
    }
    object->SetTime(3.0f);
    DrawAndBind();
    const std::vector<int> gasPixel = ReadPixel(PixelX(0.0f), PixelY(-12.0f));
    const std::vector<int> holePixel = HolePixel(22, 15);
    EXPECT_TRUE(TestSupport::SaveFrame(GasRenderObject::TextureWidth, GasRenderObject::TextureHeight,
                                       buildDir + "/Testing/GasTexture.png", 50));
    RenderGL::Test::BindFramebuffer(0);
    // Gas: a green tint, half covering.
    EXPECT_GT(gasPixel[1], gasPixel[0]);
    EXPECT_GT(gasPixel[1], gasPixel[2]);
    EXPECT_GE(gasPixel[3], 80);
    EXPECT_LE(gasPixel[3], 160);
    // The middle of the pocket is clear.
    EXPECT_LE(holePixel[3], 10);
}
} // namespace
