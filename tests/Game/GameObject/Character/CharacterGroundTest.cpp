// What a character stands on: the test world's islands and bodies, the ground probe and
// the support check, the feet contacts and crouching, riding and the ground object.

#include "CharacterWorldFixture.h"

#include <cmath>

namespace
{
class CharacterGroundTest : public CharacterWorldTest
{
};
} // namespace

TEST_F(CharacterGroundTest, TheTestWorldPutsIslandCellsAndTheCharacterWhereAsked)
{
    BlockGridObject* island = MakeIsland({"......", "##==##", "######"}, Vector3(-3.0f, -10.0f, 0.0f));
    ASSERT_NE(nullptr, island);
    EXPECT_EQ(6, island->GetWidth());
    EXPECT_EQ(3, island->GetHeight());
    EXPECT_EQ(WoodPlatformType, island->GetBlockInstance(IntVector2(2, 1)).GetForegroundType());
    EXPECT_EQ(StoneBrickType, island->GetBlockInstance(IntVector2(0, 0)).GetForegroundType());
    const Vector3 corner = CellCorner(island, 0, 0);
    EXPECT_NEAR(-3.0f, corner.x, 1e-4f);
    EXPECT_NEAR(-10.0f, corner.y, 1e-4f);
    EXPECT_NEAR(-8.0f, CellTop(island, 1, 1).y, 1e-4f);

    Character* character = SpawnCharacter(CellTop(island, 1, 1));
    ASSERT_NE(nullptr, character);
    ASSERT_NE(nullptr, InputOf(character));
    for (int id = 0; id <= 6; ++id)
        EXPECT_NE(nullptr, FixtureOf(character, id)) << id;
    EXPECT_NEAR(-8.0f, Feet(character), 0.05f);
    EXPECT_TRUE(ErrorLogEntries().empty()) << ReadErrorLog();
}
