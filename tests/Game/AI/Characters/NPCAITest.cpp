// Townsfolk on flat ground: without a wander distance they never step, beyond it they turn
// back at once, and they look at a player in reach unless a wall stands between.

#include "CharacterAIFixture.h"

#include "Game/AI/Characters/NPCAI.h"

#include <cmath>

namespace
{
// The text runs as a Lua file whose globals become the behaviour's fields. The extra lines come
// last, so a field repeated there replaces the common one. The common part ends in a newline, so
// the extra text can start with an assignment.
std::string Townsfolk(const std::string& extra)
{
    return "objectType = 'NPCAI'\nreturnToDormantTime = 15\ntimeBetweenActivateChecks = 1\n" + extra;
}
} // namespace

// Each pair of shortest and longest times is equal, which leaves no spread in the durations. A
// walk is given 2 seconds, so one that ends after a single update was not ended by its time.
TEST_F(CharacterAITest, AnNPCWithoutWanderDistanceAlternatesIdleAndAOneUpdateWalkInPlace)
{
    BlockGridObject* ground = MakeIsland({std::string(60, '.'), std::string(60, '#')}, Vector3());
    ASSERT_NE(nullptr, ground);
    Character* person =
        SpawnPerson(CellTop(ground, 20, 0), Townsfolk("minIdleTime = 0.1\nmaxIdleTime = 0.1\nminWalkTime = 2\n"
                                                      "maxWalkTime = 2\nmaxWanderDistance = 0\n"));
    NPCAI* ai = AIOf<NPCAI>(person);
    ASSERT_NE(nullptr, ai);
    Frames(30);
    // Taken after 30 frames, so that movement while the body settles does not count as a step.
    const float start = person->GetPosition().x;
    int walks = 0;
    NPCState before = ai->GetState();
    for (int i = 0; i < 120; ++i)
    {
        Frames(1);
        if (ai->GetState() == NPCState_Walk)
        {
            ++walks;
            // Two updates in a row in the walk state would fail here, because the state before is
            // refreshed only at the end of the pass.
            EXPECT_NE(NPCState_Walk, before) << "a walk lasts one update";
        }
        before = ai->GetState();
    }
    EXPECT_GE(walks, 5);
    EXPECT_NEAR(start, person->GetPosition().x, 0.05f);
}

// Turning depends on the side as well as the distance. With a limit of 10 and a first walk to the
// right, 12 to the right turns back and 8 walks on, while 12 to the left walks on because that way
// leads home.
TEST_F(CharacterAITest, AnNPCBeyondItsWanderDistanceTurnsBackTheMomentItWalksOn)
{
    BlockGridObject* ground = MakeIsland({std::string(60, '.'), std::string(60, '#')}, Vector3());
    ASSERT_NE(nullptr, ground);
    struct Case
    {
        float fromSpawn;
        bool turns;
    };
    int column = 8;
    for (const Case c : {Case{12.0f, true}, Case{8.0f, false}, Case{-12.0f, false}})
    {
        SCOPED_TRACE(c.fromSpawn);
        // People stay in the world between cases, so each gets a column of his own: 23, 38 and 53,
        // moved to 35, 46 and 41, all on the 60 columns of ground.
        column += 15;
        Character* person = SpawnPerson(CellTop(ground, column, 0), Townsfolk("minIdleTime = 5\nmaxIdleTime = 5\n"
                                                                          "minWalkTime = 5\nmaxWalkTime = 5\n"
                                                                          "maxWanderDistance = 10\n"));
        NPCAI* ai = AIOf<NPCAI>(person);
        ASSERT_NE(nullptr, ai);
        Frames(10); // the body and its model settle
        // Moved along the ground from where he was made, which his strolls keep to.
        person->SetPosition(person->GetPosition() + Vector3(c.fromSpawn, 0.0f, 0.0f));
        // The anchor must have stayed behind when the body was moved, or there would be no
        // distance to turn at.
        ASSERT_NEAR(c.fromSpawn, person->GetPosition().x - ai->GetStrollAnchor().x, 0.05f);
        // Updating the behaviour directly passes 5 seconds for it alone; the world does not step,
        // so the distance just checked still holds.
        ai->Update(5.0f); // the idle time is over
        ASSERT_EQ(NPCState_Walk, ai->GetState());
        ASSERT_FALSE(ai->IsWalkingLeft());
        ai->Update(Dt);
        EXPECT_EQ(c.turns, ai->IsWalkingLeft()) << ReadErrorLog();
        EXPECT_EQ(c.turns ? NPCState_Idle : NPCState_Walk, ai->GetState());
        EXPECT_FLOAT_EQ(c.turns ? -1.0f : 1.0f, ControllerOf(person)->GetMoveInput().x);
    }
}

TEST_F(CharacterAITest, AnNPCLooksAtAPlayerInReachUnlessAWallIsBetween)
{
    std::vector<std::string> rows(12, std::string(70, '.'));
    rows.back() = std::string(70, '#');
    BlockGridObject* ground = MakeIsland(rows, Vector3());
    ASSERT_NE(nullptr, ground);
    PlayerCharacter* player = SpawnPlayer(CellTop(ground, 50, 0));
    ASSERT_NE(nullptr, player);
    // An idle time of 100 seconds keeps him standing for the whole test.
    Character* person = SpawnPerson(CellTop(ground, 10, 0), Townsfolk("minIdleTime = 100\nmaxIdleTime = 100\n"));
    NPCAI* ai = AIOf<NPCAI>(person);
    ASSERT_NE(nullptr, ai);
    EXPECT_FLOAT_EQ(50.0f, ai->GetMaxLookAtDistance());
    Frames(20);
    ai->Update(Dt);
    EXPECT_NEAR(40.0f, std::fabs(player->GetPosition().x - person->GetAimPoint().x), 1.0f);
    // The point looked at is the player's head: the top fifth of the standing body.
    const Vector3 seen = ai->GetLookAtPoint();
    const AABB body = player->GetAABB();
    EXPECT_NEAR(player->GetPosition().x, seen.x, 1e-3f);
    EXPECT_LE(seen.y, body.max.y) << "above the head; the body ends at " << body.max.y;
    // For a body from 0 to 2 high, the point must lie between 1.6 and 2.
    EXPECT_GE(seen.y, body.max.y - 0.2f * (body.max.y - body.min.y)) << "below the head; the body ends at "
                                                                        << body.max.y;
    EXPECT_NEAR(seen.x, ControllerOf(person)->GetAimTarget().x, 1e-3f);

    // A wall between them: the point seen last stays.
    for (int y = 1; y < 11; ++y)
        ground->SetBlockType(IntVector2(30, y), StoneBrickType, 0, true, false, false);
    Frames(1);
    // A fresh look would now give an x 2 units further on, so an unchanged x shows that the old
    // point was kept.
    player->SetPosition(player->GetPosition() + Vector3(2.0f, 0.0f, 0.0f));
    ai->Update(Dt);
    EXPECT_NEAR(seen.x, ai->GetLookAtPoint().x, 1e-3f);
}
