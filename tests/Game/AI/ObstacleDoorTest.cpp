// A closed door ahead of a walker is a door, whatever its height: the obstacle ray names
// the door standing in the struck cell.

#include "../GameObject/Placeable/PlaceableTestSupport.h"

#include "Game/AI/ObstacleCheckSettings.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Placeable/Kinds/DoorObject.h"

namespace
{
class ObstacleDoorTest : public PlaceableTest
{
};
} // namespace

TEST_F(ObstacleDoorTest, AClosedDoorAheadIsADoorWhateverItsHeight)
{
    BlockGridObject* grid = MakeBodyGrid(12, 12, false);
    ASSERT_NE(nullptr, grid);
    for (int x = 0; x < 12; ++x)
        grid->SetBlockType(IntVector2(x, 0), StoneBrickType, 0, true, false, false);
    // A door one cell wide: its support cell at row 1, three door cells above it.
    WriteText("Door.lua", "objectType = \"DoorObject\"\nname = \"Door\"\nnumCellsX = 1\nnumCellsY = 4\n"
                          "placementMap = \"2666\"\nisRotatable = false\nisBuildingObject = true\n"
                          "interactive = true\nopenSound = \"\"\ncloseSound = \"\"\n");
    auto* door = dynamic_cast<DoorObject*>(MakePlaced(*grid, Path("Door.lua"), IntVector2(6, 1)));
    ASSERT_NE(nullptr, door);
    ASSERT_EQ(DoorObject::Closed, door->GetCurrentState());

    // A walker two cells before it, level with its lowest door cell.
    const Vector3 walker = grid->GetCellCentre(IntVector2(4, 2)) + grid->GetCollisionOffset();
    ObstacleRayHit hit;
    ASSERT_TRUE(CastObstacleRay(walker, nullptr, walker + Vector3(3.0f, 0.0f, 0.0f), hit));
    EXPECT_EQ(ObstacleCheck_Door, hit.kind);
    EXPECT_EQ(door, hit.object);

    const ObstacleCheckSettings settings;
    for (bool canJump : {true, false})
    {
        ObstacleCheckResult result = ObstacleCheck_Hit;
        CheckObstacleAhead(settings, walker + Vector3(1.0f, 0.0f, 0.0f), Vector3(1.0f, 0.0f, 0.0f), nullptr, canJump,
                           result);
        EXPECT_EQ(ObstacleCheck_Door, result) << canJump;
    }
    // The floor is a plain hit: the grid itself.
    ASSERT_TRUE(CastObstacleRay(walker, nullptr, walker - Vector3(0.0f, 3.0f, 0.0f), hit));
    EXPECT_EQ(ObstacleCheck_Hit, hit.kind);
    EXPECT_EQ(grid, hit.object);
}
