// Room occluders on a grid in the main game state's world: hidden room cells with their
// visible walls, the reveal once a border cell is revealed while the room is in the
// camera's view, the half-second fade, rooms restored from a save, and rooms that lie
// outside their grid.

#include "TestSupport.h"

#include "Core/IO/GameFileSystem.h"
#include "Core/Math/Matrix44.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameManager.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/GasGrid.h"
#include "Game/GameObject/Island/RoomOccluder.h"
#include "Game/States/MainGameState.h"
#include "Game/World/GameWorld.h"
#include "Lua/GlobalScriptConfig.h"
#include "Render/OrthoCamera.h"
#include "Render/Sprite.h"

namespace
{
class RoomOccluderTest : public SingletonTest
{
protected:
    void SetUp() override
    {
        SingletonTest::SetUp();
        bringUp.Start(GameBringUp::Files().With(GameBringUp::Entry::GameManager));
        MainGameState* state = GameManager::GetInstance()->GetMainGameState();
        ASSERT_NE(nullptr, state);
        camera = state->GetCamera();
        ASSERT_NE(nullptr, camera);
        // A 40 x 30 grid; cell (x, y) covers origin + (x..x+1, y..y+1).
        grid = ENGINE_NEW BlockGridObject(L"Grid");
        ASSERT_NE(nullptr, grid);
        grid->Initialize(900, state->GetWorld(), nullptr, 0.0f);
        grid->Resize(40, 30);
        origin = grid->GetWorldBounds().min;
        LookAt(Vector3(5000.0f, 5000.0f, 0.0f));
        ClearErrorLog();
    }
    void TearDown() override
    {
        if (grid)
        {
            grid->Uninitialize();
            delete grid;
        }
        bringUp.TakeDown();
        SingletonTest::TearDown();
    }

    // Points the camera at a point of the grid's space (origin at cell (0, 0)'s corner).
    void LookAtCell(float x, float y) { LookAt(origin + Vector3(x, y, 0.0f)); }
    void LookAt(const Vector3& position)
    {
        Matrix44 transform;
        transform.m[12] = position.x;
        transform.m[13] = position.y;
        camera->SetTransform(transform);
    }

    // The room of cells 10..15 x 5..9 (end cells 16 and 10 exclusive).
    RoomOccluder* AddRoom()
    {
        RoomOccluder* room =
            ENGINE_NEW RoomOccluder(grid, AABB(origin + Vector3(10.0f, 5.0f, 0.0f), origin + Vector3(16.0f, 10.0f, 0.0f)), L"");
        if (room)
            grid->GetOccluders().Add(room);
        return room;
    }

    bool Revealed(int x, int y) const { return grid->GetBlockInstance(IntVector2(x, y)).IsRevealed(); }

    OrthoCamera* camera = nullptr;
    BlockGridObject* grid = nullptr;
    Vector3 origin;
};

TEST_F(RoomOccluderTest, AHiddenRoomKeepsItsWallsVisible)
{
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            grid->SetCellRevealed(true, IntVector2(x, y));
    RoomOccluder* room = AddRoom();
    ASSERT_NE(nullptr, room);
    EXPECT_EQ(IntVector2(10, 5), room->GetCellMin());
    EXPECT_EQ(IntVector2(16, 10), room->GetCellMax());
    EXPECT_FLOAT_EQ(0.5f, room->GetAlpha());
    const AABB& cover = room->GetCoverBounds();
    EXPECT_NEAR(9.9f, cover.min.x - origin.x, 1e-4f);
    EXPECT_NEAR(3.75f, cover.min.y - origin.y, 1e-4f);
    EXPECT_NEAR(16.5f, cover.max.x - origin.x, 1e-4f);
    EXPECT_NEAR(9.9f, cover.max.y - origin.y, 1e-4f);

    // The inner ring runs from (11, 6) up to but not including (14, 8) on each side; the
    // corner (14, 8) is not part of it.
    for (int y = 5; y < 10; ++y)
    {
        for (int x = 10; x < 16; ++x)
        {
            const bool ring = (x >= 11 && x <= 14 && y >= 6 && y <= 8) && (x == 11 || y == 6 || x == 14 || y == 8) &&
                              !(x == 14 && y == 8);
            EXPECT_EQ(ring, Revealed(x, y)) << x << ", " << y;
            EXPECT_TRUE(grid->GetBlockInstance(IntVector2(x, y)).HasRoomMark()) << x << ", " << y;
        }
    }
    EXPECT_TRUE(Revealed(9, 5));
    EXPECT_FALSE(grid->GetBlockInstance(IntVector2(9, 5)).HasRoomMark());
}

TEST_F(RoomOccluderTest, ARoomIsRevealedTheFirstFrameItIsInViewWithARevealedBorderCellThenFades)
{
    RoomOccluder* room = AddRoom();
    ASSERT_NE(nullptr, room);
    grid->SetCellRevealed(true, IntVector2(15, 7));

    // Out of view nothing happens.
    for (int i = 0; i < 3; ++i)
        grid->Update(0.1f);
    EXPECT_FALSE(room->IsRevealed());
    EXPECT_FLOAT_EQ(0.5f, room->GetAlpha());
    EXPECT_FALSE(Revealed(12, 7));

    LookAtCell(13.0f, 7.5f);
    grid->Update(0.1f);
    EXPECT_TRUE(room->IsRevealed());
    EXPECT_TRUE(Revealed(12, 7));
    EXPECT_TRUE(Revealed(10, 5));
    // The fade starts in the same update: 0.5 - 0.1 left, the cover at twice that.
    EXPECT_NEAR(0.4f, room->GetAlpha(), 1e-6f);
    grid->Update(0.3f);
    EXPECT_NEAR(0.1f, room->GetAlpha(), 1e-6f);
    grid->Update(0.3f);
    EXPECT_FLOAT_EQ(0.0f, room->GetAlpha());

    // Revealed rooms never hide again.
    grid->SetCellRevealed(false, IntVector2(15, 7));
    grid->Update(0.1f);
    EXPECT_TRUE(room->IsRevealed());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(RoomOccluderTest, WithoutABorderCellRevealedTheRoomStaysCoveredInView)
{
    RoomOccluder* room = AddRoom();
    ASSERT_NE(nullptr, room);
    LookAtCell(13.0f, 7.5f);
    // A revealed cell just outside the border does not count.
    grid->SetCellRevealed(true, IntVector2(16, 7));
    for (int i = 0; i < 5; ++i)
        grid->Update(0.2f);
    EXPECT_FALSE(room->IsRevealed());
    EXPECT_FLOAT_EQ(0.5f, room->GetAlpha());
}

TEST_F(RoomOccluderTest, GasInACoveredRoomInViewIsNotShown)
{
    grid->CreateGasGrid(1.0f, GasType_Poison, 1.0f, 1.0f, 0.0f);
    GasGrid* gas = grid->GetGas().GetGrid();
    ASSERT_NE(nullptr, gas);
    StaticArray2D<GasDisplayCell>& display = gas->GetDisplay();
    for (int32_t y = 0; y < display.GetHeight(); ++y)
        for (int32_t x = 0; x < display.GetWidth(); ++x)
            display.Get(x, y).visible = true;
    const IntVector2& margin = gas->GetMargin();
    RoomOccluder* room = AddRoom();
    ASSERT_NE(nullptr, room);

    grid->Update(0.1f);
    EXPECT_TRUE(display.Get(IntVector2(12, 7) + margin).visible) << "out of view nothing is hidden";
    LookAtCell(13.0f, 7.5f);
    grid->Update(0.1f);
    for (int32_t y = 4; y <= 10; ++y)
    {
        for (int32_t x = 9; x <= 16; ++x)
        {
            const bool inside = x >= 10 && x < 16 && y >= 5 && y < 10;
            EXPECT_EQ(!inside, display.Get(IntVector2(x, y) + margin).visible) << x << ", " << y;
        }
    }
}

TEST_F(RoomOccluderTest, WithFadingOffTheCoverStaysOpaque)
{
    grid->GetOccluders().SetFadeEnabled(false);
    RoomOccluder* room = AddRoom();
    ASSERT_NE(nullptr, room);
    EXPECT_FALSE(room->IsFadeEnabled());
    grid->SetCellRevealed(true, IntVector2(10, 5));
    LookAtCell(13.0f, 7.5f);
    grid->Update(1.0f);
    EXPECT_TRUE(room->IsRevealed());
    EXPECT_FLOAT_EQ(0.5f, room->GetAlpha());
}

TEST_F(RoomOccluderTest, ARoomLoadedAsRevealedFadesAgainOnceInView)
{
    RoomOccluder* room = AddRoom();
    ASSERT_NE(nullptr, room);
    room->RevealFromSave();
    EXPECT_FALSE(room->IsRevealed());
    EXPECT_TRUE(room->IsSavedAsRevealed()) << "saving it again keeps it open";
    EXPECT_TRUE(Revealed(12, 7));
    EXPECT_TRUE(Revealed(10, 5));
    grid->Update(0.1f);
    EXPECT_FLOAT_EQ(0.5f, room->GetAlpha()) << "out of view the cover stays";

    LookAtCell(13.0f, 7.5f);
    grid->Update(0.1f);
    EXPECT_TRUE(room->IsRevealed());
    EXPECT_NEAR(0.4f, room->GetAlpha(), 1e-6f);
}

TEST_F(RoomOccluderTest, ARoomOutsideTheGridTouchesNoCells)
{
    // Each room clamps to an empty range of cells: nothing is hidden or read.
    const AABB outside[] = {AABB(origin + Vector3(-20.0f, -20.0f, 0.0f), origin + Vector3(-5.0f, -5.0f, 0.0f)),
                            AABB(origin + Vector3(50.0f, 5.0f, 0.0f), origin + Vector3(60.0f, 10.0f, 0.0f)),
                            AABB(origin + Vector3(5.0f, -10.0f, 0.0f), origin + Vector3(10.0f, -5.0f, 0.0f))};
    for (const AABB& bounds : outside)
    {
        RoomOccluder* room = ENGINE_NEW RoomOccluder(grid, bounds, L"");
        ASSERT_NE(nullptr, room);
        grid->GetOccluders().Add(room);
        LookAt(bounds.GetCentre());
        grid->Update(0.1f);
        EXPECT_FALSE(room->IsRevealed());
    }
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}
} // namespace

namespace
{
// Clearing a grid's contents (an in-place reload reads them again) lets its occluders go:
// none is left in the list, and the one reference the grid held is released.
TEST_F(RoomOccluderTest, ClearingTheGridsContentsReleasesItsRooms)
{
    RoomOccluder* kept = AddRoom();
    ASSERT_NE(nullptr, kept);
    ASSERT_NE(nullptr, AddRoom());
    kept->AddReference();
    ASSERT_EQ(2, kept->GetReferenceCount());
    grid->ClearContents();
    EXPECT_TRUE(grid->GetOccluders().GetAll().empty());
    EXPECT_EQ(1, kept->GetReferenceCount()) << "the grid's reference is released";
    kept->RemoveReference();
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}
} // namespace
