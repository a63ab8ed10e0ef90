// A ship drawn from one stamp (the squid ship's files) in a game world on a GL context:
// built in view it is stamped whole; its art shows, and where its blocks are destroyed the
// art gives way to the hole; a ship that moves with unchanged cells uploads nothing; its
// path grid is rebuilt once after its cells changed; without a stamp only blocks are drawn;
// a colour laid over the view after a hulk covers its box where no creature is painted;
// the stamp's keys, its Lua text and its archive record. The frames are saved under the build's Testing folder.

#include "../Island/AreaGLTestSupport.h"

#include "Core/Archive/MemoryInputArchive.h"
#include "Core/Archive/MemoryOutputArchive.h"
#include "Core/IO/TextFile.h"
#include "Game/AI/Pathfinding/PathFindingGrid.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Island/IslandStamp.h"
#include "Game/GameObject/Island/Render/BlockGridSceneObject.h"
#include "Game/GameObject/Island/Render/SingleStampBlockGridRenderObject.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/World/GameView.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/BasicRenderQueue.h"
#include "Render/Material/EffectParameters/ValueParameters.h"
#include "Render/Material/GraphicsMaterial.h"
#include "Render/Material/MaterialManager.h"
#include "Render/OrthoCamera.h"
#include "Render/Quad.h"
#include "Render/RenderTarget/BackBufferRenderTarget.h"
#include "Render/RenderTestHooks.h"
#include "Render/SceneRenderTask.h"
#include "Render/Sprite.h"

#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <memory>
#include <vector>

namespace
{
const int Width = 480;
const int Height = 320;
const float PixelsPerUnit = 8.0f;
const wchar_t* const SquidFile = L"../Data/Objects/AirShips/CorpseShips/SquidShip.lua";

class StampShipScene : public SceneObject
{
public:
    void AddToRenderQueue(const Frustum& frustum, RenderQueue* queue) override
    {
        if (ship)
            ship->AddToRenderQueue(frustum, queue);
        for (SceneObject* object : after)
            object->AddToRenderQueue(frustum, queue);
    }
    Airship* ship = nullptr;
    std::vector<SceneObject*> after;
};

// One quad with its material, queued as it is (a quad in view-space corners covers the view).
class OverTheView : public SceneObject
{
public:
    void AddToRenderQueue(const Frustum&, RenderQueue* queue) override { queue->Add(quad, material); }
    Quad* quad = nullptr;
    GraphicsMaterial* material = nullptr;
};

class AirshipStampTest : public AreaWorldGLTest
{
protected:
    void SetUp() override
    {
        const std::string copy = "cp -r '" + TestSupport::RepoRoot() + "/Data/Objects' '" + TestSupport::RepoRoot() +
                                 "/Data/Physics' ../Data/";
        SetUpManagers(true, Width, Height);
        if (HasFatalFailure())
            return;
        ASSERT_EQ(0, std::system(copy.c_str()));
        camera.reset(ENGINE_NEW OrthoCamera(static_cast<float>(Width), static_cast<float>(Height)));
        camera->SetScale(Vector2(1.0f / PixelsPerUnit, 1.0f / PixelsPerUnit));
        GameView::SetCameraOverride(camera.get());
        StartAreaWorld();
        if (HasFatalFailure())
            return;
        ClearErrorLog();
    }
    void TearDown() override
    {
        if (task)
            task->RemoveReference();
        EndAreaWorld();
        GameView::SetCameraOverride(nullptr);
        camera.reset();
        RenderManagersTest::TearDown();
    }
    Airship* MakeShip(const wchar_t* file, const Vector3& position)
    {
        Airship* ship = world->CreateObjectOfType<Airship>(file, &position, 0.0f);
        if (ship && !world->AddObject(ship))
            return nullptr;
        scene.ship = ship;
        return ship;
    }
    void DrawFrame()
    {
        if (!task)
        {
            BackBufferRenderTarget* target = ENGINE_NEW BackBufferRenderTarget(Width, Height);
            task = ENGINE_NEW SceneRenderTask(target, SceneRenderTask::Clear_Color | SceneRenderTask::Clear_Depth |
                                                          SceneRenderTask::Clear_Stencil,
                                              true, ENGINE_NEW BasicRenderQueue(), camera.get(), &scene);
            target->RemoveReference();
            task->SetClearColor(0.0f, 0.0f, 0.2f, 1.0f);
        }
        task->BuildQueue();
        task->Render();
        RenderGL::Test::ReadFromBackBuffer();
    }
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
    int CountCells(const Airship& ship, uint8_t foreground) const
    {
        int count = 0;
        for (int32_t y = 0; y < ship.GetHeight(); ++y)
            for (int32_t x = 0; x < ship.GetWidth(); ++x)
                count += ship.GetBlockInstanceOrEmpty(IntVector2(x, y)).GetForegroundType() == foreground ? 1 : 0;
        return count;
    }

    std::unique_ptr<OrthoCamera> camera;
    StampShipScene scene;
    SceneRenderTask* task = nullptr;
};

// The mantle's pale flesh: red well above green and blue.
bool IsMantleArt(const std::vector<int>& pixel)
{
    return pixel[0] > 150 && pixel[0] > pixel[1] + 30 && pixel[1] > 60;
}

TEST_F(AirshipStampTest, AShipBuiltInViewIsStampedWholeAndShowsItsArtThenItsHoles)
{
    const Vector3 position(3.0f, -2.0f, 0.0f);
    // The camera looks at where the ship will be: every cell is on screen.
    LookAt(position);
    Airship* ship = MakeShip(SquidFile, position);
    ASSERT_NE(nullptr, ship);
    SingleStampBlockGridRenderObject* stamp = ship->GetStampRenderObject();
    ASSERT_NE(nullptr, stamp);
    ASSERT_NE(nullptr, stamp->GetStamp());
    EXPECT_TRUE(ship->UsesRevealing());
    EXPECT_EQ(nullptr, ship->GetForegroundBatches()) << "a stamp replaces the block batch objects";

    // Red pixels give meat, green ones blubber, none of them left out for being in view.
    const int meat = CountCells(*ship, IslandMeatType);
    const int blubber = CountCells(*ship, IslandBlubberType);
    EXPECT_GT(meat, 250);
    EXPECT_GT(blubber, 25);
    ASSERT_GE(stamp->GetIslandScene()->GetBatchCapacity(IslandMeatType), meat * 6) << "the census reserved the quads";

    ship->Update(0.0f);
    DrawFrame();
    EXPECT_TRUE(TestSupport::SaveFrame(Width, Height, TestSupport::BuildDir() + "/Testing/StampShip.png", 200));
    // The mantle's middle, 5 units left of the ship's centre (its eye is to the right).
    const Vector3 mantle = position + Vector3(-5.0f, -3.0f, 0.0f);
    const std::vector<int> before = At(mantle);
    EXPECT_TRUE(IsMantleArt(before)) << before[0] << ", " << before[1] << ", " << before[2];
    EXPECT_FALSE(IsMantleArt(At(position + Vector3(0.0f, 11.5f, 0.0f)))) << "above the stamp";

    // A shot-out patch: the cells go, revealed; the art there gives way to the hole.
    IntVector2 centre;
    ship->GetCellCoords(mantle - ship->GetCollisionOffset(), centre);
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx)
            ship->DestroyBlock(IntVector2(centre.x + dx, centre.y + dy), false, false);
    ship->Update(0.0f);
    DrawFrame();
    EXPECT_TRUE(TestSupport::SaveFrame(Width, Height, TestSupport::BuildDir() + "/Testing/StampShipHole.png", 200));
    const std::vector<int> after = At(mantle);
    EXPECT_FALSE(IsMantleArt(after)) << after[0] << ", " << after[1] << ", " << after[2];
    EXPECT_TRUE(IsMantleArt(At(position + Vector3(-14.0f, -1.0f, 0.0f)))) << "the art away from the hole stays";
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(AirshipStampTest, AMovingShipWithUnchangedCellsUploadsNothingAndItsPathGridIsRebuiltOnce)
{
    const Vector3 position(0.0f, 0.0f, 0.0f);
    LookAt(position);
    Airship* ship = MakeShip(SquidFile, position);
    ASSERT_NE(nullptr, ship);
    SingleStampBlockGridRenderObject* stamp = ship->GetStampRenderObject();
    ASSERT_NE(nullptr, stamp);
    PathFindingGrid* paths = ship->GetPathFindingGrid();
    ASSERT_NE(nullptr, paths);
    EXPECT_TRUE(ship->IsPathGridDirty());
    ship->Update(0.0f);
    EXPECT_FALSE(ship->IsPathGridDirty());
    EXPECT_EQ(1u, paths->GetRebuildCount());
    EXPECT_GE(paths->GetWidth(), ship->GetWidth() + PathFindingGrid::CoverageWidth);
    EXPECT_GE(paths->GetHeight(), ship->GetHeight() + PathFindingGrid::CoverageHeight + PathFindingGrid::HeadRoom);
    DrawFrame();

    auto uploads = [&]() {
        return stamp->GetIslandScene()->GetLastUploadBytes() + stamp->GetBuiltScene()->GetLastUploadBytes() +
               stamp->GetBackgroundScene()->GetLastUploadBytes() +
               stamp->GetCraterStencilScene()->GetLastUploadBytes() + stamp->GetCraterRimScene()->GetLastUploadBytes();
    };
    // The ship and the camera move together, by less than the view margin a frame: the
    // ship's art and batches follow without a byte written.
    for (int frame = 1; frame <= 5; ++frame)
    {
        stamp->GetIslandScene()->ClearUploadCounter();
        stamp->GetBuiltScene()->ClearUploadCounter();
        stamp->GetBackgroundScene()->ClearUploadCounter();
        stamp->GetCraterStencilScene()->ClearUploadCounter();
        stamp->GetCraterRimScene()->ClearUploadCounter();
        const Vector3 moved(2.5f * static_cast<float>(frame), 1.0f * static_cast<float>(frame), 0.0f);
        ship->SetPosition(moved);
        ship->Update(1.0f / 60.0f);
        LookAt(moved);
        DrawFrame();
        SCOPED_TRACE(frame);
        EXPECT_EQ(0u, uploads());
        EXPECT_EQ(moved.x, stamp->GetIslandScene()->GetWorldOffset().x);
        EXPECT_EQ(moved.x, stamp->GetStamp()->GetPosition().x) << "the art follows the ship";
        EXPECT_TRUE(IsMantleArt(At(moved + Vector3(-5.0f, -3.0f, 0.0f))));
    }
    EXPECT_EQ(1u, paths->GetRebuildCount()) << "moving changes no cell";

    // A changed cell makes the next update rebuild the path grid, once.
    ship->DestroyBlock(IntVector2(10, 10), false, false);
    EXPECT_TRUE(ship->IsPathGridDirty());
    ship->Update(0.0f);
    ship->Update(0.0f);
    EXPECT_EQ(2u, paths->GetRebuildCount());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(AirshipStampTest, WithoutAStampOnlyTheBlocksAreDrawn)
{
    WriteData("../Data/Objects/Airship.lua",
              "objectType = \"Airship\"\nname = \"NoStamp\"\nsimulateFakeMovement = false\nmaxBlocksX = 8\nmaxBlocksY = 4\n"
              "islandStamp = { path = \"../Data/Objects/IslandStamps/Missing.lua\", flipHorizontally = false }\n"
              "physics = { objectType = \"b2_dynamicBody\", forceOfGravity = 0, fixtures = { { shapeType = "
              "\"raster\", cellSize = 1, halfExtentX = 0, halfExtentY = 0 } } }\n");
    const Vector3 position(0.0f, 0.0f, 0.0f);
    LookAt(position);
    Airship* ship = MakeShip(L"../Data/Objects/Airship.lua", position);
    ASSERT_NE(nullptr, ship);
    ASSERT_NE(nullptr, ship->GetStampRenderObject());
    EXPECT_EQ(nullptr, ship->GetStampRenderObject()->GetStamp());
    EXPECT_TRUE(ErrorLogHas("Could not create object:  ../Data/Objects/IslandStamps/Missing.lua"))
        << ReadErrorLog();
    ClearErrorLog();
    ship->SetBlockInstance(IntVector2(3, 2), BlockInstance(1, SteelPlateType), true);
    ship->Update(0.0f);
    DrawFrame();
    EXPECT_GT(ship->GetStampRenderObject()->GetBuiltScene()->GetQuadCount(), 0) << "the built block is drawn";
    const std::vector<int> block = At(ship->GetCellCentre(IntVector2(3, 2)) + Vector3(-2.65f, 0.55f, 0.0f));
    EXPECT_GT(std::abs(block[0]) + std::abs(block[1]) + std::abs(block[2] - 51), 24) << "painted, no stencil in the way";
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// A member of the crew standing in front of the back wall of a ship drawn by its stamp
// object (here one without a stamp) is drawn over the wall, and the wall still hides what
// lies behind the ship.
TEST_F(AirshipStampTest, TheCrewIsDrawnInFrontOfTheShipsBackWall)
{
    WriteData("../Data/Materials/Test/Red.lua", SpriteMaterial("../Data/Materials/Textures/White.tga", 1.0f, 0.0f,
                                                               0.0f, 0.5f));
    WriteData("../Data/Objects/Airship.lua",
              "objectType = \"Airship\"\nname = \"Walled\"\nsimulateFakeMovement = false\nmaxBlocksX = 8\n"
              "maxBlocksY = 4\nislandStamp = { path = \"../Data/Objects/IslandStamps/Missing.lua\", "
              "flipHorizontally = false }\nphysics = { objectType = \"b2_dynamicBody\", forceOfGravity = 0, "
              "fixtures = { { shapeType = \"raster\", cellSize = 1, halfExtentX = 0, halfExtentY = 0 } } }\n");
    const Vector3 position(0.0f, 0.0f, 0.0f);
    Airship* ship = MakeShip(L"../Data/Objects/Airship.lua", position);
    ASSERT_NE(nullptr, ship);
    ASSERT_NE(nullptr, ship->GetStampRenderObject());
    ClearErrorLog();
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 1; x < 8; ++x)
            ship->SetBlockInstance(IntVector2(x, y), BlockInstance(BackgroundWoodBlockType, ForegroundEmptyType),
                                   true);
    ship->Update(0.0f);
    const Vector3 wall = ship->GetCellCentre(IntVector2(4, 2)) + Vector3(-4.0f, 1.0f, 0.0f);
    LookAt(wall);
    DrawFrame();
    const std::vector<int> bare = At(wall);
    EXPECT_GT(std::abs(bare[0]) + std::abs(bare[1]) + std::abs(bare[2] - 51), 24) << "the back wall is drawn";

    const struct
    {
        const char* what;
        float depth;
        bool shows;
    } cases[] = {{"a crew member's piece", 0.41f, true}, {"scenery behind the ship", 0.93f, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Sprite picture(L"../Data/Materials/Test/Red.lua", Vector3(0.0f, 0.0f, 0.0f), 1.0f, 1.0f, 1.0f, 1.0f);
        PlaceAtDepth(picture, wall, c.depth);
        scene.after.push_back(&picture);
        DrawFrame();
        scene.after.clear();
        const std::vector<int> seen = At(wall);
        if (c.shows)
            EXPECT_TRUE(seen[0] > 200 && seen[1] < 40 && seen[2] < 40)
                << "in front of the wall: " << seen[0] << ", " << seen[1] << ", " << seen[2];
        else
            EXPECT_EQ(bare, seen) << "behind the wall";
    }
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// A colour laid over the whole view after a hulk (as a storm's sky tint is) colours the
// part of the stamp's box that its art leaves empty just as it colours the view around
// the box: the stamp's pictures are cut out by their alpha and hold no depth off the
// creature. Each hulk's stamp, drawn as it is and mirrored.
TEST_F(AirshipStampTest, AColourOverTheViewCoversTheEmptyPartOfAHulksBox)
{
    std::unique_ptr<GraphicsMaterial> veil(MaterialManager::CloneMaterial(L"../Data/Materials/SkyTintMaterial.lua"));
    ASSERT_NE(nullptr, veil);
    veil->SetParameter<Vec4Parameter>("uColor", Vector4(1.0f, 0.6f, 0.0f, 0.5f), false);
    Quad* view = ENGINE_NEW Quad(2.0f, 2.0f, 0.0f, 0.0f, 1.0f, 1.0f);
    ASSERT_NE(nullptr, view);
    OverTheView over;
    over.quad = view;
    over.material = veil.get();

    const wchar_t* const hulks[] = {SquidFile, L"../Data/Objects/AirShips/CorpseShips/SquidShipFlip.lua",
                                    L"../Data/Objects/AirShips/CorpseShips/SkyWhaleRightCorpseShip.lua",
                                    L"../Data/Objects/AirShips/CorpseShips/SkyWhaleLeftCorpseShip.lua"};
    const Vector3 position(0.0f, 0.0f, 0.0f);
    LookAt(position);
    for (const wchar_t* file : hulks)
    {
        SCOPED_TRACE(std::string(file, file + std::wcslen(file)));
        Airship* ship = MakeShip(file, position);
        ASSERT_NE(nullptr, ship);
        ASSERT_NE(nullptr, ship->GetStampRenderObject());
        IslandStamp* stamp = ship->GetStampRenderObject()->GetStamp();
        ASSERT_NE(nullptr, stamp);
        ship->Update(0.0f);
        scene.after.push_back(&over);
        DrawFrame();
        scene.after.clear();

        // The view beside the box, and the box's lower corners a unit in (no creature
        // there; a whale's flukes reach its upper corners).
        const AABB box = stamp->GetAABB();
        const std::vector<int> around = At(Vector3(box.max.x + 2.0f, 0.5f * (box.min.y + box.max.y), 0.0f));
        EXPECT_TRUE(around[0] > 110 && around[1] > 60 && around[1] < around[0])
            << "veiled: " << around[0] << ", " << around[1] << ", " << around[2];
        const Vector3 corners[] = {{box.min.x + 1.0f, box.min.y + 1.0f, 0.0f},
                                   {box.max.x - 1.0f, box.min.y + 1.0f, 0.0f}};
        for (const Vector3& corner : corners)
            EXPECT_EQ(around, At(corner)) << "at " << corner.x << ", " << corner.y;
    }
    view->RemoveReference();
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// The stamp table's keys: defaults, named block types and crater material, and a missing
// or mistyped flip (reported, read as false).
TEST_F(AirshipStampTest, TheStampTableGivesPathFlipBlockTypesAndCraterMaterial)
{
    struct Case
    {
        const char* table;
        bool flip;
        uint8_t red, green;
        const wchar_t* crater;
        bool boolError;
    };
    const Case cases[] = {
        {"path = \"a.lua\", flipHorizontally = true", true, IslandMeatType, IslandBlubberType,
         SingleStampBlockGridRenderObject::DefaultCraterMaterialFile, false},
        {"path = \"a.lua\", flipHorizontally = false, redBlockType = \"IslandRock1Type\", greenBlockType = "
         "\"IslandDirt1Type\", craterMaterialFile = \"../Data/Materials/DirtHoleMaterial.lua\"",
         false, IslandRock1Type, IslandDirt1Type, L"../Data/Materials/DirtHoleMaterial.lua", false},
        {"path = \"a.lua\"", false, IslandMeatType, IslandBlubberType,
         SingleStampBlockGridRenderObject::DefaultCraterMaterialFile, true},
        {"path = \"a.lua\", flipHorizontally = \"yes\"", false, IslandMeatType, IslandBlubberType,
         SingleStampBlockGridRenderObject::DefaultCraterMaterialFile, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.table);
        ClearErrorLog();
        ScriptSpace space;
        space.RunString((std::string("stamp = { ") + c.table + " }").c_str());
        ScriptTableAccessor globals;
        globals.InitFromGlobals(space);
        ScriptTableAccessor table;
        ASSERT_TRUE(globals.GetTable("stamp", table));
        SingleStampBlockGridRenderObject* object = ENGINE_NEW SingleStampBlockGridRenderObject(table, nullptr);
        ASSERT_NE(nullptr, object);
        EXPECT_EQ(L"a.lua", object->GetPath());
        EXPECT_EQ(c.flip, object->IsFlippedHorizontally());
        EXPECT_EQ(c.red, object->GetRedBlockType());
        EXPECT_EQ(c.green, object->GetGreenBlockType());
        EXPECT_EQ(std::wstring(c.crater), object->GetCraterMaterialFile());
        EXPECT_EQ(c.boolError, ErrorLogHas("Error getting bool")) << ReadErrorLog();
        ASSERT_NE(nullptr, object->GetIslandScene());
        EXPECT_TRUE(object->GetIslandScene()->HasBatch(IslandMeatType));
        EXPECT_EQ(1u, object->GetCraterRimScene()->GetBatches().size());
        object->RemoveReference();
    }
}

// The record in the ship's Lua text, and in its archive: the path as a wide string, then
// the flip as one byte; read back, the scenes are made again.
TEST_F(AirshipStampTest, TheStampRecordsTextAndArchiveFormsReadBack)
{
    const Vector3 position(0.0f, 0.0f, 0.0f);
    Airship* ship = MakeShip(SquidFile, position);
    ASSERT_NE(nullptr, ship);
    SingleStampBlockGridRenderObject* stamp = ship->GetStampRenderObject();
    ASSERT_NE(nullptr, stamp);

    const std::string textPath = TempRoot() + "/stamp.lua";
    {
        TextFile file(std::wstring(textPath.begin(), textPath.end()).c_str());
        ASSERT_TRUE(file.Open(L"w"));
        stamp->WriteLua(file);
    }
    EXPECT_EQ("SingleStampBlockGridRenderObject =\n{\n    path = \"../Data/Objects/IslandStamps/SquidShip.lua\",\n"
              "    flipHorizontally = false,\n}\n\n",
              TestSupport::ReadFileBytes(textPath));
    TextFile closed(L"unused.lua");
    stamp->WriteLua(closed);

    MemoryOutputArchive out(64);
    stamp->Serialize(out);
    ASSERT_EQ(4 + 2 * 42 + 1, out.Tell()) << "a count, UTF-16 units, one byte";
    EXPECT_EQ(0, out.GetBuffer()[out.Tell() - 1]);
    out.Seek(out.Tell() - 1);
    const int8_t flipped = 1;
    out.Write(&flipped, 1);

    SingleStampBlockGridRenderObject* read = ENGINE_NEW SingleStampBlockGridRenderObject(ship);
    ASSERT_NE(nullptr, read);
    EXPECT_EQ(nullptr, read->GetIslandScene()) << "no scenes before the record is read";
    MemoryInputArchive in(out.GetBuffer(), out.Tell());
    read->Unserialize(in);
    EXPECT_EQ(stamp->GetPath(), read->GetPath());
    EXPECT_TRUE(read->IsFlippedHorizontally());
    EXPECT_NE(nullptr, read->GetIslandScene());
    // Loaded (without stamping) twice, the flipped stamp stays flipped.
    read->LoadStamp(world, position, false);
    read->LoadStamp(world, position, false);
    ASSERT_NE(nullptr, read->GetStamp());
    EXPECT_TRUE(read->GetStamp()->IsFlipped());
    EXPECT_LT(read->GetStamp()->GetScale().x, 0.0f);
    read->RemoveReference();
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}
} // namespace
