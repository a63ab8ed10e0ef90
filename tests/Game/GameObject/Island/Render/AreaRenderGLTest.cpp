// An area drawn on a GL context through its render object: the painted stamp outside the
// holes (the baked foreground), the stamp's background inside a dug-out hole, island
// blocks only inside holes, dirt rims around them, built blocks and backgrounds drawn
// over everything; an object queued before the area in the main scene's queue still shows
// the island through its transparent texels; a still camera uploads nothing; a zero-size
// area draws nothing; the frame is saved as a picture under the build's Testing folder.

#include "../AreaGLTestSupport.h"

#include "Box2D/Box2DController.h"

#include "Core/Math/Frustum.h"
#include "Engine/Window/ResizeListener.h"
#include "Game/GameObject/Island/Render/AreaBakedLayer.h"
#include "Game/GameObject/Island/Render/AreaRenderObject.h"
#include "Game/GameObject/Island/Render/BlockGridSceneObject.h"
#include "Game/GameObject/Island/IslandStamp.h"
#include "Game/GameObject/Island/Render/RevealedGridHierarchy.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/GameObject/SkyObject.h"
#include "Game/Generation/Descriptors/AreaDescriptor.h"
#include "Game/World/GameView.h"
#include "Game/World/GameWorld.h"
#include "Platform/PlatformTestHooks.h"
#include "Render/BasicRenderQueue.h"
#include "Render/DrawCallCounter.h"
#include "Render/Material/GraphicsEffect.h"
#include "Render/Material/GraphicsMaterial.h"
#include "Render/MaterialVertexBatcher.h"
#include "Render/OrthoCamera.h"
#include "Render/RenderTarget/BackBufferRenderTarget.h"
#include "Render/RenderTestHooks.h"
#include "Render/SceneRenderTask.h"
#include "Render/Sprite.h"
#include "Render/Texture/Texture.h"
#include "Render/TransparentSortRenderQueue.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
const int Width = 320;
const int Height = 240;
const float PixelsPerUnit = 8.0f;

// Flat-coloured stamp pictures: green art, blue background.
std::string FlatMaterial(float r, float g, float b)
{
    return SpriteMaterial("../Data/Materials/Textures/White.tga", r, g, b, 0.5f);
}

// A white picture two texels wide: the left one transparent, the right one half covered.
std::string HalfCoveredPicture()
{
    std::string out = RenderTestData::TgaHeader(2, 2, 1, 32);
    const unsigned char texels[] = {255, 255, 255, 0, 255, 255, 255, 128};
    out.append(reinterpret_cast<const char*>(texels), sizeof(texels));
    return out;
}

const char* const StampObject = R"(objectType = "IslandStamp"
name = "TestStamp"
sprite = { material = "../Data/Materials/Test/StampArt.lua", width = 24, height = 20 }
backgroundSprite = { material = "../Data/Materials/Test/StampBack.lua", width = 24, height = 20 }
)";

::testing::AssertionResult Near(const std::vector<int>& actual, int r, int g, int b, int tolerance = 12)
{
    const int expected[3] = {r, g, b};
    for (int i = 0; i < 3; ++i)
        if (std::abs(actual[i] - expected[i]) > tolerance)
            return ::testing::AssertionFailure() << "pixel (" << actual[0] << ", " << actual[1] << ", " << actual[2]
                                                 << "), expected about (" << r << ", " << g << ", " << b << ")";
    return ::testing::AssertionSuccess();
}

// The main scene's pass: the area (after the sky when there is one, and after the objects
// that were in the world before it), into the back buffer.
class AreaScene : public SceneObject
{
public:
    void AddToRenderQueue(const Frustum& frustum, RenderQueue* queue) override
    {
        if (sky)
            sky->AddToRenderQueue(frustum, queue);
        for (SceneObject* object : before)
            object->AddToRenderQueue(frustum, queue);
        if (area)
            area->AddToRenderQueue(frustum, queue);
    }
    SceneObject* sky = nullptr;
    std::vector<SceneObject*> before;
    WorldArea* area = nullptr;
};

class AreaRenderGLTest : public AreaWorldGLTest
{
protected:
    void SetUp() override
    {
        const std::string data = TestSupport::RepoRoot() + "/Data/";
        SetUpManagers(true, Width, Height);
        if (HasFatalFailure())
            return;
        const std::string copy = "cp -r '" + data + "Objects' '" + data + "Areas' ../Data/";
        ASSERT_EQ(0, std::system(copy.c_str()));
        WriteData("../Data/Materials/Test/StampArt.lua", FlatMaterial(0.0f, 0.8f, 0.0f));
        WriteData("../Data/Materials/Test/StampBack.lua", FlatMaterial(0.0f, 0.0f, 0.8f));
        WriteData("../Data/Objects/IslandStamps/TestStamp.lua", StampObject);

        camera.reset(ENGINE_NEW OrthoCamera(static_cast<float>(Width), static_cast<float>(Height)));
        camera->SetScale(Vector2(1.0f / PixelsPerUnit, 1.0f / PixelsPerUnit));
        GameView::SetCameraOverride(camera.get());
        // The area's body lives in a physics world.
        StartAreaWorld();
        if (HasFatalFailure())
            return;
        ClearErrorLog();
    }
    void TearDown() override
    {
        if (task)
        {
            if (renderer)
                renderer->RemoveRenderTask(task);
            task->RemoveReference();
        }
        EndAreaWorld();
        GameView::SetCameraOverride(nullptr);
        camera.reset();
        RenderManagersTest::TearDown();
    }

    // A w x h area of empty sky at origin, its stamp centred on the area when withStamp is
    // set.
    void MakeArea(int width, int height, bool withStamp, const Vector3& origin = Vector3(0.0f, 0.0f, 0.0f))
    {
        area = world->CreateObjectOfType<WorldArea>(WorldArea::ObjectFile, &origin, 0.0f);
        ASSERT_NE(nullptr, area);
        AreaDescriptor descriptor;
        descriptor.m_cellsPerTile = 1;
        descriptor.m_worldMaxTilesX = width;
        descriptor.m_worldMaxTilesY = height;
        area->InitFromDescriptor(descriptor);
        if (withStamp)
        {
            const Vector3 centre = Centre();
            IslandStamp* stamp = world->CreateObjectOfType<IslandStamp>(L"../Data/Objects/IslandStamps/TestStamp.lua",
                                                                        &centre, 0.0f);
            ASSERT_NE(nullptr, stamp);
            area->AddIslandStamp(stamp);
        }
        scene.area = area;
    }
    Vector3 Centre() const
    {
        const Vector3 low = area->GetWorldBounds().min;
        const Vector3 high = area->GetWorldBounds().max;
        return Vector3((low.x + high.x) * 0.5f, (low.y + high.y) * 0.5f, 0.0f);
    }
    // An island cell over the natural island background (13), or over none (1).
    static BlockInstance Island(uint8_t foreground, bool revealed, uint8_t background = 13)
    {
        BlockInstance cell(background, foreground);
        cell.SetIsland(true);
        cell.SetRevealed(revealed);
        return cell;
    }
    void Fill(int x0, int y0, int x1, int y1, BlockInstance cell)
    {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                area->WriteCellDirectly(IntVector2(x, y), cell);
    }
    // Runs the renderer's tasks (the baked layer first) and then the main pass, without
    // presenting, so the back buffer can be read.
    void DrawFrame()
    {
        if (!task)
        {
            BackBufferRenderTarget* target = ENGINE_NEW BackBufferRenderTarget(Width, Height);
            RenderQueue* queue = sortedQueue ? static_cast<RenderQueue*>(ENGINE_NEW TransparentSortRenderQueue())
                                             : ENGINE_NEW BasicRenderQueue();
            task = ENGINE_NEW SceneRenderTask(target, SceneRenderTask::Clear_Color | SceneRenderTask::Clear_Depth |
                                                          SceneRenderTask::Clear_Stencil,
                                              true, queue, camera.get(), &scene);
            target->RemoveReference();
            task->SetClearColor(0.0f, 0.0f, 0.2f, 1.0f);
        }
        for (const Renderer::RenderTaskEntry& entry : renderer->GetRenderTasks())
        {
            entry.task->BuildQueue();
            entry.task->Render();
        }
        task->BuildQueue();
        task->Render();
        RenderGL::Test::ReadFromBackBuffer();
    }
    // The pixel under a world point.
    std::vector<int> At(const Vector3& point) const
    {
        const Vector3 eye = camera->GetPosition();
        const int x = static_cast<int>(std::lround(Width / 2 + (point.x - eye.x) * PixelsPerUnit));
        const int y = static_cast<int>(std::lround(Height / 2 + (point.y - eye.y) * PixelsPerUnit));
        return TestSupport::ReadPixel(x, y);
    }
    void LookAt(const Vector3& point)
    {
        Matrix44 transform;
        transform.m[12] = point.x;
        transform.m[13] = point.y;
        camera->SetTransform(transform);
    }

    std::unique_ptr<OrthoCamera> camera;
    AreaScene scene;
    SceneRenderTask* task = nullptr;
    // The main scene's queue (drawn first, opaque in order, blended sorted) in place of one
    // that draws in the order of adding.
    bool sortedQueue = false;
};

// The same picture wherever the area lies: its blocks are drawn relative to it.
class AreaRenderAtGLTest : public AreaRenderGLTest, public ::testing::WithParamInterface<Vector3>
{
};

INSTANTIATE_TEST_SUITE_P(Origins, AreaRenderAtGLTest,
                         ::testing::Values(Vector3(0.0f, 0.0f, 0.0f), Vector3(37.0f, -11.0f, 0.0f)),
                         [](const ::testing::TestParamInfo<Vector3>& info) {
                             return std::string(info.param.x == 0.0f ? "AtTheOrigin" : "AwayFromTheOrigin");
                         });

TEST_P(AreaRenderAtGLTest, HolesCutThePaintedIslandAndShowItsBlocksWithRimsAround)
{
    MakeArea(40, 30, true, GetParam());
    ASSERT_FALSE(HasFatalFailure());
    // The stamp covers cells 8..31 x 5..24: rock everywhere under it, hidden.
    Fill(8, 5, 32, 25, Island(IslandRock1Type, false));
    // A dug-out cave of empty cells without a background (two full 4 x 4 regions wide, two
    // high), one row of it with the island background, and beside it a fully revealed
    // region of rock.
    Fill(12, 8, 20, 16, Island(ForegroundEmptyType, true, BackgroundEmptyType));
    Fill(12, 15, 20, 16, Island(ForegroundEmptyType, true));
    Fill(20, 8, 24, 12, Island(IslandRock1Type, true));
    // A built plate and an iron background off the stamp.
    area->WriteCellDirectly(IntVector2(3, 3), BlockInstance(1, SteelPlateType));
    area->WriteCellDirectly(IntVector2(3, 27), BlockInstance(BackgroundIronBlockType, ForegroundEmptyType));
    area->RebuildDerivedState();
    AreaRenderObject* object = area->GetAreaRenderObject();
    ASSERT_NE(nullptr, object);
    LookAt(Centre());
    DrawFrame();
    if (GetParam().x == 0.0f)
        EXPECT_TRUE(TestSupport::SaveFrame(Width, Height, TestSupport::BuildDir() + "/Testing/AreaRender.png", 200));
    else
        EXPECT_FLOAT_EQ(GetParam().x - 20.0f, area->GetWorldBounds().min.x) << "the area lies away from the origin";

    const Vector3 shift(-2.5f, 0.5f, 0.0f);
    auto cell = [&](float x, float y) { return area->GetCellCentre(IntVector2(0, 0)) + Vector3(x, y, 0.0f); };
    EXPECT_TRUE(Near(At(cell(1.0f, 15.0f)), 0, 0, 51)) << "off the stamp: the clear colour";
    EXPECT_TRUE(Near(At(cell(28.0f, 20.0f)), 0, 204, 0)) << "the painted art on undug ground";
    EXPECT_TRUE(Near(At(cell(16.0f, 12.0f) + shift), 0, 0, 204)) << "inside the cave: the stamp's background";
    const std::vector<int> wall = At(cell(16.0f, 15.0f) + Vector3(-4.0f, 1.0f, 0.0f));
    EXPECT_FALSE(Near(wall, 0, 0, 204, 40)) << "a dug cell with the island background shows that background";
    const std::vector<int> rock = At(cell(22.0f, 10.0f) + shift);
    EXPECT_FALSE(Near(rock, 0, 204, 0, 40)) << "revealed rock is drawn as blocks, not as the art";
    EXPECT_FALSE(Near(rock, 0, 0, 204, 40)) << "revealed rock is drawn as blocks, not as the background";
    EXPECT_TRUE(std::abs(rock[0] - rock[1]) < 20 && std::abs(rock[1] - rock[2]) < 30 && rock[0] > 40)
        << "grey rock: " << rock[0] << ", " << rock[1] << ", " << rock[2];
    // Hidden rock next to the cave has quads too, but the stencil keeps them off the art.
    EXPECT_TRUE(Near(At(cell(28.0f, 13.0f) + shift), 0, 204, 0)) << "rock near the cave stays painted";
    // Below the cave's lower edge, outside the hole marks: dirt over the art.
    const std::vector<int> rim = At(cell(15.0f, 8.0f) + shift + Vector3(0.0f, -3.6f, 0.0f));
    EXPECT_GT(rim[0], 30) << "a rim mixes dirt into the art: " << rim[0] << ", " << rim[1] << ", " << rim[2];
    EXPECT_LT(rim[1], 190);
    const std::vector<int> plate = At(cell(3.0f, 3.0f) + Vector3(-2.65f, 0.55f, 0.0f));
    EXPECT_GT(plate[0], 60) << "the built plate";
    EXPECT_FALSE(Near(plate, 0, 0, 51, 20));
    const std::vector<int> iron = At(cell(3.0f, 27.0f) + Vector3(-4.0f, 1.0f, 0.0f));
    EXPECT_FALSE(Near(iron, 0, 0, 51, 20)) << "the iron background";

    // The camera moves: the baked picture is drawn with this frame's camera, so it stays on
    // the stamp (a picture a frame behind would leave the stamp's edge bare).
    LookAt(Centre() + Vector3(3.0f, 2.0f, 0.0f));
    DrawFrame();
    EXPECT_TRUE(Near(At(cell(31.1f, 20.0f)), 0, 204, 0)) << "the art reaches the stamp's right edge";
    EXPECT_TRUE(Near(At(cell(31.9f, 20.0f)), 0, 0, 51)) << "and ends there";
    EXPECT_TRUE(Near(At(cell(16.0f, 12.0f) + shift), 0, 0, 204)) << "the cave moved with the view";
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// The sky is drawn first in the same pass as the area; the stamp art lies at the far edge
// of the view's depth range and must still show in front of it.
TEST_F(AreaRenderGLTest, TheSkyDrawnBeforeTheAreaStaysBehindItsArt)
{
    MakeArea(40, 30, true);
    ASSERT_FALSE(HasFatalFailure());
    Fill(8, 5, 32, 25, Island(IslandRock1Type, false));
    area->RebuildDerivedState();
    const Vector3 origin(0.0f, 0.0f, 0.0f);
    SkyObject* sky = world->CreateObjectOfType<SkyObject>(L"../Data/Objects/Sky.lua", &origin, 0.0f);
    ASSERT_NE(nullptr, sky);
    scene.sky = sky;
    LookAt(Centre());
    DrawFrame();
    auto cell = [&](float x, float y) { return area->GetCellCentre(IntVector2(0, 0)) + Vector3(x, y, 0.0f); };
    EXPECT_TRUE(Near(At(cell(28.0f, 20.0f)), 0, 204, 0)) << "the painted art in front of the sky";
    const std::vector<int> offStamp = At(cell(1.0f, 15.0f));
    EXPECT_FALSE(Near(offStamp, 0, 0, 51, 20)) << "the sky shows off the stamp";
    EXPECT_GT(offStamp[2], 100) << "a blue sky: " << offStamp[0] << ", " << offStamp[1] << ", " << offStamp[2];
    scene.sky = nullptr;
    sky->Uninitialize();
    delete sky;
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// After an area transition the travellers are older in the world than the new area, so
// they come first in the scene. An alpha-tested picture among them (a held weapon) must
// still show the island through where it is transparent, and blend its soft edge with
// the island rather than with the clear colour.
TEST_F(AreaRenderGLTest, AnObjectQueuedBeforeTheAreaShowsTheIslandThroughItsTransparentTexels)
{
    WriteData("../Data/Materials/Test/HalfCovered.tga", HalfCoveredPicture());
    WriteData("../Data/Materials/Test/Picture.lua", SpriteMaterial("../Data/Materials/Test/HalfCovered.tga", 1.0f, 1.0f,
                                                                   1.0f, 0.0f));
    MakeArea(40, 30, true);
    ASSERT_FALSE(HasFatalFailure());
    Fill(8, 5, 32, 25, Island(IslandRock1Type, false));
    area->RebuildDerivedState();
    Sprite picture(L"../Data/Materials/Test/Picture.lua", Vector3(0.0f, 0.0f, 0.0f), 8.0f, 4.0f, 1.0f, 1.0f);
    Matrix44 at;
    const Vector3 centre = Centre();
    at.m[12] = centre.x;
    at.m[13] = centre.y;
    picture.SetTransform(at);
    scene.before.push_back(&picture);
    sortedQueue = true;
    LookAt(centre);
    DrawFrame();
    scene.before.clear();
    EXPECT_TRUE(TestSupport::SaveFrame(Width, Height, TestSupport::BuildDir() + "/Testing/AreaRenderBehind.png", 200));

    EXPECT_TRUE(Near(At(centre + Vector3(-2.0f, 0.0f, 0.0f)), 0, 204, 0)) << "the art behind the transparent texel";
    EXPECT_TRUE(Near(At(centre + Vector3(2.0f, 0.0f, 0.0f)), 128, 229, 128)) << "half white over the art";
    EXPECT_TRUE(Near(At(centre + Vector3(6.0f, 0.0f, 0.0f)), 0, 204, 0)) << "the art beside the picture";
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(AreaRenderGLTest, AStillCameraUploadsNothingAndEachBatchIsOneDrawCall)
{
    MakeArea(40, 30, true);
    ASSERT_FALSE(HasFatalFailure());
    Fill(8, 5, 32, 25, Island(IslandRock1Type, false));
    Fill(12, 8, 20, 16, Island(IslandRock1Type, true));
    Fill(14, 10, 18, 14, Island(IslandRock2Type, true));
    area->WriteCellDirectly(IntVector2(3, 3), BlockInstance(1, SteelPlateType));
    area->WriteCellDirectly(IntVector2(4, 3), BlockInstance(1, WoodType));
    area->RebuildDerivedState();
    AreaRenderObject* object = area->GetAreaRenderObject();
    ASSERT_NE(nullptr, object);
    LookAt(Centre());
    DrawFrame();

    // Still: nothing is rebuilt or uploaded.
    auto uploads = [&]() {
        return object->GetIslandForeground()->GetLastUploadBytes() + object->GetBuiltForeground()->GetLastUploadBytes() +
               object->GetBackground()->GetLastUploadBytes() + object->GetCraterStencil()->GetLastUploadBytes() +
               object->GetCraterRim()->GetLastUploadBytes();
    };
    EXPECT_GT(uploads(), 0u);
    for (auto* scene : {object->GetIslandForeground(), object->GetBuiltForeground(), object->GetBackground()})
        scene->ClearUploadCounter();
    object->GetCraterStencil()->ClearUploadCounter();
    object->GetCraterRim()->ClearUploadCounter();
    const int solid = object->GetSolidRegions()->GetNumToRender();
    EXPECT_EQ(24, solid) << "four full 4 x 4 regions (the 8 x 8 cave straddles two 8 x 8 regions)";
    DrawCallCounter::Reset();
    DrawFrame();
    EXPECT_EQ(0u, uploads());
    EXPECT_EQ(solid, object->GetSolidRegions()->GetNumToRender()) << "the solid quads stay while nothing changed";
    // Draw calls: one per non-empty batch (rock 1, rock 2, plate, wood, stencil, rim, solid),
    // the stamp background batch, the screen sprite, and the stamp art in the baked pass.
    EXPECT_EQ(10u, DrawCallCounter::Get());

    // Digging a cell in view rebuilds the batches.
    area->SetBlockInstance(IntVector2(13, 9), Island(ForegroundEmptyType, true));
    DrawFrame();
    EXPECT_GT(object->GetIslandForeground()->GetLastUploadBytes(), 0u);

    // Marking a cell changes the picture of the scene that draws it, and of no other.
    for (auto* scene : {object->GetIslandForeground(), object->GetBuiltForeground(), object->GetBackground()})
        scene->ClearUploadCounter();
    object->GetCraterStencil()->ClearUploadCounter();
    object->GetCraterRim()->ClearUploadCounter();
    BlockInstance marked = area->GetBlockInstance(IntVector2(15, 11));
    marked.SetMarked(true);
    area->SetBlockInstance(IntVector2(15, 11), marked, true);
    DrawFrame();
    EXPECT_GT(object->GetIslandForeground()->GetLastUploadBytes(), 0u);
    EXPECT_EQ(object->GetIslandForeground()->GetLastUploadBytes(), uploads());

    // A view away from every full region leaves no solid quads behind (and a view off the
    // area keeps everything as it was).
    LookAt(Centre() + Vector3(-100.0f, 0.0f, 0.0f));
    DrawFrame();
    EXPECT_EQ(solid, object->GetSolidRegions()->GetNumToRender());
    // A close view of the corner, rebuilt because a cell the island foreground draws
    // changed in it: the holes are drawn again for that view alone.
    camera->SetScale(Vector2(1.0f / 32.0f, 1.0f / 32.0f));
    LookAt(area->GetCellCentre(IntVector2(36, 2)));
    area->SetBlockInstance(IntVector2(36, 2), Island(IslandRock1Type, true));
    DrawFrame();
    EXPECT_EQ(0, object->GetSolidRegions()->GetNumToRender());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(AreaRenderGLTest, FullRegionsBecomeOneSolidQuadWithMarksWhereTheGroundBeyondIsNotFull)
{
    MakeArea(16, 16, false);
    ASSERT_FALSE(HasFatalFailure());
    RevealedGridHierarchy& hierarchy = area->GetRevealHierarchy();
    BlockGridSceneObject<PosTexVertex> stencil(Vector2(9.0f, 9.0f), area, CraterStencilBatch, 0.0f);
    stencil.AddBlockTypeBatch(1, 0.0f, 2, L"..\\Data\\Materials\\DepthBlockCircularHoleStencilMaterial.lua");
    BlockGridSceneObject<PosTexVertex> rim(Vector2(9.0f, 9.0f), area, CraterRimBatch, 0.8f);
    rim.AddBlockTypeBatch(1, 0.0f, 2, L"..\\Data\\Materials\\DirtHoleMaterial.lua");
    MaterialVertexBatcher<PosVertex> solid(L"../Data/Materials/SolidColorMaterial.lua", 4000);
    auto reveal = [&](int x0, int y0, int x1, int y1) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                area->SetBlockInstance(IntVector2(x, y), Island(ForegroundEmptyType, true));
    };
    // The cells of the marks of one drawing, as stencil and rim both have them.
    auto draw = [&]() {
        stencil.ResetBatches();
        rim.ResetBatches();
        hierarchy.DrawHolesInRange(IntVector2(0, 0), IntVector2(16, 16), &solid, &stencil, &rim);
        std::vector<std::pair<int, int>> cells;
        for (const BlockQuad& quad : stencil.FindBatch(1)->quads)
        {
            IntVector2 at;
            // Back from the quad's centre to the cell centre, and from there to the cells'
            // bodies, where world positions find their cells.
            area->GetCellCoords(quad.position - Vector3(-2.5f, 0.5f, 0.0f) + area->GetCollisionOffset(), at);
            cells.emplace_back(at.x, at.y);
        }
        EXPECT_EQ(stencil.FindBatch(1)->quads.size(), rim.FindBatch(1)->quads.size());
        std::sort(cells.begin(), cells.end());
        return cells;
    };
    using Cells = std::vector<std::pair<int, int>>;

    // 15 of 16 cells: the region is drawn cell by cell on the checkerboard.
    reveal(4, 4, 8, 7);
    reveal(4, 7, 7, 8);
    EXPECT_EQ(7u, draw().size());
    EXPECT_EQ(0, solid.GetNumToRender());

    // The last cell: one solid quad and marks on the border cells at multiples of 3.
    reveal(7, 7, 8, 8);
    EXPECT_EQ((Cells{{4, 6}, {6, 4}, {6, 7}, {7, 6}}), draw());
    EXPECT_EQ(6, solid.GetNumToRender());

    // A full neighbour on the right: no marks on the shared edge.
    reveal(8, 4, 12, 8);
    EXPECT_EQ((Cells{{4, 6}, {6, 4}, {6, 7}, {9, 4}, {9, 7}, {11, 6}}), draw());
    EXPECT_EQ(12, solid.GetNumToRender());

    // At the grid's corner the lower and left borders are always marked.
    reveal(0, 0, 4, 4);
    const Cells corner = draw();
    for (const std::pair<int, int>& mark : Cells{{0, 0}, {3, 0}, {0, 3}})
        EXPECT_NE(corner.end(), std::find(corner.begin(), corner.end(), mark)) << mark.first << ", " << mark.second;
    EXPECT_EQ(18, solid.GetNumToRender());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(AreaRenderGLTest, TheBakedLayerFollowsTheWindowAndAZeroSizeAreaHasNone)
{
    MakeArea(40, 30, false);
    ASSERT_FALSE(HasFatalFailure());
    area->RebuildDerivedState();
    // Every block type in use has a batch whose material takes the vertex colour (island
    // types also the baked depth: a missing parameter would have been logged).
    AreaRenderObject* object = area->GetAreaRenderObject();
    ASSERT_NE(nullptr, object);
    EXPECT_EQ(25u, object->GetIslandForeground()->GetBatches().size());
    EXPECT_EQ(44u, object->GetBuiltForeground()->GetBatches().size());
    EXPECT_EQ(27u, object->GetBackground()->GetBatches().size()) << "the empty background has no material";
    for (auto* scene : {object->GetIslandForeground(), object->GetBuiltForeground(), object->GetBackground()})
    {
        for (const auto& entry : scene->GetBatches())
        {
            GraphicsMaterial* material = entry.second->batcher->GetMaterial();
            ASSERT_NE(nullptr, material) << int(entry.first);
            ASSERT_EQ(1u, material->GetEffects().size()) << int(entry.first);
            EXPECT_NE(-1, material->GetEffects()[0]->GetColorAttribute()) << int(entry.first);
        }
    }
    AreaBakedLayer* layer = object->GetBakedLayer();
    ASSERT_NE(nullptr, layer);
    ASSERT_NE(nullptr, layer->GetDepthTexture()) << "an area without stamps still bakes";
    EXPECT_EQ(Width, layer->GetDepthTexture()->GetDescription().width);
    layer->OnResize(200, 100);
    EXPECT_EQ(200, layer->GetColourTexture()->GetDescription().width);
    EXPECT_EQ(100, layer->GetDepthTexture()->GetDescription().height);
    LookAt(Centre());
    DrawFrame();

    // Detached, the task leaves the renderer.
    const size_t tasks = renderer->GetRenderTasks().size();
    area->GetAreaRenderObject()->DetachFromRenderer();
    EXPECT_EQ(tasks - 1, renderer->GetRenderTasks().size());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();

    // A zero-size area: one report, no textures, and drawing does nothing.
    AreaBakedLayer empty(nullptr, Width, Height);
    EXPECT_EQ(nullptr, empty.GetDepthTexture());
    EXPECT_EQ(nullptr, empty.GetScreenSprite());
    empty.RenderScreenSprite();
    BlockGridSceneObject<PosTexVertex> marks(Vector2(9.0f, 9.0f), area, CraterStencilBatch, 0.0f);
    marks.AddBlockTypeBatch(1, 0.0f, 2, L"..\\Data\\Materials\\DepthBlockCircularHoleStencilMaterial.lua");
    marks.SetIslandHeightMap(empty.GetDepthTexture());
    const std::vector<std::string> expected = {"Dimension 0 area encountered."};
    EXPECT_EQ(expected, ErrorLogMessages()) << ReadErrorLog();
}
// The layer listens to the renderer's window from its start; when it goes that window lets
// go of it, even when the renderer has another window by then, and a resize afterwards
// reaches nothing that is gone.
TEST_F(AreaRenderGLTest, ALayerThatGoesIsToldOfNoMoreResizes)
{
    MakeArea(40, 30, false);
    ASSERT_FALSE(HasFatalFailure());
    area->RebuildDerivedState();
    ASSERT_NE(nullptr, area->GetAreaRenderObject());
    const ResizeListener* layer = area->GetAreaRenderObject()->GetBakedLayer();
    ASSERT_NE(nullptr, layer);
    const auto listensTo = [this](const ResizeListener* listener) {
        const auto& listeners = m_window->GetResizeListeners();
        return std::count(listeners.begin(), listeners.end(), listener);
    };
    ASSERT_EQ(1, listensTo(layer));

    Window* other = ENGINE_NEW Window(L"Other window", 32, 32, false);
    ASSERT_NE(nullptr, other);
    renderer->SetWindow(other);
    area->Uninitialize();
    delete area;
    area = nullptr;
    scene.area = nullptr;
    renderer->SetWindow(m_window);
    other->RemoveReference();
    EXPECT_EQ(0, listensTo(layer));
    ASSERT_TRUE(Platform::Test::PushResize(m_window->GetHandle(), 200, 100));
    WindowMessenger::GetInstance()->Update(0.0f);
    EXPECT_EQ(200, m_window->GetWidth());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(AreaRenderGLTest, AZeroSizeAreaDrawsNothingAndKeepsGoing)
{
    MakeArea(0, 0, true);
    ASSERT_FALSE(HasFatalFailure());
    ClearErrorLog();
    area->RebuildDerivedState();
    AreaRenderObject* object = area->GetAreaRenderObject();
    ASSERT_NE(nullptr, object);
    EXPECT_EQ(nullptr, object->GetBakedLayer()->GetDepthTexture());
    LookAt(Vector3(0.0f, 0.0f, 0.0f));
    DrawFrame();
    EXPECT_TRUE(Near(TestSupport::ReadPixel(Width / 2, Height / 2), 0, 0, 204))
        << "the stamp's background alone: there is no baked art to draw";
    const std::vector<std::string> expected = {"Dimension 0 area encountered."};
    EXPECT_EQ(expected, ErrorLogMessages()) << ReadErrorLog();
}
} // namespace

// What is drawn of a cell lies over the cell's body: the built block's picture and a
// placeable's picture both sit where the grid's collision offset puts the cells' bodies,
// and nothing of them is drawn at the plain cell centres.
TEST_F(AreaRenderGLTest, BlocksAndPlaceablePicturesSitOverTheCellsBodies)
{
    MakeArea(40, 30, false);
    ASSERT_FALSE(HasFatalFailure());
    const Vector3 offset = area->GetCollisionOffset();
    ASSERT_GT(std::fabs(offset.x), 1.0f) << "the area file shifts the cells' bodies";
    // A steel plate with a ladder segment standing on it (ladder cells in rows 11 to 13),
    // and a plate on its own beside it.
    const IntVector2 plate(10, 10);
    const IntVector2 lonePlate(14, 10);
    area->WriteCellDirectly(plate, BlockInstance(1, SteelPlateType));
    area->WriteCellDirectly(lonePlate, BlockInstance(1, SteelPlateType));
    area->RebuildDerivedState();
    const Vector3 origin(0.0f, 0.0f, 0.0f);
    PlaceableObject* ladder =
        world->CreateObjectOfType<PlaceableObject>(L"../Data/Objects/Placeable/Ladder.lua", &origin, 0.0f);
    ASSERT_NE(nullptr, ladder) << ReadErrorLog();
    ladder->PlaceOnGrid(plate, Vector2(0.0f, 1.0f), area, -0.5f, false);
    ASSERT_EQ(area, ladder->GetGrid());
    ASSERT_EQ(LadderPlaceableType, area->GetBlockInstance(IntVector2(10, 12)).GetForegroundType());
    ladder->Update(0.0f);

    LookAt(area->GetCellCentre(IntVector2(10, 12)) + offset);
    DrawFrame();
    // The share of the pixels of a box (centre, half size) that show something other than
    // the clear colour.
    auto painted = [&](const Vector3& centre, float halfX, float halfY) {
        int count = 0, total = 0;
        for (float y = -halfY; y <= halfY; y += 1.0f / PixelsPerUnit)
            for (float x = -halfX; x <= halfX; x += 1.0f / PixelsPerUnit, ++total)
                count += Near(At(centre + Vector3(x, y, 0.0f)), 0, 0, 51, 8) ? 0 : 1;
        return static_cast<float>(count) / static_cast<float>(total);
    };
    const Vector3 plateCentre = area->GetCellCentre(plate);
    const Vector3 ladderMiddle = area->GetCellCentre(IntVector2(10, 12));
    EXPECT_FLOAT_EQ(1.0f, painted(plateCentre + offset, 0.3f, 0.3f)) << "the plate over its body";
    EXPECT_GT(painted(ladderMiddle + offset, 0.4f, 1.3f), 0.3f) << "the ladder over its cells' bodies";
    // Around them, and at the cells' plain centres, the clear colour.
    EXPECT_FLOAT_EQ(0.0f, painted(plateCentre + offset + Vector3(1.3f, 0.0f, 0.0f), 0.3f, 0.3f));
    EXPECT_FLOAT_EQ(0.0f, painted(plateCentre + offset + Vector3(-1.5f, 0.0f, 0.0f), 0.3f, 0.3f));
    EXPECT_FLOAT_EQ(0.0f, painted(plateCentre, 0.3f, 0.3f));
    EXPECT_FLOAT_EQ(0.0f, painted(ladderMiddle, 0.4f, 1.3f));
    // The lone plate's picture ends at its body's top (to a few hundredths): what rests on the
    // body rests on the picture.
    const Vector3 lone = area->GetCellCentre(lonePlate) + offset;
    EXPECT_FLOAT_EQ(1.0f, painted(lone + Vector3(0.0f, 0.35f, 0.0f), 0.25f, 0.0f)) << "just under its top";
    EXPECT_FLOAT_EQ(0.0f, painted(lone + Vector3(0.0f, 0.75f, 0.0f), 0.25f, 0.0f)) << "just over its top";

    // The plate's body is where it is drawn: the raster holds the point under the picture.
    b2Body* body = static_cast<Box2DController*>(area->GetController())->GetBody();
    ASSERT_NE(nullptr, body);
    ASSERT_NE(nullptr, body->GetFixtureList());
    const b2Shape* raster = body->GetFixtureList()->GetShape();
    const Vector3 drawn = plateCentre + offset;
    EXPECT_TRUE(raster->TestPoint(body->GetTransform(), b2Vec2(drawn.x, drawn.y), 0xFF));
    EXPECT_FALSE(raster->TestPoint(body->GetTransform(), b2Vec2(plateCentre.x, plateCentre.y), 0xFF));
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// A revealed room of a ruin: open cells over the ruin's back wall. What is drawn after the
// area in front of the wall shows over it (a character's pieces, a placeable), and what
// stands behind the island (scenery past the characters) stays hidden behind it; the wall
// is painted whatever the area drew before it.
TEST_F(AreaRenderGLTest, ACharacterInARevealedRoomIsDrawnInFrontOfItsBackWall)
{
    WriteData("../Data/Materials/Test/Red.lua", SpriteMaterial("../Data/Materials/Textures/White.tga", 1.0f, 0.0f,
                                                               0.0f, 0.5f));
    MakeArea(40, 30, false);
    ASSERT_FALSE(HasFatalFailure());
    BlockInstance room(BackgroundRuinBlockAType, ForegroundEmptyType);
    room.SetRevealed(true);
    Fill(10, 5, 30, 25, room);
    area->RebuildDerivedState();
    sortedQueue = true;
    // The middle of the wall as drawn: background quads sit left of and above their cells.
    const Vector3 wall = area->GetCellCentre(IntVector2(20, 15)) + Vector3(-4.0f, 1.0f, 0.0f);
    LookAt(wall);
    DrawFrame();
    const std::vector<int> bare = At(wall);
    EXPECT_FALSE(Near(bare, 0, 0, 51, 20)) << "the back wall is drawn";
    EXPECT_FALSE(Near(bare, 255, 0, 0, 60)) << "the wall is not red";

    struct Case
    {
        const char* what;
        float depth;
        bool shows;
    };
    const Case cases[] = {
        {"a character's nearest piece", 0.41f, true},
        {"a character's farthest piece", 0.40f, true},
        {"a placeable", 0.0f, true},
        {"a tree behind the island", 0.5f, false},
        {"scenery far behind", 0.93f, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Sprite picture(L"../Data/Materials/Test/Red.lua", Vector3(0.0f, 0.0f, 0.0f), 2.0f, 3.0f, 1.0f, 1.0f);
        PlaceAtDepth(picture, wall, c.depth);
        scene.before.push_back(&picture);
        DrawFrame();
        scene.before.clear();
        const std::vector<int> seen = At(wall);
        if (c.shows)
            EXPECT_TRUE(Near(seen, 255, 0, 0)) << "in front of the wall";
        else
            EXPECT_TRUE(Near(seen, bare[0], bare[1], bare[2])) << "behind the wall";
    }
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}
