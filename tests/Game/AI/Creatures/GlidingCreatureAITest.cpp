// The glider's behaviour on a test island: its transitions as a table (seen, hidden behind
// a wall, out of range, dormant, tamed, dying), the chase that gives up only after it has
// not seen the player for its return time, the ride (the hop table under the mouse, the
// rider let go on the ground and in the air), the air's own answer to a step, the clone,
// the reset and its obstacle settings.

#include "GroundCreatureWorldFixture.h"

#include "Core/Math/Random.h"
#include "Game/AI/Creatures/GlidingCreatureAI.h"
#include "Game/Items/GrapplingHook/GrapplingHookItem.h"
#include "Game/Items/InventorySetupInfo.h"
#include "Game/World/GameView.h"
#include "Render/OrthoCamera.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
// The mouse at a fixed point of the world.
class FixedCursor : public GameView::CursorSource
{
public:
    // The camera is ignored and the call reports success, so the AI under test reads exactly the
    // point that PointMouseAt stored.
    bool GetCursorWorldPosition(const Camera* camera, Vector3& position) const override
    {
        (void)camera;
        position = at;
        return true;
    }
    Vector3 at;
};

// Tests in this class mostly call the AI's Update directly instead of stepping the world. The
// glider therefore stays where it was spawned, and its movement state changes only when a test
// changes it.
class GlidingCreatureAITest : public GroundCreatureWorldTest
{
protected:
    void SetUp() override
    {
        GroundCreatureWorldTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be
        // checked here before the world is used.
        if (HasFatalFailure())
            return;
        // The AI's choices are weighted random draws; a fixed seed makes the counts below
        // repeatable.
        RandomSeed(7);
        // Flat ground two cells deep, a step one high at x = 50 and a wall ten high at x = 30.
        std::vector<std::string> rows(10, std::string(80, '.'));
        // Rows run from top to bottom. These ten are the open air above the ground, so column 30
        // filled in all of them is a wall from y = 2 to y = 12.
        for (std::string& row : rows)
            row[30] = '#';
        // This has to come before the ground rows are added: back() is still the lowest row of air
        // here, so the block lands directly on the ground.
        rows.back()[50] = '#';
        rows.push_back(std::string(80, '#'));
        rows.push_back(std::string(80, '#'));
        island = MakeIsland(rows, Vector3(0.0f, 0.0f, 0.0f));
        player = SpawnPlayer(Vector3(20.0f, GroundTop, 0.0f));
        ASSERT_NE(nullptr, player);
        // Several tests end by expecting an empty log, so whatever the setup wrote is dropped
        // first.
        ClearErrorLog();
    }

    void TearDown() override
    {
        // GameView was given pointers to the cursor and the camera, both members of this fixture,
        // so they are withdrawn before the fixture is destroyed. This also runs for tests that
        // never pointed the mouse.
        GameView::ClearCursorSource(&cursor);
        GameView::SetCameraOverride(nullptr);
        GroundCreatureWorldTest::TearDown();
    }

    // A glider standing on the ground at x (its movement state set, not simulated).
    OnGroundCreature* Glider(const std::string& ai, float x = 10.0f, const std::string& extra = std::string())
    {
        // The body's half height is 0.9, so a centre 0.95 above the ground leaves its underside
        // 0.05 clear of it. The ai text comes last in the AI table, after BeastFile's defaults,
        // which lets a case replace one of them.
        OnGroundCreature* glider =
            SpawnCreature(BeastFile(ai, extra, "GlidingCreatureAI"), Vector3(x, GroundTop + 0.95f, 0.0f));
        if (glider)
            glider->ChangeState(OnGroundCreatureState_OnGround);
        return glider;
    }
    void Remove(OnGroundCreature* glider)
    {
        // Destruction is deferred, so the pending list is processed at once; otherwise the next
        // case would spawn its glider at the same x as this one.
        gameWorld->DestroyObject(glider);
        gameWorld->ProcessPendingDestruction();
    }
    void PlacePlayer(float x)
    {
        player->SetPosition(Vector3(x, GroundTop + 0.02f, 0.0f));
        player->Update(0.0f);
    }
    // The mouse is seen through a camera at the point.
    void PointMouseAt(const Vector3& at)
    {
        // The camera and the cursor source are installed on the first call only; later calls just
        // move the point.
        if (!camera)
        {
            camera.reset(ENGINE_NEW OrthoCamera(1000.0f, 1000.0f));
            GameView::SetCameraOverride(camera.get());
            GameView::SetCursorSource(&cursor);
        }
        cursor.at = at;
    }
    static void Step(GlidingCreatureAI* ai, int updates)
    {
        for (int i = 0; i < updates; ++i)
            ai->Update(Dt);
    }

    static constexpr float GroundTop = 2.0f;
    BlockGridObject* island = nullptr;
    PlayerCharacter* player = nullptr;
    std::unique_ptr<OrthoCamera> camera;
    FixedCursor cursor;
};
} // namespace

TEST_F(GlidingCreatureAITest, TransitionsFromEachStateByWhatTheGliderSees)
{
    struct Case
    {
        const char* what;
        const char* ai;
        // The glider stands at x = 10 and the wall at x = 30, so a player at 20 is in plain view
        // and one at 35 is hidden.
        float playerX;
        int32_t start;
        bool inAir;
        bool tamed;
        bool dying;
        // Chosen to outlast the time the case depends on. At 60 updates a second a return time of
        // 0.5 s takes about 30, so 40 is enough; the 240 of the seen chase are 4 s against
        // BeastFile's default return time of 1 s.
        int updates;
        int32_t expected;
    };
    const Case cases[] = {
        {"seen within sight: idle gives chase", "", 20.0f, GlidingCreatureAI::Idle, false, false, false, 1,
         GlidingCreatureAI::Chase},
        {"seen: the chase goes on however long", "", 20.0f, GlidingCreatureAI::Chase, false, false, false, 240,
         GlidingCreatureAI::Chase},
        {"hidden behind the wall: idle stays idle", "", 35.0f, GlidingCreatureAI::Idle, false, false, false, 10,
         GlidingCreatureAI::Idle},
        {"out of sight range: idle stays idle", "maxSightRange = 5", 20.0f, GlidingCreatureAI::Idle, false, false,
         false, 10, GlidingCreatureAI::Idle},
        {"hidden: the chase gives up after its return time", "returnToIdleTime = 0.5", 35.0f,
         GlidingCreatureAI::Chase, false, false, false, 40, GlidingCreatureAI::Idle},
        {"dormant on the ground sleeps on, player or not", "", 20.0f, GlidingCreatureAI::Dormant, false, false,
         false, 10, GlidingCreatureAI::Dormant},
        {"dormant in the air wakes", "", 35.0f, GlidingCreatureAI::Dormant, true, false, false, 1,
         GlidingCreatureAI::Idle},
        {"idle out of view falls asleep", "returnToDormantTime = 0.25, timeBetweenActivateChecks = 0.1", 35.0f,
         GlidingCreatureAI::Idle, false, false, false, 45, GlidingCreatureAI::Dormant},
        {"tamed: any state becomes tamed after the handler", "", 20.0f, GlidingCreatureAI::Chase, false, true, false,
         1, GlidingCreatureAI::Tamed},
        {"no longer tamed: back to idle", "", 20.0f, GlidingCreatureAI::Tamed, false, false, false, 1,
         GlidingCreatureAI::Idle},
        {"dying: dead", "", 20.0f, GlidingCreatureAI::Chase, false, false, true, 1, GlidingCreatureAI::Dead},
        {"dying while tamed: dead", "", 20.0f, GlidingCreatureAI::Tamed, false, true, true, 1,
         GlidingCreatureAI::Dead},
        {"dead stays dead", "", 20.0f, GlidingCreatureAI::Dead, false, false, true, 5, GlidingCreatureAI::Dead},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        PlacePlayer(c.playerX);
        OnGroundCreature* glider = Glider(c.ai);
        GlidingCreatureAI* ai = AIOf<GlidingCreatureAI>(glider);
        ASSERT_NE(nullptr, ai);
        // The start state is forced directly, so each row tests one transition without having to
        // be led there through other states.
        ai->SetState(c.start);
        glider->SetTamed(c.tamed);
        if (c.inAir)
            glider->ChangeState(OnGroundCreatureState_InAir);
        if (c.dying)
            glider->ChangeState(OnGroundCreatureState_Dying);
        Step(ai, c.updates);
        EXPECT_EQ(ai->GetState(), c.expected);
        // Checked in every row: the glider counts as aggressive in Chase and in none of the other
        // expected states.
        EXPECT_EQ(ai->IsAggressive(), c.expected == GlidingCreatureAI::Chase);
        Remove(glider);
    }
    EXPECT_EQ(ReadErrorLog(), "");
}

TEST_F(GlidingCreatureAITest, TheChaseGivesUpOnlyAfterTheReturnTimeWithoutSight)
{
    PlacePlayer(20.0f);
    OnGroundCreature* glider = Glider("returnToIdleTime = 0.5");
    GlidingCreatureAI* ai = AIOf<GlidingCreatureAI>(glider);
    ASSERT_NE(nullptr, ai);
    ai->Update(Dt);
    ASSERT_EQ(ai->GetState(), GlidingCreatureAI::Chase);
    // Seen, the timer is held full.
    Step(ai, 60);
    EXPECT_EQ(ai->GetState(), GlidingCreatureAI::Chase);
    // The 60 updates last twice the return time, so a full timer here means that sight refills it,
    // not merely that it has yet to run out.
    EXPECT_FLOAT_EQ(ai->GetReturnTimer(), 0.5f);

    // Hidden, it counts down and gives up 0.5 s later.
    PlacePlayer(35.0f);
    int updates = 0;
    // The cap ends the loop if the chase never gives up, so the test fails instead of hanging.
    while (ai->GetState() == GlidingCreatureAI::Chase && updates < 200)
    {
        ai->Update(Dt);
        ++updates;
    }
    EXPECT_EQ(ai->GetState(), GlidingCreatureAI::Idle);
    // 0.5 s is about 30 updates; the tolerance allows for rounding in the summed time steps and
    // for which update notices the end.
    EXPECT_NEAR(static_cast<float>(updates), 0.5f / Dt, 1.5f);

    // Seen again before the time is out, the count starts over.
    ai->SetState(GlidingCreatureAI::Chase);
    // Fifteen hidden updates use up about half of the 0.5 s, so the chase must still be on when
    // the player comes back.
    Step(ai, 15);
    EXPECT_LT(ai->GetReturnTimer(), 0.5f);
    PlacePlayer(20.0f);
    ai->Update(Dt);
    EXPECT_EQ(ai->GetState(), GlidingCreatureAI::Chase);
    EXPECT_FLOAT_EQ(ai->GetReturnTimer(), 0.5f);
}

TEST_F(GlidingCreatureAITest, ChasingItDrawsFromTheTargetsSideAndWithEqualWeightsGoesEitherWay)
{
    struct Case
    {
        const char* weights;
        float playerX;
        // Expected counts out of 200 draws. An away of 0 also selects the exact comparison below;
        // otherwise the split is checked with a tolerance.
        int towards;
        int away;
    };
    // Drawn 200 times each. Forward only: always towards the player (left of it when level).
    const Case cases[] = {
        {"moveToTargetStopWeight = 0, moveToTargetForwardWeight = 1, moveToTargetBackwardWeight = 0", 20.0f, 200, 0},
        {"moveToTargetStopWeight = 0, moveToTargetForwardWeight = 1, moveToTargetBackwardWeight = 0", 4.0f, 200, 0},
        {"moveToTargetStopWeight = 0, moveToTargetForwardWeight = 1, moveToTargetBackwardWeight = 1", 20.0f, 100, 100},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.weights) + " at " + std::to_string(c.playerX));
        PlacePlayer(c.playerX);
        OnGroundCreature* glider = Glider(c.weights);
        GlidingCreatureAI* ai = AIOf<GlidingCreatureAI>(glider);
        ASSERT_NE(nullptr, ai);
        ai->SetState(GlidingCreatureAI::Chase);
        // Multiplying a move by this sign makes it positive when it goes towards the player,
        // whichever side he is on. At x = 4 he is left of the glider, so side is -1 and a move of
        // -1 counts as towards.
        const float side = player->GetAimPoint().x > glider->GetPosition().x ? 1.0f : -1.0f;
        int towards = 0;
        int away = 0;
        for (int i = 0; i < 200; ++i)
        {
            // An expired timer makes the wanderer draw again in this update, and the cleared
            // direction makes sure the count reflects that draw and not the one before.
            ai->GetWanderer().SetTimer(0.0f);
            glider->SetMoveDirection(Vector3());
            ai->Update(Dt);
            ASSERT_EQ(ai->GetState(), GlidingCreatureAI::Chase);
            const float x = glider->GetMoveDirection().x * side;
            towards += x > 0.0f ? 1 : 0;
            away += x < 0.0f ? 1 : 0;
        }
        if (c.away == 0)
        {
            EXPECT_EQ(towards, c.towards);
            EXPECT_EQ(away, 0);
        }
        else
        {
            // With a stop weight of 0 each draw must move one way or the other, so the two counts
            // add up to all 200.
            EXPECT_EQ(towards + away, 200);
            // An even split of 200 draws has a standard deviation of about 7, so a margin of 30 is
            // more than four of them.
            EXPECT_NEAR(towards, c.towards, 30);
        }
        Remove(glider);
    }
}

TEST_F(GlidingCreatureAITest, RiddenItGoesWhereTheMousePointsAndHopsWhenItPointsUpMoreThanRight)
{
    PlacePlayer(20.0f);
    OnGroundCreature* glider = Glider("");
    GlidingCreatureAI* ai = AIOf<GlidingCreatureAI>(glider);
    ASSERT_NE(nullptr, ai);
    glider->SetTamed(true);
    ai->Update(Dt);
    ASSERT_EQ(ai->GetState(), GlidingCreatureAI::Tamed);

    // The hook is latched by hand rather than fired. It is a local and the player only gets its
    // address, so the test takes it away from him again before the end.
    GrapplingHookItem hook(L"GrapplingGun", InventorySetupInfo());
    hook.Latch(glider->GetPosition(), glider, glider->GetId(), player);
    player->SetGrapplingHook(&hook);
    ASSERT_EQ(hook.GetLatchedObject(), glider);

    struct Case
    {
        const char* what;
        Vector3 mouse; // from the glider
        bool hops;
    };
    // The glider hops when the mouse is above it and y is greater than x. (-20, 1) hops since 1 >
    // -20, and (3, 3) does not since the two are equal. (-4, -3) has the greater y but lies below,
    // so there is no hop.
    const Case cases[] = {
        {"up and to the left", Vector3(-4.0f, 3.0f, 0.0f), true},
        {"up and far to the left", Vector3(-20.0f, 1.0f, 0.0f), true},
        {"up, more up than right", Vector3(3.0f, 4.0f, 0.0f), true},
        {"straight up", Vector3(0.0f, 5.0f, 0.0f), true},
        {"up, more right than up", Vector3(4.0f, 3.0f, 0.0f), false},
        {"exactly up and right", Vector3(3.0f, 3.0f, 0.0f), false},
        {"straight right", Vector3(5.0f, 0.0f, 0.0f), false},
        {"down and to the left", Vector3(-4.0f, -3.0f, 0.0f), false},
        {"straight down", Vector3(0.0f, -5.0f, 0.0f), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        PointMouseAt(glider->GetPosition() + c.mouse);
        // The request is set beforehand, so in the rows without a hop a false afterwards proves
        // that the AI withdrew it.
        glider->SetJumpRequested(true);
        ai->Update(Dt);
        EXPECT_EQ(ai->GetState(), GlidingCreatureAI::Tamed);
        EXPECT_EQ(glider->IsJumpRequested(), c.hops);
        if (c.hops)
        {
            // The hop goes straight up even when the mouse is far to one side.
            EXPECT_EQ(glider->GetJumpDirection().x, 0.0f);
            EXPECT_EQ(glider->GetJumpDirection().y, 1.0f);
        }
        // It walks towards the mouse; without flight only sideways.
        Vector3 d = c.mouse;
        // The sideways move is the x of the unit vector and is not scaled up again once y is
        // dropped: a mouse at (3, 4) gives 0.6, and one straight above gives 0.
        d.Normalise();
        EXPECT_NEAR(glider->GetMoveDirection().x, d.x, 1e-5f);
        EXPECT_EQ(glider->GetMoveDirection().y, 0.0f);
    }
    // Ridden, it hunts nobody.
    EXPECT_EQ(ai->GetTarget(), nullptr);
    EXPECT_FALSE(ai->IsAggressive());

    // Let go on the ground, it stands and does not hop.
    player->SetGrapplingHook(nullptr);
    // Both values are set first, so the zeros below must come from the AI letting go and not from
    // an earlier state.
    glider->SetMoveDirection(Vector3(1.0f, 0.0f, 0.0f));
    glider->SetJumpRequested(true);
    ai->Update(Dt);
    EXPECT_EQ(glider->GetMoveDirection().LengthSquared(), 0.0f);
    EXPECT_FALSE(glider->IsJumpRequested());
    // Let go in the air, it glides on its own wander.
    glider->ChangeState(OnGroundCreatureState_InAir);
    bool moved = false;
    // A wander draw may turn out to be a stop, so up to ten are allowed for one that moves.
    for (int i = 0; i < 10 && !moved; ++i)
    {
        ai->GetWanderer().SetTimer(0.0f);
        ai->Update(Dt);
        moved = glider->GetMoveDirection().x != 0.0f;
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(ai->GetState(), GlidingCreatureAI::Tamed);
    EXPECT_EQ(ReadErrorLog(), "");
}

TEST_F(GlidingCreatureAITest, WithoutAPlayerCharacterARiddenGliderDoesNothing)
{
    PlacePlayer(20.0f);
    OnGroundCreature* glider = Glider("");
    GlidingCreatureAI* ai = AIOf<GlidingCreatureAI>(glider);
    ASSERT_NE(nullptr, ai);
    glider->SetTamed(true);
    // The glider enters Tamed while the player still exists; the next update is then the first one
    // without him.
    ai->Update(Dt);
    gameWorld->DestroyObject(player);
    gameWorld->ProcessPendingDestruction();
    player = nullptr;
    glider->SetMoveDirection(Vector3(1.0f, 0.0f, 0.0f));
    glider->SetJumpRequested(true);
    ai->Update(Dt);
    EXPECT_EQ(ai->GetState(), GlidingCreatureAI::Tamed);
    // The direction is left as it was, unlike with a player who has let go, where the glider is
    // stopped. Only the jump request is withdrawn.
    EXPECT_EQ(glider->GetMoveDirection().x, 1.0f);
    EXPECT_FALSE(glider->IsJumpRequested());
    // And an untamed one has nobody to chase.
    glider->SetTamed(false);
    ai->Update(Dt);
    EXPECT_EQ(ai->GetState(), GlidingCreatureAI::Idle);
    ai->SetState(GlidingCreatureAI::Chase);
    ai->Update(Dt);
    // With no target the chase ends in a single update and does not wait for the return time,
    // which is 1 s here.
    EXPECT_EQ(ai->GetState(), GlidingCreatureAI::Idle);
}

TEST_F(GlidingCreatureAITest, OnTheGroundItHopsAStepButGlidingItTurnsAtIt)
{
    PlacePlayer(20.0f); // beyond the wall: it stays idle
    struct Case
    {
        bool inAir;
        bool hops;
        // The expected horizontal direction after the update: 1 keeps on to the right, -1 has
        // turned round.
        float x;
    };
    // Walking right at the step at x = 50: on the ground a hop, in the air a turn.
    const Case cases[] = {{false, true, 1.0f}, {true, false, -1.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.inAir ? "gliding" : "walking");
        // The 100 s between choices keep the wanderer from drawing again during the test. From x =
        // 48.8 the front fixture reaches 49.9, just short of the step at 50.
        OnGroundCreature* glider = Glider("idleStopWeight = 0, idleMoveWeight = 1, changeMoveMinTime = 100,"
                                          " changeMoveMaxTime = 100",
                                          48.8f);
        GlidingCreatureAI* ai = AIOf<GlidingCreatureAI>(glider);
        ASSERT_NE(nullptr, ai);
        // The first choice sets a direction of its own, so it has to be made before the test puts
        // in the one to the right.
        ai->Update(Dt); // the first choice
        glider->SetMoveDirection(Vector3(1.0f, 0.0f, 0.0f));
        glider->SetJumpRequested(false);
        // The first update may already have reacted to the step; reversing is allowed again so
        // that this cannot hold back the turn expected below.
        ai->GetWanderer().reaction.AllowReverse();
        if (c.inAir)
            glider->ChangeState(OnGroundCreatureState_InAir);
        ai->Update(Dt);
        EXPECT_EQ(ai->GetState(), GlidingCreatureAI::Idle);
        EXPECT_EQ(glider->IsJumpRequested(), c.hops);
        EXPECT_EQ(glider->GetMoveDirection().x, c.x);
        Remove(glider);
    }
}

TEST_F(GlidingCreatureAITest, ACloneKeepsSettingsAndStateAndResetEntersTheStateAgain)
{
    PlacePlayer(20.0f);
    OnGroundCreature* glider =
        Glider("returnToIdleTime = 2, obstacleChecker = { obstacleRaycastX = 2.5, jumpablePitWidth = 7 }");
    GlidingCreatureAI* ai = AIOf<GlidingCreatureAI>(glider);
    ASSERT_NE(nullptr, ai);
    EXPECT_EQ(ai->GetObstacleSettings().obstacleRaycastX, 2.5f);
    EXPECT_EQ(ai->GetObstacleSettings().jumpablePitWidth, 7.0f);
    // A key left out of the obstacleChecker table keeps the default of ObstacleCheckSettings.
    EXPECT_EQ(ai->GetObstacleSettings().pitDepth, ObstacleCheckSettings().pitDepth);
    ai->Update(Dt);
    ASSERT_EQ(ai->GetState(), GlidingCreatureAI::Chase);
    ASSERT_EQ(ai->GetTarget(), player);

    // The caller owns the clone, hence the unique_ptr.
    std::unique_ptr<OnGroundCreatureAI> copy(ai->Clone());
    GlidingCreatureAI* clone = dynamic_cast<GlidingCreatureAI*>(copy.get());
    ASSERT_NE(nullptr, clone);
    EXPECT_EQ(clone->GetState(), GlidingCreatureAI::Chase);
    // The target is not copied with the state. The clone finds the player itself in its first
    // update, once it has an owner.
    EXPECT_EQ(clone->GetTarget(), nullptr);
    EXPECT_EQ(clone->GetReturnToIdleTime(), 2.0f);
    EXPECT_EQ(clone->GetObstacleSettings().obstacleRaycastX, 2.5f);
    clone->SetOwner(glider);
    clone->Update(Dt);
    EXPECT_TRUE(clone->IsTargeting(player));
    EXPECT_FALSE(clone->IsTargeting(glider));
    // The glider still has its own AI, so the borrowed owner is taken off the clone before the
    // clone is destroyed.
    clone->SetOwner(nullptr);

    // Hidden for a while, then reset: the chase is entered again with a full timer.
    PlacePlayer(35.0f);
    // Ten hidden updates take about 0.17 s off the 2 s, enough to tell a running timer from a
    // refilled one.
    Step(ai, 10);
    EXPECT_LT(ai->GetReturnTimer(), 2.0f);
    ai->SetState(GlidingCreatureAI::Chase); // the same state: no entry
    EXPECT_LT(ai->GetReturnTimer(), 2.0f);
    ai->Reset();
    EXPECT_EQ(ai->GetState(), GlidingCreatureAI::Chase);
    // Reset keeps the state but runs its entry again, which SetState with the same state does not;
    // only the entry refills the timer.
    EXPECT_FLOAT_EQ(ai->GetReturnTimer(), 2.0f);

    ai->SetState(6);
    EXPECT_EQ(ai->GetState(), GlidingCreatureAI::Chase);
    // An unknown state number is refused: the current state stays and exactly one error is logged.
    EXPECT_EQ(ErrorLogCount("Invalid behaviour state: 6"), 1) << ReadErrorLog();
}
