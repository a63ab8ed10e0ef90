// The mechanics the ground creature AIs share: the direction selectors (zero weights, the
// level target), the obstacle answers of each table (reverse then stop, the pit the mantis
// turns at), the ground and air reactions on real terrain, the air heading, the mouse
// bands of the tamed steering, the deflection, the behaviour states and the target held by
// id.

#include "../GroundCreatureWorldFixture.h"

#include "Box2D/Box2DManager.h"
#include "Core/Math/Random.h"
#include "Game/AI/Creatures/BasiliskAI.h"
#include "Game/AI/Creatures/Mechanics/BehaviourStateMachine.h"
#include "Game/AI/Creatures/Mechanics/CreatureWanderer.h"
#include "Game/AI/Creatures/Mechanics/DirectionSelectors.h"
#include "Game/AI/Creatures/Mechanics/ObstacleReaction.h"
#include "Game/AI/Creatures/Mechanics/ProjectileRicochet.h"
#include "Game/AI/Creatures/Mechanics/TamedSteering.h"
#include "Game/AI/Creatures/Mechanics/TargetAcquisition.h"

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace
{
// The directions a selector gives over many draws, as their x.
std::set<float> Outcomes(const DirectionSelectors& selectors, bool towards, float targetX, float ownX)
{
    // The set keeps each distinct x once, so a test can compare it with the exact outcomes it
    // expects: a direction that never turns up and one that should not turn up both fail the
    // comparison.
    std::set<float> seen;
    // A single draw proves nothing about weights. Three hundred make it very unlikely that a
    // direction with a fair share of the weight is missed by chance.
    for (int i = 0; i < 300; ++i)
        seen.insert((towards ? selectors.ChooseTowards(targetX, ownX) : selectors.ChooseIdle()).x);
    return seen;
}

// Adds nothing to AppDataTest. It gives the tests below that count error log entries a suite name
// of their own.
class LoggedMechanicsTest : public AppDataTest
{
};
} // namespace

// Each row runs the selector many times and compares the whole set of x values. A weight of zero
// must remove its direction completely, and when nothing is left to draw the answer is to stand, x
// = 0.
TEST(DirectionSelectorsTest, ZeroWeightsAreNeverDrawnAndALevelTargetCountsAsLeft)
{
    // A fixed seed makes the draws the same on each run, so a failure can be repeated.
    RandomSeed(3);
    struct Case
    {
        const char* what;
        DirectionWeights weights;
        bool towards;
        float targetX;
        std::set<float> expected;
    };
    // Starts from the default weights and clears one, so the remaining weights still decide
    // between left and right.
    DirectionWeights walkOnly;
    walkOnly.idleStop = 0.0f;
    DirectionWeights standOnly;
    standOnly.idleMove = 0.0f;
    const DirectionWeights none{0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    // In the rows that move towards a target the third weight is zero, so standing is ruled out.
    // The fourth alone then leads to the target's side, and the fifth alone to the opposite side.
    const DirectionWeights forwardOnly{1.0f, 1.0f, 0.0f, 1.0f, 0.0f};
    const DirectionWeights backwardOnly{1.0f, 1.0f, 0.0f, 0.0f, 1.0f};
    const Case cases[] = {
        {"defaults: all three", DirectionWeights(), false, 0.0f, {-1.0f, 0.0f, 1.0f}},
        {"idle stop weight 0: always walks", walkOnly, false, 0.0f, {-1.0f, 1.0f}},
        {"both move weights 0: always stands", standOnly, false, 0.0f, {0.0f}},
        {"every weight 0: stands", none, false, 0.0f, {0.0f}},
        {"every weight 0, towards a target: stands", none, true, 5.0f, {0.0f}},
        {"forward only, target right", forwardOnly, true, 5.0f, {1.0f}},
        {"forward only, target left", forwardOnly, true, -5.0f, {-1.0f}},
        {"forward only, target level: left", forwardOnly, true, 0.0f, {-1.0f}},
        {"backward only, target level: away from the left", backwardOnly, true, 0.0f, {1.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const DirectionSelectors selectors(c.weights);
        // The creature's own x is 0 in each row, so the sign of targetX is the side of the target.
        // With both at 0 the target counts as left: forward gives -1 and backward gives +1.
        EXPECT_EQ(Outcomes(selectors, c.towards, c.targetX, 0.0f), c.expected);
    }
    // A copy draws alike.
    const DirectionSelectors original(forwardOnly);
    const DirectionSelectors copy = original;
    EXPECT_EQ(Outcomes(copy, true, 3.0f, 0.0f), (std::set<float>{1.0f}));
}

// Runs each check result through the walker table, the mantis table and the air answers. A result
// that none of them expects must yield no reaction and leave an error entry.
TEST_F(LoggedMechanicsTest, EachObstacleTableAnswersEachResultAndReportsTheUnexpected)
{
    // The counts at the end are totals over the log, so entries left from earlier must go first.
    ClearErrorLog();
    struct Case
    {
        int32_t result;
        ObstacleAnswer walker;
        ObstacleAnswer mantis;
        ObstacleAnswer air;
    };
    // The tables differ in three results. Jumpable obstacles and pits make a walker jump up and
    // the mantis jump now, while in the air the obstacle turns the creature and the pit is
    // ignored. An unjumpable pit turns the mantis alone.
    const Case cases[] = {
        {ObstacleCheck_Clear, ObstacleAnswer_None, ObstacleAnswer_None, ObstacleAnswer_None},
        {ObstacleCheck_JumpableObstacle, ObstacleAnswer_JumpUp, ObstacleAnswer_JumpNow, ObstacleAnswer_ReverseOrStop},
        {ObstacleCheck_UnjumpableObstacle, ObstacleAnswer_ReverseOrStop, ObstacleAnswer_ReverseOrStop,
         ObstacleAnswer_ReverseOrStop},
        {ObstacleCheck_JumpablePit, ObstacleAnswer_JumpUp, ObstacleAnswer_JumpNow, ObstacleAnswer_None},
        // Walkers walk on over an edge; the mantis turns back.
        {ObstacleCheck_UnjumpablePit, ObstacleAnswer_None, ObstacleAnswer_ReverseOrStop, ObstacleAnswer_None},
        {ObstacleCheck_Door, ObstacleAnswer_ReverseOrStop, ObstacleAnswer_ReverseOrStop, ObstacleAnswer_ReverseOrStop},
        {ObstacleCheck_Hit, ObstacleAnswer_None, ObstacleAnswer_None, ObstacleAnswer_None},
        {-1, ObstacleAnswer_None, ObstacleAnswer_None, ObstacleAnswer_None},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.result);
        EXPECT_EQ(ObstacleReaction::GroundAnswerOf(GroundReactionTable::Walker, c.result), c.walker);
        EXPECT_EQ(ObstacleReaction::GroundAnswerOf(GroundReactionTable::Mantis, c.result), c.mantis);
        EXPECT_EQ(ObstacleReaction::AirAnswerOf(c.result), c.air);
    }
    // Each row asks three times, for walker, mantis and air, and each question logs its own entry.
    // One unexpected result therefore gives three.
    EXPECT_EQ(ErrorLogCount("Unexpected obstacle check result encounterd: 6"), 3);
    EXPECT_EQ(ErrorLogCount("Unexpected obstacle check result encounterd: -1"), 3);
}

// The area is 100 by 50 with the creature in its middle. A mouse within 10 of an edge gives a
// straight unit direction towards that edge, and elsewhere the unit vector from creature to mouse
// is expected.
TEST(TamedSteeringTest, TheMouseNearAnEdgeSteersStraightElseTowardsIt)
{
    AABB bounds;
    bounds.min = Vector3(0.0f, 0.0f, 0.0f);
    bounds.max = Vector3(100.0f, 50.0f, 0.0f);
    const Vector3 creature(50.0f, 25.0f, 0.0f);
    struct Case
    {
        Vector3 mouse;
        Vector3 expected;
    };
    // The corner rows tell the two rules apart. From (50, 25) the plain direction to (5, 45) would
    // be about (-0.91, 0.41), yet (-1, 0) is expected. The point (10.1, 39.9) lies 10.1 from the
    // left and top edges, just outside both bands, so it must lean both ways. For (53, 29) the
    // offset (3, 4) has length 5, which gives (0.6, 0.8).
    const Case cases[] = {
        {Vector3(10.0f, 25.0f, 0.0f), Vector3(-1.0f, 0.0f, 0.0f)},
        {Vector3(90.0f, 25.0f, 0.0f), Vector3(1.0f, 0.0f, 0.0f)},
        {Vector3(50.0f, 40.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f)},
        {Vector3(50.0f, 10.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f)},
        // A corner: the sides come first.
        {Vector3(5.0f, 45.0f, 0.0f), Vector3(-1.0f, 0.0f, 0.0f)},
        {Vector3(98.0f, 2.0f, 0.0f), Vector3(1.0f, 0.0f, 0.0f)},
        // Inside the bands: the unit vector to the mouse.
        {Vector3(53.0f, 29.0f, 0.0f), Vector3(0.6f, 0.8f, 0.0f)},
        {Vector3(10.1f, 39.9f, 0.0f), Vector3(-39.9f, 14.9f, 0.0f) * (1.0f / std::sqrt(39.9f * 39.9f + 14.9f * 14.9f))},
        // The mouse on the creature: no direction.
        {creature, Vector3()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.mouse.x << ", " << c.mouse.y);
        // The last argument says whether bounds applies. With the mouse exactly on the creature
        // the offset has no length, and the result must be a zero vector rather than a division by
        // zero.
        const Vector3 d = TamedSteering::MouseDirection(creature, c.mouse, bounds, true);
        EXPECT_NEAR(d.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(d.y, c.expected.y, 1e-5f);
        EXPECT_EQ(d.z, 0.0f);
    }
    // Without an area only the direction to the mouse counts.
    const Vector3 free = TamedSteering::MouseDirection(creature, Vector3(5.0f, 25.0f, 0.0f), bounds, false);
    EXPECT_NEAR(free.x, -1.0f, 1e-6f);
}

// The velocity is split along the surface normal. The part along the surface stays as it is, and
// the part along the normal changes sign and shrinks to 0.75 of its size.
TEST(ProjectileRicochetTest, TheNormalPartIsReversedAndKeptAtThreeQuarters)
{
    struct Case
    {
        Vector3 velocity;
        Vector3 normal;
        Vector3 expected;
    };
    // Gives (h, h) length 1, a unit normal at 45 degrees.
    const float h = std::sqrt(0.5f);
    // Slanted row: the velocity (-8, 0) has the normal part (-4, -4) and the part along the
    // surface (-4, 4). The normal part becomes (3, 3), and the sum is (-1, 7).
    const Case cases[] = {
        {Vector3(0.0f, -20.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f), Vector3(0.0f, 15.0f, 0.0f)},
        {Vector3(10.0f, -20.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f), Vector3(10.0f, 15.0f, 0.0f)},
        {Vector3(-8.0f, 0.0f, 0.0f), Vector3(h, h, 0.0f), Vector3(-1.0f, 7.0f, 0.0f)},
        // Along the surface: unchanged.
        {Vector3(12.0f, 0.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f), Vector3(12.0f, 0.0f, 0.0f)},
    };
    for (const Case& c : cases)
    {
        const Vector3 v = ProjectileRicochet::Deflect(c.velocity, c.normal);
        EXPECT_NEAR(v.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(v.y, c.expected.y, 1e-4f);
    }
    // Not a projectile: the hit goes on as usual.
    bool continueDefault = false;
    // Both flags start at the opposite of what is expected, so the checks pass only if Apply
    // writes them, even though it is given no object.
    bool handled = true;
    ProjectileRicochet::Apply(nullptr, Vector3(), Vector3(0.0f, 1.0f, 0.0f), Vector3(4.0f, 0.0f, 0.0f),
                              &continueDefault, &handled);
    EXPECT_TRUE(continueDefault);
    EXPECT_FALSE(handled);
}

// Change returns true just when a state is newly entered. Asking for the current state is refused
// silently, and asking for one outside the range is refused with an error entry. Neither alters
// the current state.
TEST_F(LoggedMechanicsTest, ANewBehaviourStateIsEnteredOnceAnUnknownOneIsReportedAndResetEntersAgain)
{
    ClearErrorLog();
    // States 1 to 6 can be entered through Change. The machine rests at 0 when no state is
    // entered, which is why Change(0) is refused below.
    BehaviourStateMachine states(1, 6, 0);
    EXPECT_TRUE(states.Change(2));
    EXPECT_FALSE(states.Change(2));
    EXPECT_FALSE(states.Change(7));
    EXPECT_FALSE(states.Change(0));
    EXPECT_EQ(states.Get(), 2);
    EXPECT_EQ(ErrorLogCount("Invalid behaviour state: 7"), 1);
    EXPECT_EQ(ErrorLogCount("Invalid behaviour state: 0"), 1);
    states.Force(5);
    EXPECT_EQ(states.Get(), 5);
    // BeginReset hands back the state that was active and leaves the machine at 0. Changing to
    // that same state then counts as entering it anew, which a plain Change(5) would not have
    // done.
    const int32_t previous = states.BeginReset();
    EXPECT_EQ(previous, 5);
    EXPECT_EQ(states.Get(), 0);
    EXPECT_TRUE(states.Change(previous));
}

namespace
{
// Builds small islands from text drawings and puts a beast on them, so that each test can show its
// terrain as rows of characters.
class MechanicsWorldTest : public GroundCreatureWorldTest
{
protected:
    // A beast standing at column 2 of an island of the rows (the top row first), whose
    // bottom-left corner is at corner; its ground row is the one under the 'o'.
    OnGroundCreature* BeastOn(const std::vector<std::string>& rows, const Vector3& corner,
                              const std::string& extra = std::string())
    {
        // Works on a copy, because the 'o' only marks the beast's place and has to become an empty
        // cell before the island is built.
        std::vector<std::string> drawn = rows;
        int row = -1;
        int column = -1;
        for (size_t r = 0; r < drawn.size(); ++r)
        {
            const size_t at = drawn[r].find('o');
            if (at != std::string::npos)
            {
                drawn[r][at] = '.';
                // Rows are written top first but cells count from the bottom. In a drawing of two
                // rows, an 'o' in the first one has r = 0 and becomes row 1.
                row = static_cast<int>(drawn.size() - 1 - r);
                column = static_cast<int>(at);
            }
        }
        BlockGridObject* island = MakeIsland(drawn, corner);
        if (!island)
            return nullptr;
        // Puts the beast in the middle of its column, 0.95 above the bottom of its cell. An 'o' in
        // column 2, row 1 of an island at the origin gives (2.5, 1.95).
        const Vector3 at = CellCorner(island, column, row) + Vector3(0.5f, 0.95f, 0.0f);
        OnGroundCreature* beast = SpawnCreature(BeastFile("idleMoveWeight = 0", extra), at);
        // The movement state is set directly instead of letting the beast land. A failed island or
        // spawn returns null, so callers must check the result.
        if (beast)
            beast->ChangeState(OnGroundCreatureState_OnGround);
        return beast;
    }
};
} // namespace

// AllowReverse permits one reversal. The first block after it uses that up, and further blocks
// stop the creature until a reversal is allowed again.
TEST_F(MechanicsWorldTest, AfterAReversalASecondBlockBeforeTheNextChoiceStops)
{
    OnGroundCreature* beast = BeastOn({"..o...", "######"}, Vector3());
    ASSERT_NE(nullptr, beast);
    ObstacleReaction reaction;
    beast->SetMoveDirection(Vector3(1.0f, 0.0f, 0.0f));
    reaction.ReverseOrStop(*beast); // no choice made yet: stops
    EXPECT_EQ(beast->GetMoveDirection().x, 0.0f);

    struct Step
    {
        bool allow;
        float expected;
    };
    beast->SetMoveDirection(Vector3(1.0f, 0.0f, 0.0f));
    // The steps run on one beast and build on each other. Moving at +1 it reverses to -1, then
    // stops, then stays at 0. In the last step the reversal is allowed again, but turning round a
    // zero gives -0, which compares equal to 0.
    const Step steps[] = {{true, -1.0f}, {false, 0.0f}, {false, 0.0f}, {true, -0.0f}};
    for (const Step& s : steps)
    {
        if (s.allow)
            reaction.AllowReverse();
        reaction.AnswerOnGround(*beast, ObstacleCheck_Door);
        EXPECT_EQ(beast->GetMoveDirection().x, s.expected);
    }
    // The steps have left the beast standing still, and a jumpable pit still gets its jump,
    // pointed upwards.
    reaction.AnswerOnGround(*beast, ObstacleCheck_JumpablePit);
    EXPECT_TRUE(beast->IsJumpRequested());
    EXPECT_EQ(beast->GetJumpDirection().y, 1.0f);
}

// Unlike the table test, this one lets ReactOnGround find the obstacle itself on built terrain,
// then checks the outcome on the beast: whether a jump is requested and which way it moves.
TEST_F(MechanicsWorldTest, OnRealGroundAStepIsJumpedAWallTurnsAndAnEdgeIsWalkedOverExceptByTheMantisTable)
{
    const std::string ground(30, '#');
    struct Case
    {
        const char* what;
        std::vector<std::string> rows;
        GroundReactionTable table;
        bool jump;
        float moveX;
    };
    // The wall stands next to the beast in column 3 and is ten cells high above the ground row:
    // nine rows here and one more in the beast's own row. The step in the table is the same column
    // just one cell high.
    std::vector<std::string> wall(9, "...#..........................");
    wall.push_back("..o#..........................");
    wall.push_back(ground);
    // Seven solid columns and then nothing. The ground ends at x = 7, ahead of a beast that stands
    // at x = 2.5 and moves right.
    const std::string cliff = "#######.......................";
    const Case cases[] = {
        {"flat", {"..o...........................", ground}, GroundReactionTable::Walker, false, 1.0f},
        {"a step", {"..o#..........................", ground}, GroundReactionTable::Walker, true, 1.0f},
        {"a wall", wall, GroundReactionTable::Walker, false, -1.0f},
        {"a cliff: walkers walk on", {"..o...........................", cliff, cliff}, GroundReactionTable::Walker,
         false, 1.0f},
        {"a cliff: the mantis turns", {"..o...........................", cliff, cliff}, GroundReactionTable::Mantis,
         false, -1.0f},
    };
    // The islands of earlier rows stay in the world, so each case is built 100 higher than the one
    // before to keep its terrain apart.
    float y = 0.0f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        OnGroundCreature* beast = BeastOn(c.rows, Vector3(0.0f, y, 0.0f));
        y += 100.0f;
        ASSERT_NE(nullptr, beast);
        ObstacleReaction reaction;
        reaction.table = c.table;
        // Without this the wall and the mantis's cliff would stop the beast at 0 instead of
        // turning it to -1.
        reaction.AllowReverse();
        beast->SetMoveDirection(Vector3(1.0f, 0.0f, 0.0f));
        reaction.ReactOnGround(*beast);
        EXPECT_EQ(beast->IsJumpRequested(), c.jump);
        EXPECT_EQ(beast->GetMoveDirection().x, c.moveX);
    }
}

// Calls the air reaction directly on a beast beside a wall and counts the ray casts, so that both
// the answer and its cost are fixed.
TEST_F(MechanicsWorldTest, InTheAirAWallTurnsAPitChangesNothingAndNothingIsCastWhileStill)
{
    // Six rows with a wall in column 6 over one ground row. The beast is drawn in the top one, so
    // five empty rows lie between its cell and the ground.
    std::vector<std::string> rows(6, "......#.......");
    rows[0] = "..o...#.......";
    rows.push_back("##############");
    OnGroundCreature* beast = BeastOn(rows, Vector3());
    ASSERT_NE(nullptr, beast);
    ObstacleReaction reaction;
    reaction.AllowReverse();
    beast->SetMoveDirection(Vector3(1.0f, 0.0f, 0.0f));
    Box2DManager* physics = Box2DManager::Find();
    ASSERT_NE(nullptr, physics);
    EXPECT_EQ(reaction.ReactInAir(*beast), ObstacleAnswer_None); // the wall is 3.5 away, the ray 1.5
    beast->SetPosition(beast->GetPosition() + Vector3(2.5f, 0.0f, 0.0f));
    // The beast is now at x = 5, one unit from the wall at x = 6 and inside the ray's reach of
    // 1.5. The reversal allowed above has not been used yet, so it turns.
    EXPECT_EQ(reaction.ReactInAir(*beast), ObstacleAnswer_ReverseOrStop);
    EXPECT_EQ(beast->GetMoveDirection().x, -1.0f);
    // Away from the wall over the open pit below: nothing, one ray.
    uint64_t before = physics->GetRayCastCount();
    // The reversal has left the beast facing away from the wall, so this call looks along the free
    // side.
    EXPECT_EQ(reaction.ReactInAir(*beast), ObstacleAnswer_None);
    EXPECT_EQ(physics->GetRayCastCount() - before, 1u);
    // With no direction there is nothing to look along, so both reactions must return without
    // casting a ray.
    beast->SetMoveDirection(Vector3());
    before = physics->GetRayCastCount();
    EXPECT_EQ(reaction.ReactInAir(*beast), ObstacleAnswer_None);
    EXPECT_EQ(reaction.ReactOnGround(*beast), ObstacleAnswer_None);
    EXPECT_EQ(physics->GetRayCastCount() - before, 0u);
}

// AirHeading compares the distance to the target with the two fire distances. Beyond the larger it
// heads for the target, below the smaller it heads away, and in between it returns the heading
// passed in.
TEST_F(MechanicsWorldTest, TheAirHeadingClosesInBacksOffOrKeepsItsCourse)
{
    OnGroundCreature* beast = BeastOn({"..o...........................", std::string(30, '#')}, Vector3());
    // Another beast as the target: its aim point is its position.
    OnGroundCreature* target = SpawnCreature(BeastFile(""), Vector3(100.0f, 50.0f, 0.0f));
    ASSERT_NE(nullptr, beast);
    ASSERT_NE(nullptr, target);
    CreatureWanderer wander;
    wander.settings.minGoalFireDist = 5.0f;
    wander.settings.maxGoalFireDist = 20.0f;
    // With the random weight at 0 and the target weight at 1 the choice is certain, so the
    // expected headings do not depend on a draw.
    wander.settings.inAirMoveRandomWeight = 0.0f;
    wander.settings.inAirMoveToTargetWeight = 1.0f;
    wander.settings.inAirPositionFromTargetHeight = 0.0f;
    const Vector3 up(0.0f, 1.0f, 0.0f);
    struct Case
    {
        const char* what;
        float dx;
        bool towards;
        float expectedX; // the sign of the heading's x; 0: the random heading (up)
    };
    const Vector3 at = beast->GetPosition();
    // The limits are 5 and 20: a distance of 30 closes in, 2 backs off and 10 keeps the given
    // course. The last row is far away too, but with towards false the distance does not matter.
    const Case cases[] = {
        {"far: closes in", 30.0f, true, 1.0f},
        {"near: backs off", 2.0f, true, -1.0f},
        {"between: its own course", 10.0f, true, 0.0f},
        {"far, but not towards the target", 30.0f, false, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The target is kept at the beast's own height, so a heading to or from it has no vertical
        // part and x is exactly 1 or -1.
        target->SetPosition(Vector3(at.x + c.dx, at.y, 0.0f));
        const Vector3 d = wander.AirHeading(*beast, target, c.towards, up);
        if (c.expectedX == 0.0f)
        {
            EXPECT_EQ(d.x, 0.0f);
            EXPECT_EQ(d.y, 1.0f);
        }
        else
        {
            EXPECT_NEAR(d.x, c.expectedX, 1e-5f);
        }
    }
    // Raised above the target: a beast level with it and far off climbs as it closes in.
    wander.settings.inAirPositionFromTargetHeight = 30.0f;
    target->SetPosition(Vector3(at.x + 30.0f, at.y, 0.0f));
    // The goal is now 30 to the right and 30 above the target's height. The offset (30, 30) has
    // equal parts, so each is the square root of 0.5 once scaled to length 1.
    const Vector3 raised = wander.AirHeading(*beast, target, true, up);
    EXPECT_NEAR(raised.x, std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(raised.y, std::sqrt(0.5f), 1e-5f);
    // Without flight the creature keeps only the sideways part of what it is told.
    wander.InAir(*beast, target, true, Dt);
    EXPECT_EQ(beast->GetMoveDirection().y, 0.0f);
    EXPECT_GT(beast->GetMoveDirection().x, 0.0f);
}

// The target is looked up on each Get instead of being kept as a pointer. Once its character is
// destroyed the lookup gives null, and another Acquire can find the next player.
TEST_F(MechanicsWorldTest, TheTargetIsHeldByIdAndFoundAgainWhenItsCharacterIsGone)
{
    OnGroundCreature* beast = BeastOn({"..o...........................", std::string(30, '#')}, Vector3());
    ASSERT_NE(nullptr, beast);
    TargetAcquisition target;
    target.Acquire(beast);
    EXPECT_EQ(target.Get(beast), nullptr); // no player yet

    PlayerCharacter* first = SpawnPlayer(Vector3(20.0f, 1.0f, 0.0f));
    ASSERT_NE(nullptr, first);
    target.Acquire(beast);
    EXPECT_EQ(target.Get(beast), first);
    EXPECT_TRUE(target.Is(beast, first));

    gameWorld->DestroyObject(first);
    // Destruction is requested first and carried out here. From this point the pointer first must
    // not be used.
    gameWorld->ProcessPendingDestruction();
    EXPECT_EQ(target.Get(beast), nullptr);
    PlayerCharacter* second = SpawnPlayer(Vector3(22.0f, 1.0f, 0.0f));
    ASSERT_NE(nullptr, second);
    target.Acquire(beast);
    EXPECT_EQ(target.Get(beast), second);
    target.Clear();
    EXPECT_FALSE(target.HasTarget());
}

TEST_F(MechanicsWorldTest, ARiderOnTheBeastsBackLiftsItsAirHeading)
{
    OnGroundCreature* beast = BeastOn({"..o...........................", std::string(30, '#')}, Vector3());
    PlayerCharacter* rider = SpawnPlayer(Vector3(20.0f, 1.0f, 0.0f));
    ASSERT_NE(nullptr, beast);
    ASSERT_NE(nullptr, rider);
    CreatureWanderer wander;
    struct Case
    {
        GameObjectId ground;
        float expectedY;
    };
    // Only the first row names the beast itself as the rider's ground. No ground at all, or some
    // other object's id, must leave the heading level.
    const Case cases[] = {{beast->GetId(), std::sqrt(0.5f)}, {InvalidGameObjectId, 0.0f}, {rider->GetId(), 0.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.ground);
        // What the character last stood on, as its ground check records it.
        rider->SetGroundObjectId(c.ground);
        // The given heading is level, (1, 0). A result of length 1 whose y is the square root of
        // 0.5 points 45 degrees upwards, as if an equal upward part had been added before scaling.
        const Vector3 d = wander.AirHeading(*beast, rider, false, Vector3(1.0f, 0.0f, 0.0f));
        EXPECT_NEAR(d.y, c.expectedY, 1e-5f);
        EXPECT_NEAR(d.Length(), 1.0f, 1e-5f);
    }
}
