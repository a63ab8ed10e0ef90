// The room occluders a block grid holds: one reference each, the fade flag of the moment
// an occluder is added, and every reference released when the list is cleared or the
// grid goes.

#include "GridTestSupport.h"

#include "Game/GameObject/Island/RoomOccluder.h"

namespace
{
class BlockGridOccludersTest : public GridWorldTest
{
protected:
    // A room over cells (x, 0)..(x + 1, 1) of the grid, with one reference of the test's
    // own besides the one the grid takes over.
    RoomOccluder* MakeRoom(BlockGridObject* grid, float x)
    {
        const Vector3 origin = grid->GetWorldBounds().min;
        RoomOccluder* room =
            ENGINE_NEW RoomOccluder(grid, AABB(origin + Vector3(x, 0.0f, 0.0f), origin + Vector3(x + 2.0f, 2.0f, 0.0f)), L"");
        if (room)
            room->AddReference();
        return room;
    }
};

TEST_F(BlockGridOccludersTest, EachRoomTakesTheFadeFlagOfItsMomentAndIsReleasedOnce)
{
    BlockGridObject* grid = MakeBareGrid(8, 4, false);
    ASSERT_NE(nullptr, grid);
    BlockGridOccluders& occluders = grid->GetOccluders();
    EXPECT_TRUE(occluders.IsFadeEnabled());

    RoomOccluder* fading = MakeRoom(grid, 0.0f);
    ASSERT_NE(nullptr, fading);
    occluders.Add(fading);
    occluders.SetFadeEnabled(false);
    RoomOccluder* opaque = MakeRoom(grid, 4.0f);
    ASSERT_NE(nullptr, opaque);
    occluders.Add(opaque);
    occluders.Add(nullptr);

    ASSERT_EQ(2u, occluders.GetAll().size()) << "null is passed over";
    EXPECT_EQ(fading, occluders.GetAll()[0]);
    EXPECT_EQ(opaque, occluders.GetAll()[1]);
    EXPECT_TRUE(fading->IsFadeEnabled()) << "held occluders keep the flag they were given";
    EXPECT_FALSE(opaque->IsFadeEnabled());
    EXPECT_EQ(2, fading->GetReferenceCount()) << "the caller's reference is taken over, not added to";

    occluders.Clear();
    EXPECT_TRUE(occluders.GetAll().empty());
    EXPECT_EQ(1, fading->GetReferenceCount());
    EXPECT_EQ(1, opaque->GetReferenceCount());
    occluders.Clear();
    EXPECT_EQ(1, fading->GetReferenceCount()) << "a second clear releases nothing more";

    // The grid lets go of the rooms it still holds when it goes.
    fading->AddReference();
    occluders.Add(fading);
    ASSERT_EQ(2, fading->GetReferenceCount());
    ReleaseGrids();
    EXPECT_EQ(1, fading->GetReferenceCount());
    fading->RemoveReference();
    opaque->RemoveReference();
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}
} // namespace
