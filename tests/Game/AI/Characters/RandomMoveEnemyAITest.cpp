// The bandit's behaviour: its weighted moves toward and away from the player (and a stop
// when no weight is above 0), closing in without attacking when it has no firing pattern,
// waking when hurt, turning at walls and at doors it may not open, and opening the others
// without a word to the player.

#include "CharacterAIFixture.h"

#include "Game/AI/Characters/RandomMoveEnemyAI.h"
#include "Game/GameObject/Placeable/Kinds/DoorObject.h"
#include "Game/GameObject/Placeable/SharedPlaceableInfo.h"

#include <memory>

namespace
{
// The extra lines go last, so they can add keys or set one of these again, and they have to be
// whole Lua statements. The shortest and longest idle move times are both 0.5, which fixes the
// length of an idle move. No firing pattern is set here; a test that wants one adds
// QuickPattern().
std::string Bandit(const std::string& extra)
{
    return "objectType = 'RandomMoveEnemyAI'\nidleChangeMoveMinTime = 0.5\nidleChangeMoveMaxTime = 0.5\n"
           "returnToIdleTime = 10\nmaxSightRange = 25\nmaxFireRange = 25\nminFireRange = 5\n"
           "moveWhileShootingNoSight = false\nmoveWhileShootingInSight = false\n"
           "returnToDormantTime = 15\ntimeBetweenActivateChecks = 1\n" +
           extra;
}

// Gives the five weights as Lua lines, the idle pair first and then the three for moving to the
// target. std::to_string writes them in plain decimals, 4 as 4.000000, which Lua reads back as the
// same number.
std::string Weights(float idleStop, float idleMove, float stop, float forward, float backward)
{
    return "idleStopWeight = " + std::to_string(idleStop) + "\nidleMoveWeight = " + std::to_string(idleMove) +
           "\nmoveToTargetStopWeight = " + std::to_string(stop) + "\nmoveToTargetForwardWeight = " +
           std::to_string(forward) + "\nmoveToTargetBackwardWeight = " + std::to_string(backward) + "\n";
}
} // namespace

// DrawMove is called straight on the behaviour, with no world or character. Its first argument
// picks the set of weights: true takes the moveToTarget ones, false the idle ones.
TEST_F(CharacterAITest, ABanditDrawsItsMovesByTheWeightsAndStopsWhenNoneIsAboveZero)
{
    std::unique_ptr<BaseAI> built(MakeAI(Bandit(Weights(1, 1, 1, 4, 1) + QuickPattern())));
    auto* ai = dynamic_cast<RandomMoveEnemyAI*>(built.get());
    ASSERT_NE(nullptr, ai) << ReadErrorLog();
    struct Case
    {
        const char* what;
        float targetX;
        float expectedX;
    };
    // With a minFireRange of 5, the heavy forward weight goes right for a player at 30 and left
    // for one at -30. At 3 it goes left too, which is away from the player, while at -2 left is
    // still toward him.
    const Case cases[] = {
        {"far right", 30.0f, 1.0f},
        {"left", -30.0f, -1.0f},
        {"left and near", -2.0f, -1.0f},
        {"right within the least firing range", 3.0f, -1.0f},
    };
    const int draws = 3000;
    for (const Case& c : cases)
    {
        int hits = 0;
        for (int i = 0; i < draws; ++i)
            hits += ai->DrawMove(true, 0.0f, c.targetX).x == c.expectedX;
        // Stop, forward and backward weigh 1, 4 and 1, so the favoured direction comes up in 4 of
        // 6 draws. Over 3000 draws the standard deviation of that share is about 0.009, so 0.04
        // leaves ample room for chance.
        EXPECT_NEAR(2.0 / 3.0, static_cast<double>(hits) / draws, 0.04) << c.what;
    }

    // Every weight 0 or below: the character stops, it does not walk left for ever.
    std::unique_ptr<BaseAI> still(MakeAI(Bandit(Weights(0, -1, 0, 0, 0) + QuickPattern())));
    auto* stopped = dynamic_cast<RandomMoveEnemyAI*>(still.get());
    ASSERT_NE(nullptr, stopped);
    // Repeated because a single draw could give 0 by luck. Both sets are tried: the idle one holds
    // 0 and -1, the moveToTarget one three zeros.
    for (int i = 0; i < 200; ++i)
    {
        ASSERT_EQ(0.0f, stopped->DrawMove(false, 0.0f, 30.0f).x);
        ASSERT_EQ(0.0f, stopped->DrawMove(true, 0.0f, 30.0f).x);
    }
}

// Bandit and player stand 12 columns apart, inside the sight and fire ranges of 25 and beyond the
// least range of 5. Distance alone would let it attack, so the missing pattern is what holds it
// back.
TEST_F(CharacterAITest, ABanditWithoutFiringPatternIsReportedAndClosesInWithoutAttacking)
{
    BlockGridObject* ground = MakeIsland({std::string(60, '.'), std::string(60, '#')}, Vector3());
    ASSERT_NE(nullptr, ground);
    PlayerCharacter* player = SpawnPlayer(CellTop(ground, 40, 0));
    ASSERT_NE(nullptr, player);
    // Cleared after the ground and the player are made, so that what is found in the log below
    // comes from the bandit.
    ClearErrorLog();
    Character* bandit = SpawnPerson(CellTop(ground, 28, 0), Bandit(Weights(1, 1, 1, 4, 1)));
    auto* ai = AIOf<RandomMoveEnemyAI>(bandit);
    ASSERT_NE(nullptr, ai);
    EXPECT_EQ(nullptr, ai->GetFiringPattern());
    EXPECT_NE(std::string::npos, ReadErrorLog().find("has no usable \"firingPattern\"")) << ReadErrorLog();
    bool attacked = false;
    for (int i = 0; i < 180; ++i)
    {
        Frames(1);
        // Looked at after each frame, since an attack that began and ended within the 180 frames
        // would not show in the final state.
        attacked |= ai->GetState() == EnemyState_Attack;
    }
    EXPECT_FALSE(attacked);
    EXPECT_EQ(EnemyState_MoveToTarget, ai->GetState());
    EXPECT_TRUE(ai->IsAggressive());
    EXPECT_FALSE(ControllerOf(bandit)->GetPrimaryActionHeld());
}

// No player is spawned, so there is nobody to see, and 77 is an id the test gives to no object.
// The hit alone has to bring the bandit out of Idle.
TEST_F(CharacterAITest, ABanditHurtWhileIdleGoesAfterTheUnseenAttacker)
{
    BlockGridObject* ground = MakeIsland({std::string(40, '.'), std::string(40, '#')}, Vector3());
    ASSERT_NE(nullptr, ground);
    Character* bandit = SpawnPerson(CellTop(ground, 10, 0), Bandit(Weights(1, 1, 1, 4, 1) + QuickPattern()));
    auto* ai = AIOf<RandomMoveEnemyAI>(bandit);
    ASSERT_NE(nullptr, ai);
    // One update first, to show that it stays idle by itself before it is hurt.
    ai->Update(Dt);
    ASSERT_EQ(EnemyState_Idle, ai->GetState());
    HitInfo hit;
    hit.attackerId = 77;
    ai->OnDamaged(hit);
    EXPECT_EQ(EnemyState_MoveToTarget, ai->GetState());
    for (int i = 0; i < 60; ++i)
        ai->Update(Dt);
    EXPECT_EQ(EnemyState_MoveToTarget, ai->GetState()) << "it looks for ten seconds";
}

TEST_F(CharacterAITest, ABanditTurnsAtWallsAndAtDoorsItMayNotOpenAndOpensTheOthers)
{
    std::unique_ptr<BaseAI> built(MakeAI(Bandit(Weights(1, 1, 1, 4, 1) + QuickPattern())));
    auto* ai = dynamic_cast<RandomMoveEnemyAI*>(built.get());
    ASSERT_NE(nullptr, ai);
    // Two walls within one move: the first reverses it, the second stops it.
    ai->SetMove(Vector3(1.0f, 0.0f, 0.0f));
    // The move starts at x = 1, the wall turns it to -1, and the pit that follows in the same move
    // brings it to 0 instead of back to 1.
    ai->ReactToObstacle(ObstacleCheck_UnjumpableObstacle, nullptr);
    EXPECT_EQ(-1.0f, ai->GetMoveDirection().x);
    ai->ReactToObstacle(ObstacleCheck_UnjumpablePit, nullptr);
    EXPECT_EQ(0.0f, ai->GetMoveDirection().x);

    // The extra text is added to the door's file. A case that passes expects two things at once:
    // the move keeps its direction and the door ends up open.
    struct Case
    {
        const char* what;
        const char* extra;
        bool open;
        bool passes;
    };
    const Case cases[] = {
        {"a closed door is opened", "", false, true},
        {"an open door is passed", "", true, true},
        {"a locked door turns it", "locked = true\n", false, false},
        {"a switch-worked door turns it", "controlledBySwitch = true\n", false, false},
    };
    // Names the door's file and places the door. It runs 2, 7, 12, 17, which keeps the four doors
    // apart and inside the grid of 30 columns.
    int column = 2;
    BlockGridObject* grid = MakeBareGrid(30, 8, false);
    ASSERT_NE(nullptr, grid);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A file of its own for each door: object files are read once.
        const std::string file = "Door" + std::to_string(column) + ".lua";
        WriteText(file, std::string("objectType = \"DoorObject\"\nname = \"Door\"\nnumCellsX = 1\nnumCellsY = 4\n"
                                          "placementMap = \"2666\"\nisRotatable = false\nisBuildingObject = true\n"
                                          "interactive = true\nopenSound = \"\"\ncloseSound = \"\"\n") +
                                  c.extra);
        const Vector3 origin;
        auto* door = dynamic_cast<DoorObject*>(gameWorld->CreateObject(WidePath(file), &origin, 0.0f));
        ASSERT_NE(nullptr, door);
        SharedPlaceableInfo info;
        info.hitPoints = 100.0f;
        info.brokenHitPoints = 50.0f;
        door->SetSharedInfo(L"Door", info);
        door->PlaceOnGrid(IntVector2(column, 1), Vector2(0.0f, 1.0f), grid, 0.0f, false);
        column += 5;
        if (c.open)
            door->SetDoorState(DoorObject::Open);
        // A new move for each door. The turns of an earlier case must not count here, or the
        // second door that refuses would stop the bandit at 0 instead of turning it to -1.
        ai->SetMove(Vector3(1.0f, 0.0f, 0.0f));
        ai->ReactToObstacle(ObstacleCheck_Door, door);
        EXPECT_EQ(c.passes ? 1.0f : -1.0f, ai->GetMoveDirection().x);
        EXPECT_EQ(c.passes, door->GetCurrentState() == DoorObject::Open);
    }
    // Checked once after the loop, so it covers the refused doors as well as the opened ones.
    EXPECT_TRUE(messages.shown.empty()) << "the player is told nothing of the bandit's doors";
}
