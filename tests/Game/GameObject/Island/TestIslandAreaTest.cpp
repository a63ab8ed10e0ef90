// The test island that movement tests walk, climb and ride on: the area and its raft load
// with an empty error log and hold the ledges, platforms, ladder stack and low ceiling
// their comments describe; the raft moves as one body with its ladder.

#include "GridTestSupport.h"

#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"

#include <string>

namespace
{
const wchar_t* const IslandFile = L"../Data/Areas/Tests/TestIsland.lua";
const wchar_t* const RaftFile = L"../Data/Areas/Tests/TestIslandRaft.lua";

class TestIslandAreaTest : public GridWorldTest
{
protected:
    // The foreground types of one column from row y0 up to row y1 (inclusive), one letter a
    // cell: '#' solid block, '-' platform, 'H' ladder, '.' empty, '?' anything else.
    static std::string Column(const BlockGridObject& grid, int32_t x, int32_t y0, int32_t y1)
    {
        std::string text;
        for (int32_t y = y0; y <= y1; ++y)
        {
            const uint8_t type = grid.GetBlockInstanceOrEmpty(IntVector2(x, y)).GetForegroundType();
            if (type == ForegroundEmptyType)
                text += '.';
            else if (type == LadderPlaceableType)
                text += 'H';
            else if (IsPlatformBlockType(type))
                text += '-';
            else if (IsSolidBlockType(type))
                text += '#';
            else
                text += '?';
        }
        return text;
    }
};
} // namespace

TEST_F(TestIslandAreaTest, TheIslandLoadsWithItsLedgesPlatformsLaddersAndLowCeiling)
{
    ASSERT_TRUE(gameWorld->LoadAreaFromLua(IslandFile)) << ReadErrorLog();
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    WorldArea* area = gameWorld->GetCurrentArea();
    ASSERT_NE(nullptr, area);
    ASSERT_EQ(64, area->GetWidth());
    ASSERT_EQ(32, area->GetHeight());
    EXPECT_NE(nullptr, gameWorld->FindPlayerSpawnPoint());

    // Columns read from row 0 up: four ground rows, then what stands on them.
    struct Case
    {
        int32_t x;
        int32_t top;
        const char* cells;
    };
    const Case cases[] = {
        {5, 8, "####....."},                          // open ground
        {11, 8, "#####...."},                         // the one-block ledge
        {19, 8, "#######.."},                         // the three-block ledge
        {27, 8, "####...-."},                         // the low platform
        {32, 11, "####......-."},                     // the high platform
        {40, 21, "####HHHHHH.HHH...HHH.."},           // ladders: one-cell and three-cell gaps
        {42, 20, "####...............-."},            // the platform beside the ladders' top
        {50, 7, "####..#."},                          // the low ceiling
        {63, 12, "############."},                    // the right wall
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("column " + std::to_string(c.x));
        EXPECT_EQ(c.cells, Column(*area, c.x, 0, c.top));
    }

    // Four ladder segments, each owning the three ladder cells above its support cell.
    int ladders = 0;
    for (PlaceableObject* placeable : area->GetPlaceableSlots().GetSlots())
    {
        if (!placeable || !placeable->IsLadder())
            continue;
        ++ladders;
        const IntVector2 bottom = placeable->GetBottomLeftCoords();
        EXPECT_EQ(40, bottom.x);
        for (int32_t y = bottom.y + 1; y <= bottom.y + 3; ++y)
            EXPECT_EQ(placeable, area->GetPlaceableSlots().GetAt(IntVector2(40, y))) << "row " << y;
    }
    EXPECT_EQ(4, ladders);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(TestIslandAreaTest, TheRaftLoadsIntoAFreeGridAndCarriesItsLadderAlong)
{
    BlockGridObject* raft = MakeBodyGrid(1, 1, true);
    ASSERT_NE(nullptr, raft);
    ASSERT_TRUE(raft->GetLuaText().LoadFromLuaFile(RaftFile));
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    ASSERT_EQ(12, raft->GetWidth());
    ASSERT_EQ(6, raft->GetHeight());
    EXPECT_EQ("##....", Column(*raft, 0, 0, 5));
    EXPECT_EQ("#..-..", Column(*raft, 4, 0, 5));
    EXPECT_EQ("#HHH..", Column(*raft, 9, 0, 5));
    PlaceableObject* ladder = raft->GetPlaceableSlots().GetAt(IntVector2(9, 2));
    ASSERT_NE(nullptr, ladder);
    ASSERT_TRUE(ladder->IsLadder());

    // Sent sideways, the grid's body takes its ladder with it.
    const Vector3 start = raft->GetPosition();
    const Vector3 ladderOffset = ladder->GetPosition() - start;
    const float dt = 1.0f / 60.0f;
    for (int frame = 0; frame < 30; ++frame)
    {
        raft->SetVelocity(Vector3(6.0f, 0.0f, 0.0f));
        manager->Update(dt);
        raft->Update(dt);
    }
    const Vector3 moved = raft->GetPosition() - start;
    EXPECT_NEAR(3.0f, moved.x, 0.2f);
    const Vector3 ladderNow = ladder->GetPosition() - raft->GetPosition();
    EXPECT_NEAR(ladderOffset.x, ladderNow.x, 1e-3f);
    EXPECT_NEAR(ladderOffset.y, ladderNow.y, 1e-3f);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}
