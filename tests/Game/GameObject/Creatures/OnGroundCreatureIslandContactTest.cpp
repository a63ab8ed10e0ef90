// An island touches a creature's body cell by cell: one cell's contact ending (walking off
// it, or a cell beside the feet that the body only brushed on landing) must not take the
// whole island from under the creature while other cells still hold it up.

#include "OnGroundCreatureFixture.h"

namespace
{
class OnGroundCreatureIslandContactTest : public OnGroundCreatureWorldTest
{
};
} // namespace

TEST_F(OnGroundCreatureIslandContactTest, ABeastWalkingOrRestingAcrossCellsStaysOnTheGround)
{
    // A floor whose top lies at y = 0 from x = 0 to 30, with a step a cell high at x 24.
    ASSERT_NE(nullptr, MakeIsland({"........................######",
                                   "##############################"},
                                  Vector3(0.0f, -1.0f, 0.0f)));
    for (const float dt : {1.0f / 30.0f, 1.0f / 60.0f, 1.0f / 144.0f})
    {
        SCOPED_TRACE(dt);
        // Dropped onto the line between two cells.
        OnGroundCreature* beast = SpawnBeast(BeastSettings(), Vector3(4.0f, 1.5f, 0.0f));
        ASSERT_NE(nullptr, beast);
        int frames = 0;
        while (beast->GetState() != OnGroundCreatureState_OnGround && frames < static_cast<int>(3.0f / dt))
        {
            FramesAt(1, dt);
            ++frames;
        }
        ASSERT_EQ(OnGroundCreatureState_OnGround, beast->GetState());
        // Resting, then walking over a dozen cells: on the ground all the while.
        int offGround = 0;
        for (int i = 0; i < static_cast<int>(1.0f / dt); ++i)
        {
            FramesAt(1, dt);
            offGround += beast->GetState() != OnGroundCreatureState_OnGround;
        }
        beast->SetMoveDirection(Vector3(1.0f, 0.0f, 0.0f));
        for (int i = 0; i < static_cast<int>(2.5f / dt) && beast->GetPosition().x < 20.0f; ++i)
        {
            FramesAt(1, dt);
            offGround += beast->GetState() != OnGroundCreatureState_OnGround;
        }
        EXPECT_GT(beast->GetPosition().x, 12.0f);
        EXPECT_EQ(0, offGround) << "frames out of the ground state";
        EXPECT_FALSE(beast->GetGroundContacts().GetContacts().empty());
        gameWorld->DestroyObject(beast);
        FramesAt(1, dt);
    }
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}
