// The physics debug overlay drawn for real (under a virtual display): a vertex-colour material
// written into the test's own data folder, the manager's render task, and pixel probes.

#include "../Render/RenderTestSupport.h"

#include "Box2D/Box2DController.h"
#include "Box2D/Box2DDebugDraw.h"
#include "Box2D/Box2DDebugRenderTask.h"
#include "Box2D/Box2DManager.h"
#include "Box2D/b2RasterShape.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/BasicRenderQueue.h"
#include "Render/OrthoCamera.h"
#include "Render/RenderTestHooks.h"

#include <box2d/box2d.h>

#include <cstdlib>
#include <memory>

namespace
{
// Renders the overlay and reads pixels back. The fixture writes a material, two shaders and the
// collision filters into the data folder, and only then starts the physics manager; Load turns
// script tables into controllers that are in the world at once. The test sets cells and flags,
// lets the task build its queue and render it through the camera, and probes the frame at world
// positions. Controllers have to be gone before the manager shuts down.
const char* const VertexColorMaterial = R"(
effects =
{
    {
        objectType = "normal",
        vertexShader = "../Data/Materials/Shaders/VertexColor.vert",
        fragmentShader = "../Data/Materials/Shaders/VertexColor.frag",
        blendMode = BlendMode.BlendAlpha,
        positionAttrib = "aPosition",
        colorAttrib = "aColor",
        parameters =
        {
            { objectType = "projViewMatrix", name = "uProjView", const = true },
        },
    },
}
)";

// The names uProjView, aPosition and aColor must match those in the material table above, which
// binds the matrix and the vertex attributes by name.
const char* const VertexColorVert = R"(uniform mat4 uProjView;
attribute vec4 aPosition;
attribute vec4 aColor;
varying vec4 vColor;

void main()
{
    vColor = aColor;
    gl_Position = uProjView * aPosition;
}
)";

const char* const VertexColorFrag = R"(varying vec4 vColor;

void main()
{
    gl_FragColor = vColor;
}
)";
} // namespace

class Box2DDebugDrawGLTest : public RenderManagersTest
{
protected:
    void SetUp() override
    {
        // Read before the base moves into the test's own game folder.
        const std::string filters =
            TestSupport::ReadFileBytes(TestSupport::RepoRoot() + "/Data/Physics/CollisionFilters.lua");
        ASSERT_FALSE(filters.empty());
        RenderManagersTest::SetUp();
        // A fatal failure in the base's SetUp only returns from that function, so it has to be
        // checked here or the setup would go on without a renderer.
        if (HasFatalFailure())
            return;
        WriteData("../Data/Materials/VertexColorMaterial.lua", VertexColorMaterial);
        WriteData("../Data/Materials/Shaders/VertexColor.vert", VertexColorVert);
        WriteData("../Data/Materials/Shaders/VertexColor.frag", VertexColorFrag);
        ASSERT_TRUE(Platform::CreateDirectoryRecursive(L"../Data/Physics"));
        WriteData("../Data/Physics/CollisionFilters.lua", filters);
        // The filter file must be on disk by now, because the manager loads it when it is
        // initialised.
        bringUp.Start(GameBringUp::Set().With(GameBringUp::Entry::Box2DManager));
        manager = Box2DManager::GetInstance();
        camera.SetScale(Vector2(0.25f, 0.25f)); // 16 x 16 world units around the origin
    }
    void TearDown() override
    {
        // The controllers' bodies live in the manager's world, so they are released before the
        // base tears the managers down.
        controllers.clear();
        RenderManagersTest::TearDown();
    }

    // The script space lives only for this call; the controller takes what it needs during Load.
    // The returned pointer is owned by the controllers vector and is valid until that is cleared.
    // The checks are EXPECT because a gtest ASSERT cannot be used in a function that returns a
    // value.
    Box2DController* Load(const std::string& table, float x, float y)
    {
        ScriptSpace space;
        EXPECT_EQ(space.RunString(("physics = " + table).c_str()), 0);
        ScriptTableAccessor globals;
        globals.InitFromGlobals(space);
        ScriptTableAccessor physics;
        EXPECT_TRUE(globals.GetTable("physics", physics));
        controllers.emplace_back(ENGINE_NEW Box2DController(nullptr, nullptr));
        controllers.back()->Load(physics, Vector2(x, y), 0.0f);
        controllers.back()->AddToWorld();
        return controllers.back().get();
    }

    // The pixel of a world point (one pixel is a quarter unit).
    static std::vector<int> WorldPixel(float x, float y)
    {
        // The origin is the middle of the 64 x 64 view, pixel 32. World (-4, 0) becomes -4 x 4 +
        // 32 = 16 and 32.
        return ReadPixel(static_cast<int>(x * 4.0f + 32.0f), static_cast<int>(y * 4.0f + 32.0f));
    }

    static void ExpectColour(const std::vector<int>& pixel, int r, int g, int b)
    {
        // The three levels of slack allow for rounding in the blend and the colour buffer.
        EXPECT_NEAR(pixel[0], r, 3);
        EXPECT_NEAR(pixel[1], g, 3);
        EXPECT_NEAR(pixel[2], b, 3);
    }

    Box2DManager* manager = nullptr;
    OrthoCamera camera{64.0f, 64.0f};
    std::vector<std::unique_ptr<Box2DController>> controllers;
};

TEST_F(Box2DDebugDrawGLTest, ShapesAndRasterCellsAreDrawnThroughTheCamera)
{
    Box2DDebugRenderTask* task = manager->GetDebugRenderTask();
    ASSERT_NE(task, nullptr);
    Load("{ objectType = \"b2_staticBody\", fixtures = { { shapeType = \"box\", halfExtentX = 2, halfExtentY = 2 } } }",
         -4.0f, 0.0f);
    // The grid is centred on (4, 1) and spans x 2 to 6 and y 0 to 2. Its two cells of size 2
    // therefore have their centres at (3, 1) and (5, 1), the points probed below.
    Box2DController* grid =
        Load("{ objectType = \"b2_staticBody\", fixtures = { { shapeType = \"raster\", cellSize = 2, halfExtentX = 2,"
             " halfExtentY = 1, numCellsX = 2, numCellsY = 1, localPosition = { 4, 1 } } } }",
             0.0f, 0.0f);
    b2RasterShape* raster = static_cast<b2RasterShape*>(grid->GetBody()->GetFixtureList()->GetShape());
    raster->SetCell(0, 0, RasterCellFurnitureOrLadder);
    raster->SetCell(1, 0, RasterCellBackground);

    manager->SetDebugDrawVisible(true);
    ASSERT_EQ(renderer->GetRenderTasks().size(), 1u);
    EXPECT_EQ(renderer->GetRenderTasks()[0].priority, Box2DManager::DebugDrawPriority);

    RenderGL::Test::Clear(0.0f, 0.0f, 0.0f, 1.0f);
    // Without a camera nothing is drawn.
    task->BuildQueue();
    task->Render();
    ExpectColour(WorldPixel(-4.0f, 0.0f), 0, 0, 0);

    // With shapes as the only pass, no other overlay blends over the probed points. For the static
    // body's colour (0.5, 0.9, 0.5) at half alpha over black this gives 0.5 x 0.5 x 255 = 64 and
    // 0.9 x 0.5 x 255 = 115; a full channel gives 127.
    task->GetDebugDraw()->SetFlags(b2Draw::e_shapeBit);
    task->SetCamera(&camera);
    task->BuildQueue();
    task->Render();
    ASSERT_NE(task->GetDebugDraw()->GetMaterial(), nullptr);
    EXPECT_EQ(renderer->GetCurrentCamera(), &camera);
    // Half-transparent over black: the static body's colour, the red furniture cell and
    // the blue background cell at half strength; empty space stays black.
    ExpectColour(WorldPixel(-4.0f, 0.0f), 64, 115, 64);
    ExpectColour(WorldPixel(3.0f, 1.0f), 127, 0, 0);
    ExpectColour(WorldPixel(5.0f, 1.0f), 0, 0, 127);
    ExpectColour(WorldPixel(0.0f, -5.0f), 0, 0, 0);
    EXPECT_TRUE(Renderer::CheckGLError(L"Debug overlay"));

    // Every pass at once, through the renderer's frame.
    task->GetDebugDraw()->SetFlags(31);
    // The renderer now runs the registered task itself, using the camera that was set on it above.
    renderer->Update(1.0f / 60.0f);
    EXPECT_TRUE(Renderer::CheckGLError(L"Debug overlay frame"));
    EXPECT_FALSE(task->GetQueue()->GetEntries().empty());

    manager->SetDebugDrawVisible(false);
    EXPECT_TRUE(renderer->GetRenderTasks().empty());
    task->SetCamera(nullptr);

    // Shutting the physics down takes the overlay out of the renderer's tasks.
    manager->SetDebugDrawVisible(true);
    // Same order as in TearDown: bodies first, then the world they are in. The overlay is
    // deliberately left visible, so that Shutdown is what has to remove the task.
    controllers.clear();
    manager->Shutdown();
    EXPECT_TRUE(renderer->GetRenderTasks().empty());
    EXPECT_FALSE(manager->IsDebugDrawVisible());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}
