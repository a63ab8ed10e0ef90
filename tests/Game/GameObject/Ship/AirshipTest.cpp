// Airships made from their object table in a game world on a GL context: the empty,
// revealed box of "maxBlocksX" x "maxBlocksY" cells, the per-type vertex batches and their
// growth, the ship's end when its last block is destroyed, anchoring, a hull drawn where it
// is after it moved, the crew drawn between the ship's back wall and its built blocks, and
// when the ship counts as in view.

#include "../Island/AreaGLTestSupport.h"

#include "Box2D/Box2DController.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Island/Render/BlockGridSceneObject.h"
#include "Game/GameObject/Island/SharedBlockInfo.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/World/GameView.h"
#include "Render/BasicRenderQueue.h"
#include "Render/OrthoCamera.h"
#include "Render/RenderTarget/BackBufferRenderTarget.h"
#include "Render/RenderTestHooks.h"
#include "Render/SceneRenderTask.h"
#include "Render/Sprite.h"
#include "Render/TransparentSortRenderQueue.h"

#include <box2d/b2_body.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
const int Width = 320;
const int Height = 240;
const float PixelsPerUnit = 8.0f;

// Queues one ship, then the objects after it.
class ShipScene : public SceneObject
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

class AirshipTest : public AreaWorldGLTest
{
protected:
    void SetUp() override
    {
        // The repository is found from the starting folder, before the test's own.
        const std::string copy = "cp -r '" + TestSupport::RepoRoot() + "/Data/Objects' ../Data/";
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

    // A ship from the ship object file (the test's copy), its table being the text given with
    // objectType and a body added. The factory runs that file again for every ship.
    Airship* MakeShip(const std::string& sizeKeys, const Vector3& position = Vector3(0.0f, 0.0f, 0.0f))
    {
        WriteData("../Data/Objects/Airship.lua",
                  "objectType = \"Airship\"\nname = \"TestShip\"\nsimulateFakeMovement = false\n" + sizeKeys +
                      "\nphysics = { objectType = \"b2_dynamicBody\", fixtures = { { shapeType = \"raster\", "
                      "cellSize = 1, halfExtentX = 0, halfExtentY = 0 } } }\n");
        Airship* ship = world->CreateObjectOfType<Airship>(L"../Data/Objects/Airship.lua", &position, 0.0f);
        if (ship && !world->AddObject(ship))
            return nullptr;
        return ship;
    }

    // Through a queue that draws in the order queued, or through the game's queue (blended
    // objects last, farthest first) when sorted.
    void DrawFrame(bool sorted = false)
    {
        if (task && sorted != taskSorted)
        {
            task->RemoveReference();
            task = nullptr;
        }
        if (!task)
        {
            taskSorted = sorted;
            RenderQueue* queue = sorted ? static_cast<RenderQueue*>(ENGINE_NEW TransparentSortRenderQueue())
                                        : static_cast<RenderQueue*>(ENGINE_NEW BasicRenderQueue());
            BackBufferRenderTarget* target = ENGINE_NEW BackBufferRenderTarget(Width, Height);
            task = ENGINE_NEW SceneRenderTask(target, SceneRenderTask::Clear_Color | SceneRenderTask::Clear_Depth, true,
                                              queue, camera.get(), &scene);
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
    // Whether the pixel under a world point shows something other than the clear colour.
    bool Painted(const Vector3& point) const
    {
        const std::vector<int> pixel = At(point);
        return std::abs(pixel[0]) + std::abs(pixel[1]) + std::abs(pixel[2] - 51) > 24;
    }
    void LookAt(const Vector3& point)
    {
        Matrix44 transform;
        transform.m[12] = point.x;
        transform.m[13] = point.y;
        camera->SetTransform(transform);
    }

    std::unique_ptr<OrthoCamera> camera;
    ShipScene scene;
    SceneRenderTask* task = nullptr;
    bool taskSorted = false;
};

TEST_F(AirshipTest, ATableMakesAResizableBoxOfEmptyRevealedCells)
{
    struct Case
    {
        const char* keys;
        int32_t width, height;
        int sizeErrors;
    };
    const Case cases[] = {
        {"maxBlocksX = 10\nmaxBlocksY = 8", 10, 8, 0},
        {"maxBlocksY = 3", 1, 3, 1},
        {"", 1, 1, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.keys);
        ClearErrorLog();
        Airship* ship = MakeShip(c.keys);
        ASSERT_NE(nullptr, ship) << ReadErrorLog();
        EXPECT_EQ(c.sizeErrors, ErrorLogCount("Error getting int")) << ReadErrorLog();
        ASSERT_EQ(c.width, ship->GetWidth());
        ASSERT_EQ(c.height, ship->GetHeight());
        EXPECT_TRUE(ship->IsResizable());
        EXPECT_EQ(0, ship->GetUpdateGroup());
        int emptyRevealed = 0;
        for (int32_t y = 0; y < c.height; ++y)
            for (int32_t x = 0; x < c.width; ++x)
            {
                const BlockInstance cell = ship->GetBlockInstance(IntVector2(x, y));
                emptyRevealed += cell.IsEmptyEmpty() && cell.IsRevealed() ? 1 : 0;
            }
        EXPECT_EQ(c.width * c.height, emptyRevealed);
        EXPECT_TRUE(ship->IsEmpty());
        // The extents follow the size: the box is centred on the ship.
        EXPECT_FLOAT_EQ(-0.5f * static_cast<float>(c.width), ship->GetWorldBounds().min.x);
        EXPECT_FLOAT_EQ(0.5f * static_cast<float>(c.height), ship->GetWorldBounds().max.y);
        world->DestroyObject(ship);
        world->ProcessPendingDestruction();
    }
}

TEST_F(AirshipTest, DrawnTypesWithAMaterialGetBatchesThatGrowWithTheCensus)
{
    Airship* ship = MakeShip("maxBlocksX = 40\nmaxBlocksY = 8");
    ASSERT_NE(nullptr, ship) << ReadErrorLog();
    Airship::BlockBatches* foreground = ship->GetForegroundBatches();
    Airship::BlockBatches* background = ship->GetBackgroundBatches();
    ASSERT_NE(nullptr, foreground);
    ASSERT_NE(nullptr, background);
    EXPECT_EQ(ForegroundBatch, foreground->GetBatchType());
    EXPECT_EQ(BackgroundBatch, background->GetBatchType());

    // Batches exactly for the drawn types whose shared information has a material.
    const struct
    {
        Airship::BlockBatches* scene;
        bool background;
        int first, last;
    } ranges[] = {{foreground, false, 19, 62}, {background, true, 1, 28}};
    for (const auto& range : ranges)
    {
        int batches = 0;
        for (int type = 0; type < 90; ++type)
        {
            const SharedBlockInfo* info = BlockInstance::FindInfo(static_cast<uint8_t>(type), range.background);
            const bool drawn = type >= range.first && type <= range.last && info && info->GetMaterial();
            EXPECT_EQ(drawn, range.scene->HasBatch(static_cast<uint8_t>(type))) << "type " << type;
            batches += drawn ? 1 : 0;
        }
        EXPECT_GT(batches, 5);
    }
    EXPECT_EQ(Airship::InitialQuadCapacity * 6, foreground->GetBatchCapacity(WoodType));
    EXPECT_FLOAT_EQ(foreground->GetQuadSize().x, 4.61f);
    EXPECT_FLOAT_EQ(background->GetQuadOffset().x, -4.0f);

    // Writes grow the batches of the written types past their counts.
    for (int32_t x = 0; x < 5; ++x)
        ship->SetBlockInstance(IntVector2(x, 0), BlockInstance(BackgroundWoodBlockType, WoodType));
    EXPECT_GT(foreground->GetBatchCapacity(WoodType), 5 * 6);
    EXPECT_GT(background->GetBatchCapacity(BackgroundWoodBlockType), 5 * 6);
    EXPECT_EQ(Airship::InitialQuadCapacity * 6, foreground->GetBatchCapacity(IronPlate1Type));

    // Cells written around the census are counted and reserved for by the recount.
    for (int32_t x = 0; x < 40; ++x)
        ship->WriteCellDirectly(IntVector2(x, 1), BlockInstance(BackgroundEmptyType, IronPlate1Type));
    ship->RecountBlocks();
    EXPECT_GT(foreground->GetBatchCapacity(IronPlate1Type), 40 * 6);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(AirshipTest, DestroyingTheLastBlockDestroysTheShip)
{
    Airship* ship = MakeShip("maxBlocksX = 4\nmaxBlocksY = 2");
    ASSERT_NE(nullptr, ship) << ReadErrorLog();
    // Island cells (a hull grown from island art) leave nothing behind when destroyed; a
    // built block leaves its girder.
    BlockInstance island(BackgroundEmptyType, WoodType);
    island.SetIsland(true);
    ship->SetBlockInstance(IntVector2(0, 0), island);
    ship->SetBlockInstance(IntVector2(1, 0), island);
    ship->SetBlockInstance(IntVector2(2, 0), BlockInstance(BackgroundEmptyType, WoodType));
    const GameObjectId id = ship->GetId();

    ship->DestroyBlock(IntVector2(2, 0), false, false);
    EXPECT_EQ(BackgroundGirderType, ship->GetBlockInstance(IntVector2(2, 0)).GetBackgroundType());
    ship->SetBlockInstance(IntVector2(2, 0), BlockInstance());
    EXPECT_FALSE(ship->IsDestroyed()) << "only a destroyed block ends the ship";
    ship->DestroyBlock(IntVector2(0, 0), false, false);
    EXPECT_FALSE(ship->IsDestroyed()) << "a block still stands";
    // A block kept as destroyed still fills its cell.
    ship->DestroyBlock(IntVector2(1, 0), true, false);
    ASSERT_FALSE(ship->GetBlockInstance(IntVector2(1, 0)).IsEmptyEmpty());
    EXPECT_FALSE(ship->IsDestroyed());

    ship->SetBlockInstance(IntVector2(1, 0), island);
    ship->DestroyBlock(IntVector2(1, 0), false, false);
    EXPECT_TRUE(ship->IsDestroyed());
    // Once is enough: a further destruction before the world deletes the ship is harmless.
    ship->DestroyBlock(IntVector2(1, 0), false, false);
    world->ProcessPendingDestruction();
    EXPECT_EQ(nullptr, world->GetObjectAs<Airship>(id, true));
    EXPECT_FALSE(ErrorLogHas("Trying to delete object")) << ReadErrorLog();
}

TEST_F(AirshipTest, AnchoringMakesTheBodyStaticAndReleasingDynamicAgain)
{
    Airship* ship = MakeShip("maxBlocksX = 3\nmaxBlocksY = 2", Vector3(5.0f, 5.0f, 0.0f));
    ASSERT_NE(nullptr, ship) << ReadErrorLog();
    ship->SetBlockInstance(IntVector2(0, 0), BlockInstance(BackgroundEmptyType, IronPlate1Type));
    Box2DController* controller = dynamic_cast<Box2DController*>(ship->GetController());
    ASSERT_NE(nullptr, controller);
    ASSERT_NE(nullptr, controller->GetBody());
    EXPECT_FALSE(ship->IsAnchored());
    EXPECT_EQ(b2_dynamicBody, controller->GetBody()->GetType());
    const float mass = controller->GetBody()->GetMass();
    EXPECT_GT(mass, 0.0f);

    ship->SetAnchored(true);
    EXPECT_TRUE(ship->IsAnchored());
    EXPECT_EQ(b2_staticBody, controller->GetBody()->GetType());
    ship->SetAnchored(true);
    EXPECT_EQ(b2_staticBody, controller->GetBody()->GetType());

    ship->SetAnchored(false);
    EXPECT_FALSE(ship->IsAnchored());
    EXPECT_EQ(b2_dynamicBody, controller->GetBody()->GetType());
    EXPECT_FLOAT_EQ(mass, controller->GetBody()->GetMass());

    // A ship without a Box2D body reports and keeps its state.
    Airship bodiless(L"Bodiless");
    bodiless.SetAnchored(true);
    EXPECT_FALSE(bodiless.IsAnchored());
    EXPECT_TRUE(ErrorLogHas("m_Actor must be a Box2D controller.")) << ReadErrorLog();
}

TEST_F(AirshipTest, AMovedHullIsDrawnAtItsNewPlaceAndNotTheOld)
{
    const Vector3 start(10.0f, 4.0f, 0.0f);
    Airship* ship = MakeShip("maxBlocksX = 6\nmaxBlocksY = 3", start);
    ASSERT_NE(nullptr, ship) << ReadErrorLog();
    scene.ship = ship;
    ship->SetAnchored(true);
    // A deck of iron plate over a wooden background, and a wall of wood at one end.
    for (int32_t x = 0; x < 6; ++x)
        ship->SetBlockInstance(IntVector2(x, 0), BlockInstance(BackgroundWoodBlockType, IronPlate1Type));
    ship->SetBlockInstance(IntVector2(0, 1), BlockInstance(BackgroundEmptyType, WoodType));
    ship->SetBlockInstance(IntVector2(3, 1), BlockInstance(BackgroundWoodBlockType, ForegroundEmptyType));
    ship->Update(0.0f);

    // Where the blocks' pictures are: the quad offsets from the cell centres.
    const Vector3 deckOffset(Airship::ForegroundQuadOffset.x, Airship::ForegroundQuadOffset.y, 0.0f);
    const Vector3 backOffset(Airship::BackgroundQuadOffset.x, Airship::BackgroundQuadOffset.y, 0.0f);
    const Vector3 deck = ship->GetCellCentre(IntVector2(3, 0)) + deckOffset;
    const Vector3 wall = ship->GetCellCentre(IntVector2(0, 1)) + deckOffset;
    const Vector3 back = ship->GetCellCentre(IntVector2(3, 1)) + backOffset;
    LookAt(deck);
    DrawFrame();
    EXPECT_TRUE(Painted(deck));
    EXPECT_TRUE(Painted(wall));
    EXPECT_TRUE(Painted(back));
    EXPECT_FALSE(Painted(deck + Vector3(0.0f, 6.0f, 0.0f))) << "nothing above the hull";

    // Moved a little (the old place stays in view) and far (none of the old cells would be
    // in view of the new place).
    for (const Vector3& shift : {Vector3(7.5f, -3.0f, 0.0f), Vector3(300.0f, 120.0f, 0.0f)})
    {
        SCOPED_TRACE(shift.x);
        const Vector3 before = ship->GetPosition() - start;
        ship->SetPosition(ship->GetPosition() + shift);
        ship->Update(0.0f);
        EXPECT_FLOAT_EQ(ship->GetPosition().x, ship->GetForegroundBatches()->GetWorldOffset().x);
        const Vector3 moved = ship->GetPosition() - start;
        LookAt(deck + moved);
        DrawFrame();
        EXPECT_TRUE(Painted(deck + moved));
        EXPECT_TRUE(Painted(wall + moved));
        EXPECT_TRUE(Painted(back + moved));
        if (std::fabs(shift.x) < 10.0f)
        {
            EXPECT_FALSE(Painted(deck + before)) << "not where it was";
        }
    }
    EXPECT_TRUE(ErrorLogMessagesOutsideDrawing().empty()) << ReadErrorLog();
}

// The crew of a ship drawn by its batches stand in front of its back wall and behind its
// built blocks, whichever queue draws them: one that draws in the order queued (the crew
// after the ship) and the game's, which draws the alpha-tested pieces first and then the
// blended ones and the ship's batches farthest first. The wall still hides the scenery
// behind the ship, and a placeable on the wall stays in front of it.
TEST_F(AirshipTest, TheCrewIsDrawnBetweenTheBackWallAndTheBuiltBlocks)
{
    const std::string white = "../Data/Materials/Textures/White.tga";
    WriteData("../Data/Materials/Test/Tested.lua", SpriteMaterial(white, 1.0f, 0.0f, 0.0f, 0.5f));
    WriteData("../Data/Materials/Test/Blended.lua", SpriteMaterial(white, 1.0f, 0.0f, 0.0f, 0.5f, "BlendAlpha"));
    Airship* ship = MakeShip("maxBlocksX = 8\nmaxBlocksY = 5");
    ASSERT_NE(nullptr, ship) << ReadErrorLog();
    ASSERT_EQ(nullptr, ship->GetStampRenderObject());
    scene.ship = ship;
    ship->SetAnchored(true);
    // A deck of iron plate, and a wooden back wall over it.
    for (int32_t x = 0; x < 8; ++x)
    {
        ship->SetBlockInstance(IntVector2(x, 0), BlockInstance(BackgroundWoodBlockType, IronPlate1Type));
        for (int32_t y = 1; y < 5; ++y)
            ship->SetBlockInstance(IntVector2(x, y), BlockInstance(BackgroundWoodBlockType, ForegroundEmptyType));
    }
    ship->Update(0.0f);
    const Vector3 wall = ship->GetCellCentre(IntVector2(5, 3)) +
                         Vector3(Airship::BackgroundQuadOffset.x, Airship::BackgroundQuadOffset.y, 0.0f);
    const Vector3 deck = ship->GetCellCentre(IntVector2(5, 0)) +
                         Vector3(Airship::ForegroundQuadOffset.x, Airship::ForegroundQuadOffset.y, 0.0f);
    LookAt(wall);

    const struct
    {
        const char* what;
        const wchar_t* material;
        float depth;
        bool onWall;
        bool shows;
    } cases[] = {
        {"an alpha-tested piece of a crew member in front of the wall", L"../Data/Materials/Test/Tested.lua", 0.41f,
         true, true},
        {"a blended piece of a crew member in front of the wall", L"../Data/Materials/Test/Blended.lua", 0.41f, true,
         true},
        {"a placeable on the wall", L"../Data/Materials/Test/Tested.lua", 0.0f, true, true},
        {"alpha-tested scenery behind the ship", L"../Data/Materials/Test/Tested.lua", 0.93f, true, false},
        {"blended scenery behind the ship", L"../Data/Materials/Test/Blended.lua", 0.93f, true, false},
        {"an alpha-tested piece of a crew member behind the deck", L"../Data/Materials/Test/Tested.lua", 0.41f, false,
         false},
        {"a blended piece of a crew member behind the deck", L"../Data/Materials/Test/Blended.lua", 0.41f, false,
         false},
    };
    for (const bool sorted : {false, true})
    {
        SCOPED_TRACE(sorted ? "the game's queue" : "in the order queued");
        DrawFrame(sorted);
        const std::vector<int> bareWall = At(wall);
        const std::vector<int> bareDeck = At(deck);
        EXPECT_TRUE(Painted(wall)) << "the back wall is drawn";
        EXPECT_TRUE(Painted(deck)) << "the deck is drawn";
        EXPECT_NE(bareWall, bareDeck);
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.what);
            const Vector3 where = c.onWall ? wall : deck;
            Sprite picture(c.material, Vector3(0.0f, 0.0f, 0.0f), 1.0f, 1.0f, 1.0f, 1.0f);
            PlaceAtDepth(picture, where, c.depth);
            scene.after.push_back(&picture);
            DrawFrame(sorted);
            scene.after.clear();
            const std::vector<int> seen = At(where);
            if (c.shows)
                EXPECT_TRUE(seen[0] > 200 && seen[1] < 40 && seen[2] < 40)
                    << "in front: " << seen[0] << ", " << seen[1] << ", " << seen[2];
            else
                EXPECT_EQ(c.onWall ? bareWall : bareDeck, seen) << "hidden";
        }
    }
    EXPECT_TRUE(ErrorLogMessagesOutsideDrawing().empty()) << ReadErrorLog();
}
} // namespace

namespace
{
// In view while the sphere round the centre of the ship's box, as wide as the box's
// diagonal, meets the camera's view (40 x 30 units here): a little past the view's edge
// still counts.
TEST_F(AirshipTest, AShipIsInViewWhileTheSphereRoundItsBoxMeetsTheView)
{
    Airship* ship = MakeShip("maxBlocksX = 4\nmaxBlocksY = 2");
    ASSERT_NE(nullptr, ship) << ReadErrorLog();
    LookAt(Vector3(0.0f, 0.0f, 0.0f));
    const float diagonal = ship->GetWorldBounds().GetSize().Length();
    ASSERT_NEAR(std::sqrt(20.0f), diagonal, 1e-4f);
    const struct
    {
        float centreX;
        bool inView;
    } cases[] = {{0.0f, true}, {-19.0f, true}, {20.0f + diagonal - 0.5f, true}, {20.0f + diagonal + 0.5f, false},
                 {-300.0f, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.centreX);
        const Vector3 centre = ship->GetWorldBounds().GetCentre();
        ship->SetPosition(ship->GetPosition() + Vector3(c.centreX - centre.x, -centre.y, 0.0f));
        EXPECT_EQ(c.inView, ship->IsInView());
    }
}
} // namespace
