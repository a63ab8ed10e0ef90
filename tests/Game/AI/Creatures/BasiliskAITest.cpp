// The basilisk's behaviour on a test island: its transitions as a table (seen near, seen
// out of fire range, hidden behind a wall, no pattern, dormant, tamed, dying), the chase that
// gives up and starts again, the clone, the reset, sight through walls, the air wander of
// a beast that may not walk, and the crest that deflects shots.

#include "GroundCreatureWorldFixture.h"

#include "Core/Math/Random.h"
#include "Game/AI/Creatures/BasiliskAI.h"
#include "Game/AI/Creatures/Mechanics/ProjectileRicochet.h"
#include "Game/GameObject/Projectile/Projectile.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The tests work along one line: the beast stands at x = 10, the wall at 30, and the player is
// moved to set his distance and cover. At 20 he is 10 away in the open, at 28 he is 18 away in the
// open, and at 35 he is 25 away behind the wall.
class BasiliskAITest : public GroundCreatureWorldTest
{
protected:
    void SetUp() override
    {
        GroundCreatureWorldTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that method only, so the failure has to
        // be looked for here before the world is used.
        if (HasFatalFailure())
            return;
        // The wandering is drawn at random; a fixed seed makes each run draw the same.
        RandomSeed(5);
        // Flat ground two cells deep with a wall ten high at x = 30.
        std::vector<std::string> rows(10, std::string(80, '.'));
        // The rows run from top to bottom. Column 30 is filled in the ten upper rows, and the two
        // full rows added after them make the ground, whose top is at GroundTop.
        for (std::string& row : rows)
            row[30] = '#';
        rows.push_back(std::string(80, '#'));
        rows.push_back(std::string(80, '#'));
        island = MakeIsland(rows, Vector3(0.0f, 0.0f, 0.0f));
        player = SpawnPlayer(Vector3(20.0f, GroundTop, 0.0f));
        ASSERT_NE(nullptr, player);
        // Drops what the set-up may have logged, so a test can compare the log with an empty text
        // or count its own messages.
        ClearErrorLog();
    }

    // A basilisk standing on the ground at x = 10 (its movement state set, not simulated).
    OnGroundCreature* Beast(const std::string& ai, const std::string& extra = std::string())
    {
        OnGroundCreature* beast = SpawnCreature(BeastFile(ai, extra), Vector3(10.0f, GroundTop + 0.95f, 0.0f));
        // A failed spawn is passed on as null, and the caller's assertions report it.
        if (beast)
            beast->ChangeState(OnGroundCreatureState_OnGround);
        return beast;
    }
    void Remove(OnGroundCreature* beast)
    {
        gameWorld->DestroyObject(beast);
        // Carries the destruction out at once, so that the next case's beast, which is made at the
        // same spot, does not find this one still there.
        gameWorld->ProcessPendingDestruction();
    }
    // The player's aim point follows its model, which its update places.
    void PlacePlayer(float x)
    {
        player->SetPosition(Vector3(x, GroundTop + 0.02f, 0.0f));
        // A time step of 0 refreshes the model without letting the player fall or walk.
        player->Update(0.0f);
    }
    // Updates the behaviour alone, not the world. Beast and player stay where they were put, so
    // the distance of a case holds for all its updates.
    static void Step(BasiliskAI* ai, int updates)
    {
        for (int i = 0; i < updates; ++i)
            ai->Update(Dt);
    }

    static constexpr float GroundTop = 2.0f;
    BlockGridObject* island = nullptr;
    PlayerCharacter* player = nullptr;
};
} // namespace

TEST_F(BasiliskAITest, TransitionsFromEachStateByWhatTheBeastSees)
{
    struct Case
    {
        const char* what;
        float playerX;
        int32_t start;
        bool pattern;
        bool tamed;
        bool dying;
        // Counts updates because a state changes at most one step at a time here: from Idle the
        // first update leads to Chase and the second to Attack.
        int updates;
        int32_t expected;
    };
    // Hidden cases differ by the state they start in: Idle never notices the player, Chase goes on
    // for all 180 updates, and Attack falls back to Chase at once. Without a pattern Chase may
    // still enter Attack, and it is Attack that then drops to Idle.
    const Case cases[] = {
        {"seen within sight: idle gives chase", 20.0f, BasiliskAI::Idle, true, false, false, 1, BasiliskAI::Chase},
        {"seen within fire range: then attacks", 20.0f, BasiliskAI::Idle, true, false, false, 2, BasiliskAI::Attack},
        {"seen, in range: attack goes on", 20.0f, BasiliskAI::Attack, true, false, false, 30, BasiliskAI::Attack},
        {"seen out of fire range: chase goes on for now", 28.0f, BasiliskAI::Chase, true, false, false, 30,
         BasiliskAI::Chase},
        {"hidden behind the wall: idle stays idle", 35.0f, BasiliskAI::Idle, true, false, false, 10,
         BasiliskAI::Idle},
        {"hidden: chase keeps pursuing", 35.0f, BasiliskAI::Chase, true, false, false, 180, BasiliskAI::Chase},
        {"hidden between bursts: attack falls back to chase", 35.0f, BasiliskAI::Attack, true, false, false, 1,
         BasiliskAI::Chase},
        {"no firing pattern: attack drops to idle", 20.0f, BasiliskAI::Attack, false, false, false, 1,
         BasiliskAI::Idle},
        {"no firing pattern: chase in range still reaches attack", 20.0f, BasiliskAI::Chase, false, false, false, 1,
         BasiliskAI::Attack},
        {"dormant on the ground sleeps on, player or not", 20.0f, BasiliskAI::Dormant, true, false, false, 10,
         BasiliskAI::Dormant},
        {"tamed: any state becomes tamed after the handler", 20.0f, BasiliskAI::Attack, true, true, false, 1,
         BasiliskAI::Tamed},
        {"no longer tamed: back to idle", 20.0f, BasiliskAI::Tamed, true, false, false, 1, BasiliskAI::Idle},
        {"dying: dead", 20.0f, BasiliskAI::Chase, true, false, true, 1, BasiliskAI::Dead},
        {"dead stays dead", 20.0f, BasiliskAI::Dead, true, false, true, 5, BasiliskAI::Dead},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        PlacePlayer(c.playerX);
        OnGroundCreature* beast = Beast(c.pattern ? QuickPattern() : std::string());
        BasiliskAI* ai = AIOf<BasiliskAI>(beast);
        ASSERT_NE(nullptr, ai);
        // The state is forced before the beast is tamed or set dying, so the update has to find
        // the way out of it by itself.
        ai->SetState(c.start);
        beast->SetTamed(c.tamed);
        if (c.dying)
            beast->ChangeState(OnGroundCreatureState_Dying);
        Step(ai, c.updates);
        EXPECT_EQ(ai->GetState(), c.expected);
        // Chase and Attack are the two aggressive states, checked here against the expected state
        // of each case.
        EXPECT_EQ(ai->IsAggressive(), c.expected == BasiliskAI::Chase || c.expected == BasiliskAI::Attack);
        Remove(beast);
    }
    // None of the cases may log anything, the ones without a firing pattern included.
    EXPECT_EQ(ReadErrorLog(), "");
}

// The player stands at 28, in sight but out of fire range, which is where the return timer runs
// down.
TEST_F(BasiliskAITest, AChaseOutOfFireRangeGivesUpAfterTheReturnTimeAndIdleTakesItUpAgain)
{
    PlacePlayer(28.0f);
    BasiliskAI* ai = AIOf<BasiliskAI>(Beast(QuickPattern() + ", returnToIdleTime = 0.5"));
    ASSERT_NE(nullptr, ai);
    ai->SetState(BasiliskAI::Chase);
    // Entering Chase fills the timer with returnToIdleTime.
    EXPECT_FLOAT_EQ(ai->GetReturnTimer(), 0.5f);
    std::vector<int32_t> states;
    // Long enough for about 30 updates of chase, the one in Idle, and a few of the new chase,
    // whose timer is checked below.
    for (int i = 0; i < 34; ++i)
    {
        ai->Update(Dt);
        states.push_back(ai->GetState());
    }
    // 0.5 s of sight out of range, then one update in Idle, then a fresh chase.
    size_t firstIdle = 0;
    while (firstIdle < states.size() && states[firstIdle] == BasiliskAI::Chase)
        ++firstIdle;
    // Makes sure that Idle was reached at all before the list is read at this place.
    ASSERT_LT(firstIdle, states.size());
    EXPECT_NEAR(static_cast<float>(firstIdle), 30.0f, 1.0f);
    ASSERT_LT(firstIdle + 1, states.size());
    EXPECT_EQ(states[firstIdle + 1], BasiliskAI::Chase);
    // The new chase begins at firstIdle + 1 with a full timer, and the updates after that count
    // down. With firstIdle at 30 and 34 updates these are 34 - 30 - 2 = 2, so the timer stands at
    // 0.5 - 2 * Dt.
    EXPECT_FLOAT_EQ(ai->GetReturnTimer(), 0.5f - Dt * static_cast<float>(states.size() - firstIdle - 2));

    // Hidden, the timer is held at the full return time.
    PlacePlayer(35.0f);
    // The timer was already partly run down, so reading 0.5 after this single update shows that it
    // was filled up again.
    ai->Update(Dt);
    EXPECT_EQ(ai->GetState(), BasiliskAI::Chase);
    EXPECT_FLOAT_EQ(ai->GetReturnTimer(), 0.5f);
}

// The state, the pattern and the ranges belong to the copy, while the target is left out and
// looked for anew.
TEST_F(BasiliskAITest, ACloneKeepsTheAttackAndACopyOfThePatternAndFindsThePlayerOnItsFirstUpdate)
{
    PlacePlayer(20.0f);
    OnGroundCreature* beast = Beast(QuickPattern());
    BasiliskAI* ai = AIOf<BasiliskAI>(beast);
    ASSERT_NE(nullptr, ai);
    // Two updates take the beast from Idle through Chase to Attack, and its target is found on the
    // way.
    Step(ai, 2);
    ASSERT_EQ(ai->GetState(), BasiliskAI::Attack);
    ASSERT_EQ(ai->GetTarget(), player);

    std::unique_ptr<OnGroundCreatureAI> copy(ai->Clone());
    BasiliskAI* clone = dynamic_cast<BasiliskAI*>(copy.get());
    ASSERT_NE(nullptr, clone);
    EXPECT_EQ(clone->GetState(), BasiliskAI::Attack);
    ASSERT_NE(nullptr, clone->GetFiringPattern());
    // The patterns must be two objects, so that firing by one beast does not move the other's
    // pattern on.
    EXPECT_NE(clone->GetFiringPattern(), ai->GetFiringPattern());
    EXPECT_EQ(clone->GetTarget(), nullptr);
    EXPECT_EQ(clone->GetMaxFireDist(), ai->GetMaxFireDist());
    // The clone borrows the beast, which keeps its own behaviour, so the update below sees the
    // world from the same spot.
    clone->SetOwner(beast);
    clone->Update(Dt);
    EXPECT_EQ(clone->GetTarget(), player);
    EXPECT_TRUE(clone->IsTargeting(player));
    EXPECT_FALSE(clone->IsTargeting(beast));
    // The clone is destroyed at the end of the test while the beast lives on, so it lets go of the
    // beast first.
    clone->SetOwner(nullptr);
}

TEST_F(BasiliskAITest, ResetEntersTheStateAgainAndUnknownStatesAreReportedAndIgnored)
{
    PlacePlayer(35.0f);
    BasiliskAI* ai = AIOf<BasiliskAI>(Beast(QuickPattern() + ", returnToIdleTime = 2"));
    ASSERT_NE(nullptr, ai);
    ai->SetState(BasiliskAI::Chase);
    PlacePlayer(28.0f);
    // Ten updates in sight but out of fire range run the timer down, which gives the refill by
    // Reset something to show.
    Step(ai, 10);
    EXPECT_LT(ai->GetReturnTimer(), 2.0f);
    ai->SetState(BasiliskAI::Chase); // the same state: no entry
    EXPECT_LT(ai->GetReturnTimer(), 2.0f);
    // Unlike setting the same state again, Reset goes through the entry of the state, and the
    // timer is back at 2.
    ai->Reset();
    EXPECT_EQ(ai->GetState(), BasiliskAI::Chase);
    EXPECT_FLOAT_EQ(ai->GetReturnTimer(), 2.0f);

    // 9 is no state of this behaviour. The beast must stay in Chase, and the log must name the
    // number exactly once.
    ai->SetState(9);
    EXPECT_EQ(ai->GetState(), BasiliskAI::Chase);
    EXPECT_EQ(ErrorLogCount("Invalid behaviour state: 9"), 1) << ReadErrorLog();
}

TEST_F(BasiliskAITest, SightStopsAtWallsAndRangeUnlessTheBeastSeesThroughWalls)
{
    struct Case
    {
        float playerX;
        bool throughWalls;
        bool seen;
    };
    // With a range of 30, the player is 10 away in the open, 25 away behind the wall, 25 away with
    // sight through walls, and 35 away. The last is too far, so seeing through walls does not lift
    // the range.
    const Case cases[] = {
        {20.0f, false, true}, {35.0f, false, false}, {35.0f, true, true}, {45.0f, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.playerX);
        PlacePlayer(c.playerX);
        OnGroundCreature* beast = Beast(c.throughWalls ? "canSeeThroughWalls = true" : "");
        BasiliskAI* ai = AIOf<BasiliskAI>(beast);
        ASSERT_NE(nullptr, ai);
        // The target is looked for in the update; before the first one there would be none to see.
        ai->Update(Dt);
        EXPECT_EQ(ai->CanSeeTarget(30.0f), c.seen);
        Remove(beast);
    }
}

// The player is hidden at 35, so the beast stays in Idle throughout and its moves come from
// wandering alone.
TEST_F(BasiliskAITest, ABeastThatMayNotWalkWandersInTheAirAndOnlySidewaysWithoutFlight)
{
    PlacePlayer(35.0f);
    struct Case
    {
        const char* ai;
        const char* creature;
        bool grounded;
        bool moves;
        bool vertical;
    };
    // The first case has the same weights as the last, all on standing still, and yet it moves:
    // the air wander does not go by them. Its y stays 0 because the beast cannot fly.
    const Case cases[] = {
        // Not allowed on the ground: the air wander, even standing; no flight keeps y 0.
        {"allowOnGround = false, idleStopWeight = 1, idleMoveWeight = 0", "", true, true, false},
        {"allowOnGround = false", "canFly = true", true, true, true},
        // Idle in the air without the air wander: it stands still.
        {"moveInAirWhileIdle = false", "canFly = true", false, false, false},
        // A walker on the ground whose move weight is 0 stands.
        {"idleStopWeight = 1, idleMoveWeight = 0", "", true, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.ai);
        OnGroundCreature* beast = Beast(c.ai, c.creature);
        BasiliskAI* ai = AIOf<BasiliskAI>(beast);
        ASSERT_NE(nullptr, ai);
        if (!c.grounded)
            beast->ChangeState(OnGroundCreatureState_InAir);
        bool moved = false;
        bool vertical = false;
        for (int i = 0; i < 20; ++i)
        {
            // With the timer at 0 each update makes a new draw, so the 20 updates try many
            // directions instead of following one.
            ai->GetWanderer().SetTimer(0.0f);
            ai->Update(Dt);
            EXPECT_EQ(ai->GetState(), BasiliskAI::Idle);
            moved = moved || beast->GetMoveDirection().LengthSquared() > 0.0f;
            // Gathered over all updates, as a single draw may happen to have no upward or downward
            // part.
            vertical = vertical || beast->GetMoveDirection().y != 0.0f;
        }
        EXPECT_EQ(moved, c.moves);
        EXPECT_EQ(vertical, c.vertical);
        Remove(beast);
    }
}

// With checks 0.25 s apart and a return time of 0.5 s, falling asleep takes a little over or under
// 30 updates, depending on when the first check comes.
TEST_F(BasiliskAITest, ADormantBeastInTheAirWakesOnItsFirstUpdateAndAnIdleOneOutOfViewFallsAsleep)
{
    PlacePlayer(35.0f);
    OnGroundCreature* beast = Beast("returnToDormantTime = 0.5, timeBetweenActivateChecks = 0.25");
    BasiliskAI* ai = AIOf<BasiliskAI>(beast);
    ASSERT_NE(nullptr, ai);
    // Out of view (no camera): dormant about half a second after the first check.
    int updates = 0;
    // The limit of 120 updates, about two seconds, ends the loop if the beast never falls asleep.
    while (ai->GetState() == BasiliskAI::Idle && updates < 120)
    {
        ai->Update(Dt);
        ++updates;
    }
    EXPECT_EQ(ai->GetState(), BasiliskAI::Dormant);
    EXPECT_NEAR(static_cast<float>(updates), 0.5f / Dt, 3.0f);
    // Half a second more on the ground, to show that sleep lasts there. Being in the air is then
    // the one thing that changes before it wakes.
    Step(ai, 30);
    EXPECT_EQ(ai->GetState(), BasiliskAI::Dormant);

    beast->ChangeState(OnGroundCreatureState_InAir);
    ai->Update(Dt);
    EXPECT_EQ(ai->GetState(), BasiliskAI::Idle);
}

TEST_F(BasiliskAITest, ShotsGlanceOffTheCrestOnlyAndOnlyWhenTheyDoNotPassThrough)
{
    OnGroundCreature* beast = Beast("");
    ASSERT_NE(nullptr, beast);
    // Both shots are without gravity and differ in numPassThroughs, so a different result for the
    // same fixture comes from that setting.
    WriteText("Shot.lua", "objectType = 'Projectile'\nname = 'Shot'\ngravity = 0\n");
    WriteText("Piercer.lua", "objectType = 'Projectile'\nname = 'Piercer'\ngravity = 0\nnumPassThroughs = 1\n");
    struct Case
    {
        const char* file;
        // Handed over in the x of the last vector of the hit. In these cases 4 is the crest and 1
        // another part of the body.
        float fixture;
        Vector3 velocity;
        bool deflected;
        bool handled;
    };
    // A deflected shot keeps three quarters of its speed: 20 becomes 15 and flies on, while 0.8
    // becomes 0.6, which is under 1, so the hit is reported as handled.
    const Case cases[] = {
        {"Shot.lua", 4.0f, Vector3(0.0f, -20.0f, 0.0f), true, false},
        {"Shot.lua", 1.0f, Vector3(0.0f, -20.0f, 0.0f), false, false},
        {"Piercer.lua", 4.0f, Vector3(0.0f, -20.0f, 0.0f), false, false},
        // Left with less than 1 unit a second: the shot stops there.
        {"Shot.lua", 4.0f, Vector3(0.0f, -0.8f, 0.0f), true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.file) + " fixture " + std::to_string(c.fixture));
        ScriptSpace space;
        ScriptTableAccessor globals;
        ASSERT_TRUE(globals.InitFromFile(space, WidePath(c.file).c_str()));
        // Built straight from its file and never added to the world, so nothing but the hit
        // changes its velocity or place.
        Projectile shot(globals);
        shot.SetVelocity(c.velocity);
        // The shot gets an owner body so that the deflection has one to take away; the check
        // further down expects it gone after a deflection and still there otherwise.
        shot.SetOwnerBody(beast->PhysicalObject::GetController());
        // Both flags start opposite to what a shot that is not deflected must give, so a call that
        // wrote neither would fail those cases.
        bool continueDefault = false;
        bool handled = true;
        const Vector3 hitAt(10.0f, 4.0f, 0.0f);
        beast->OnProjectileHit(&shot, hitAt, Vector3(0.0f, 1.0f, 0.0f), Vector3(c.fixture, 0.0f, 0.0f),
                               &continueDefault, &handled);
        // A deflected shot must not get the default hit treatment as well, while the others must.
        EXPECT_EQ(continueDefault, !c.deflected);
        EXPECT_EQ(handled, c.handled);
        if (c.deflected)
        {
            // Coming straight down on a surface that faces up, -20 turns into 20 * 0.75 = 15
            // upward.
            EXPECT_FLOAT_EQ(shot.GetVelocity().y, -c.velocity.y * 0.75f);
            // A quarter turn in radians, which is straight up, so the shot points the way it now
            // flies.
            EXPECT_NEAR(shot.GetRotation(), 1.5707963f, 1e-5f);
            // The hit was at y = 4, and the shot is set 0.1 off the surface along its normal.
            EXPECT_FLOAT_EQ(shot.GetPosition().y, 4.1f);
            EXPECT_EQ(shot.GetOwnerBody(), nullptr);
        }
        else
        {
            // A shot that is not deflected comes back with its velocity and owner untouched.
            EXPECT_EQ(shot.GetVelocity().y, c.velocity.y);
            EXPECT_NE(shot.GetOwnerBody(), nullptr);
        }
    }
}

TEST_F(BasiliskAITest, ATamedBeastHuntsNobodyStandsOnTheGroundAndDriftsInTheAirWhenNotHooked)
{
    PlacePlayer(20.0f);
    OnGroundCreature* beast = Beast(QuickPattern(), "canFly = true");
    BasiliskAI* ai = AIOf<BasiliskAI>(beast);
    ASSERT_NE(nullptr, ai);
    // The beast first finds the player while wild, so that taming has a target to clear.
    ai->Update(Dt);
    ASSERT_EQ(ai->GetTarget(), player);
    beast->SetTamed(true);
    ai->Update(Dt);
    ASSERT_EQ(ai->GetState(), BasiliskAI::Tamed);

    // A move left over from before, set by hand, so that the zero below is the work of the update
    // and not the starting value.
    beast->SetMoveDirection(Vector3(1.0f, 0.0f, 0.0f));
    ai->Update(Dt);
    EXPECT_EQ(ai->GetTarget(), nullptr);
    EXPECT_FALSE(ai->IsTargeting(player));
    EXPECT_FALSE(ai->IsAggressive());
    EXPECT_EQ(beast->GetMoveDirection().LengthSquared(), 0.0f);

    beast->ChangeState(OnGroundCreatureState_InAir);
    // Makes the drift draw a direction in this very update instead of waiting for its time to
    // come.
    ai->GetWanderer().SetTimer(0.0f);
    ai->Update(Dt);
    EXPECT_EQ(ai->GetState(), BasiliskAI::Tamed);
    // The drift is a direction of length 1, whichever way it was drawn.
    EXPECT_NEAR(beast->GetMoveDirection().Length(), 1.0f, 1e-5f);
}

TEST_F(BasiliskAITest, ABeastThatFallsAsleepStandsStillInsteadOfWalkingOnItsLastWanderStep)
{
    PlacePlayer(35.0f);
    OnGroundCreature* beast = Beast("returnToDormantTime = 0.5, timeBetweenActivateChecks = 0.25, idleStopWeight = 0");
    BasiliskAI* ai = AIOf<BasiliskAI>(beast);
    ASSERT_NE(nullptr, ai);
    // Idle, it always walks (no weight for standing); out of view (no camera) it falls asleep.
    int updates = 0;
    while (ai->GetState() == BasiliskAI::Idle && updates < 120)
    {
        ai->Update(Dt);
        ++updates;
    }
    // Asserted, since what follows says something about sleep only if the beast is asleep.
    ASSERT_EQ(ai->GetState(), BasiliskAI::Dormant);
    // Set by hand after it fell asleep, move and jump alike, so the next update has to clear both
    // even though the state does not change.
    beast->SetMoveDirection(Vector3(1.0f, 0.0f, 0.0f));
    beast->SetJumpRequested(true);
    ai->Update(Dt);
    EXPECT_EQ(ai->GetState(), BasiliskAI::Dormant);
    EXPECT_EQ(0.0f, beast->GetMoveDirection().x);
    EXPECT_FALSE(beast->IsJumpRequested());
}

// The player dropped onto a tamed basilisk's back, as the taming scene puts him there, at
// low and high frame rates: he lands on it, has his footing within a second and keeps it,
// never rising off the back by more than the settling of the landing. At frame rates whose
// frame splits into whole physics steps, the rider pressing the beast onto the ground was
// thrown a hundred units up by the first step of the frame after his landing.
TEST_F(BasiliskAITest, APlayerDroppedOntoATamedBasilisksBackKeepsHisFootingOnIt)
{
    // The check runs at both rates with a new beast each time, and loop counts are taken from the
    // rate so that they stand for the same seconds.
    for (const int framesPerSecond : {15, 60})
    {
        SCOPED_TRACE(std::to_string(framesPerSecond) + " frames a second");
        const Vector3 at(10.0f, GroundTop + 1.0f, 0.0f);
        // Uses the game's own creature file instead of the test's settings, so body and movement
        // are those of the real beast.
        OnGroundCreature* beast =
            gameWorld->CreateObjectOfType<OnGroundCreature>(L"../Data/Objects/Creatures/Basilisk.lua", &at, 0.0f);
        ASSERT_NE(nullptr, beast) << ReadErrorLog();
        ASSERT_TRUE(gameWorld->AddObject(beast));
        beast->SetTamed(true);
        const float dt = 1.0f / static_cast<float>(framesPerSecond);
        // One frame updates the manager first and the world after it, both with the time step of
        // the rate under test.
        const auto frame = [&]() {
            manager->Update(dt);
            gameWorld->Update(dt);
        };
        // One second for the beast to settle on the ground, so that its own landing does not mix
        // with the player's.
        for (int i = 0; i < framesPerSecond; ++i)
            frame();
        ASSERT_TRUE(beast->IsGrounded());
        // Asked anew at each use, because the top of the beast's body moves with it.
        const auto back = [&]() { return beast->GetController()->GetBoundingBox().max.y; };
        player->SetPosition(Vector3(beast->GetPosition().x, back() + 1.7f, 0.0f));
        player->EnterFallingState();

        // Holds the first frame in which he stood on the beast; -1 means he has not yet done so.
        int footingFrame = -1;
        int offItsFeet = 0;
        float highest = 0.0f;
        for (int i = 0; i < 3 * framesPerSecond; ++i)
        {
            frame();
            // Standing on the ground is not enough: the ground has to be this beast, so sliding
            // off and standing beside it counts as lost footing.
            const bool standing = player->GetMovementState() == CharacterState_OnGround &&
                                  player->GetGroundObjectId() == beast->GetId();
            if (standing && footingFrame < 0)
                footingFrame = i;
            // Measured from the first footing on, or the height he was dropped from would count as
            // a rise.
            if (footingFrame >= 0)
                highest = std::max(highest, Feet(player) - back());
            // Counts after the first second, which at 15 frames a second is from frame 15 to 44.
            // Before that he may still be falling.
            if (i >= framesPerSecond && !standing)
                ++offItsFeet;
        }
        EXPECT_GE(footingFrame, 0) << "he stands on it";
        EXPECT_LT(footingFrame, framesPerSecond) << "within a second";
        EXPECT_LT(highest, 0.3f) << "the feet over its back once he stood on it";
        EXPECT_EQ(0, offItsFeet) << "frames off his feet after the first second";
        EXPECT_NEAR(beast->GetPosition().x, player->GetPosition().x, 0.3f);
        gameWorld->DestroyObject(beast);
        gameWorld->ProcessPendingDestruction();
        // The next beast is made at x = 10 again, so the player is first moved out of its way.
        PlacePlayer(20.0f);
    }
}
