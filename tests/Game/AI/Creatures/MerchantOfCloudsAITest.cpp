// The merchant of clouds on a test island: its transitions as a table (the hold that only
// taming and death end, then the hunter's states), the home taken on the first update, the
// flight back and the direction kept at home, the reset that takes a new home, the fixed
// settings of its hunt, its shots aimed at the target whatever the pattern sweeps, the
// clone, and a tamed merchant that hunts like a basilisk once freed.

#include "GroundCreatureWorldFixture.h"

#include "Core/Math/Random.h"
#include "Game/AI/Creatures/BasiliskAI.h"
#include "Game/AI/Creatures/MerchantOfCloudsAI.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Each test gets the same small world: flat ground, a wall that can hide the player, one player
// and an empty error log. Merchants are spawned by the tests themselves, since their settings
// differ.
class MerchantOfCloudsAITest : public GroundCreatureWorldTest
{
protected:
    void SetUp() override
    {
        GroundCreatureWorldTest::SetUp();
        // A fatal failure in the base SetUp only leaves that function. Without this check the rest
        // would go on with a world that was not set up.
        if (HasFatalFailure())
            return;
        // A fixed seed keeps any random choices of the hunt the same on each run.
        RandomSeed(7);
        // Flat ground two cells deep with a wall ten high at x = 30.
        std::vector<std::string> rows(10, std::string(80, '.'));
        // Column 30 of the ten upper rows forms the wall, from y = 2 to y = 12. Seen from a
        // merchant at (10, 6), a player at x = 20 is in the open, while the line to x = 35 meets
        // the wall at a height of about 3.
        for (std::string& row : rows)
            row[30] = '#';
        rows.push_back(std::string(80, '#'));
        rows.push_back(std::string(80, '#'));
        island = MakeIsland(rows, Vector3(0.0f, 0.0f, 0.0f));
        player = SpawnPlayer(Vector3(20.0f, GroundTop, 0.0f));
        ASSERT_NE(nullptr, player);
        // Several tests expect an empty log or an exact count, so entries made while the world was
        // built are dropped.
        ClearErrorLog();
    }

    // Flight on and gravity at 0 let the merchant hang in place without steering. The extra lines
    // follow these, and the ai text goes into the table of the AI.
    static std::string MerchantFile(const std::string& ai, const std::string& extra = std::string())
    {
        return BeastFile(ai, "canFly = true\naliveGravity = 0\n" + extra, "MerchantOfCloudsAI");
    }
    // A merchant hanging in the air at (10, 6) (its movement state set, not simulated).
    OnGroundCreature* Merchant(const std::string& ai, const Vector3& at = Vector3(10.0f, 6.0f, 0.0f))
    {
        OnGroundCreature* merchant = SpawnCreature(MerchantFile(ai), at);
        if (merchant)
            merchant->ChangeState(OnGroundCreatureState_InAir);
        return merchant;
    }
    // Destroys the merchant and carries the destruction out at once, so that the next case of a
    // table does not share the world with it.
    void Remove(OnGroundCreature* merchant)
    {
        gameWorld->DestroyObject(merchant);
        gameWorld->ProcessPendingDestruction();
    }
    // The player's aim point follows its model, which its update places.
    void PlacePlayer(float x)
    {
        player->SetPosition(Vector3(x, GroundTop + 0.02f, 0.0f));
        // A step of zero time refreshes the model without letting time pass. If it were left out,
        // the aim point would still be at the old place.
        player->Update(0.0f);
    }
    // Updates the AI alone. The world is not simulated, so the merchant stays where it was put and
    // just its state and its orders change.
    static void Step(MerchantOfCloudsAI* ai, int updates)
    {
        for (int i = 0; i < updates; ++i)
            ai->Update(Dt);
    }
    // A spiral that starts sweeping at once and goes on for a long time.
    static std::string SweepingPattern()
    {
        // Shortest and longest burst are equal and both waits are zero, so no chance is involved:
        // the pattern fires from the start and outlasts the updates of these tests.
        return "firingPattern = { objectType = 'SpiralFiringPattern', minBurstTime = 100, maxBurstTime = 100,"
               " minWaitToBurstTime = 0, maxWaitToBurstTime = 0, shootingRadsPerSec = 90 }";
    }

    // The island has two solid rows from y = 0, so its surface is at 2.
    static constexpr float GroundTop = 2.0f;
    BlockGridObject* island = nullptr;
    PlayerCharacter* player = nullptr;
};
} // namespace

// Each row puts a new merchant into a starting state, sets up what it can see and what has
// happened to it, runs a number of updates and compares the state reached. The number matters,
// because one update makes at most one of these changes.
TEST_F(MerchantOfCloudsAITest, TransitionsFromEachStateByWhatTheMerchantSees)
{
    using M = MerchantOfCloudsAI;
    struct Case
    {
        const char* what;
        float playerX;
        // Zero leaves the new merchant in the state it was created with.
        int32_t start;
        bool grounded;
        std::string pattern;
        bool tamed;
        bool dying;
        int updates;
        int32_t expected;
    };
    const std::string sweep = SweepingPattern();
    // Used where the attack must be between bursts. The sweeping pattern is firing from the start,
    // so it would not show the fall back to chase after one update.
    const std::string burst = QuickPattern();
    // The two idle rows with the player in sight show the order of the changes: after one update
    // the merchant is in chase, and the second takes it on to attack. The holding row has the same
    // player in the same place for 60 updates and must not move on.
    const Case cases[] = {
        {"a new merchant holds its position", 20.0f, 0, false, sweep, false, false, 60, M::HoldPosition},
        {"holding, a player in fire range does not draw it out", 20.0f, M::HoldPosition, false, sweep, false, false,
         60, M::HoldPosition},
        {"holding, tamed: tamed after the handler", 20.0f, M::HoldPosition, false, sweep, true, false, 1, M::Tamed},
        {"holding, dying: dead", 20.0f, M::HoldPosition, false, sweep, false, true, 1, M::Dead},
        {"no longer tamed: idle", 20.0f, M::Tamed, false, sweep, false, false, 1, M::Idle},
        {"idle, seen: gives chase", 20.0f, M::Idle, false, sweep, false, false, 1, M::Chase},
        {"idle, seen within fire range: then attacks", 20.0f, M::Idle, false, sweep, false, false, 2, M::Attack},
        {"idle, hidden behind the wall: stays idle", 35.0f, M::Idle, false, sweep, false, false, 10, M::Idle},
        {"chase, hidden: keeps pursuing", 35.0f, M::Chase, false, sweep, false, false, 120, M::Chase},
        {"attack, hidden between bursts: falls back to chase", 35.0f, M::Attack, false, burst, false, false, 1,
         M::Chase},
        {"attack without a pattern: idle", 20.0f, M::Attack, false, "", false, false, 1, M::Idle},
        {"attack, seen: goes on", 20.0f, M::Attack, false, sweep, false, false, 30, M::Attack},
        {"dormant in the air wakes", 20.0f, M::Dormant, false, sweep, false, false, 1, M::Idle},
        {"dormant on the ground sleeps on", 20.0f, M::Dormant, true, sweep, false, false, 10, M::Dormant},
        {"hunting, tamed: tamed", 20.0f, M::Chase, false, sweep, true, false, 1, M::Tamed},
        {"dead stays dead", 20.0f, M::Dead, false, sweep, false, true, 5, M::Dead},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        PlacePlayer(c.playerX);
        OnGroundCreature* merchant = Merchant(c.pattern);
        MerchantOfCloudsAI* ai = AIOf<MerchantOfCloudsAI>(merchant);
        ASSERT_NE(nullptr, ai);
        ASSERT_NE(nullptr, ai->GetHunter());
        // The state is forced before the merchant is grounded, tamed or killed, so the update sees
        // these as changes that happen to a merchant already in that state.
        if (c.start != 0)
            ai->SetState(c.start);
        if (c.grounded)
            merchant->ChangeState(OnGroundCreatureState_OnGround);
        merchant->SetTamed(c.tamed);
        if (c.dying)
            merchant->ChangeState(OnGroundCreatureState_Dying);
        Step(ai, c.updates);
        EXPECT_EQ(ai->GetState(), c.expected);
        // Chase and attack are the two states that count as aggressive. The check runs for each
        // row, so holding, idle, dormant, tamed and dead are covered as well.
        EXPECT_EQ(ai->IsAggressive(), c.expected == M::Chase || c.expected == M::Attack);
        Remove(merchant);
    }
    // The log is read once after the whole table: none of the forced states or transitions may
    // have been reported as invalid.
    EXPECT_EQ(ReadErrorLog(), "");
}

// The AI is updated without simulation, so the test moves the merchant by hand and reads the
// direction it is then given.
TEST_F(MerchantOfCloudsAITest, TakesItsHomeOnTheFirstUpdateAndFliesStraightBackToIt)
{
    PlacePlayer(35.0f);
    OnGroundCreature* merchant = Merchant(SweepingPattern());
    MerchantOfCloudsAI* ai = AIOf<MerchantOfCloudsAI>(merchant);
    ASSERT_NE(nullptr, ai);
    EXPECT_FALSE(ai->HasHome());

    // The first update only records where it is.
    merchant->SetMoveDirection(Vector3(0.0f, 0.0f, 0.0f));
    // Raised on purpose, so that the check below shows the first update clearing the request
    // instead of finding it already clear.
    merchant->SetJumpRequested(true);
    ai->Update(Dt);
    ASSERT_TRUE(ai->HasHome());
    const Vector3 home = ai->GetHome();
    EXPECT_FLOAT_EQ(home.x, merchant->GetPosition().x);
    EXPECT_FLOAT_EQ(home.y, merchant->GetPosition().y);
    EXPECT_EQ(merchant->GetMoveDirection().LengthSquared(), 0.0f);
    EXPECT_FALSE(merchant->IsJumpRequested());

    // Pushed 4 right and 3 up, it heads straight home.
    merchant->SetPosition(home + Vector3(4.0f, 3.0f, 0.0f));
    // The way home is (-4, -3), of length 5, so the direction must be (-0.8, -0.6). The home
    // itself must not follow the push.
    ai->Update(Dt);
    EXPECT_NEAR(merchant->GetMoveDirection().x, -0.8f, 1e-5f);
    EXPECT_NEAR(merchant->GetMoveDirection().y, -0.6f, 1e-5f);
    EXPECT_EQ(ai->GetHome().x, home.x);
    EXPECT_EQ(ai->GetHome().y, home.y);

    // At home it keeps the direction it had; a step away turns it home again.
    merchant->SetPosition(home);
    // Exactly at home there is no direction to compute. The one from the last update stays,
    // neither cleared nor turned into an invalid value.
    ai->Update(Dt);
    EXPECT_NEAR(merchant->GetMoveDirection().x, -0.8f, 1e-5f);
    EXPECT_NEAR(merchant->GetMoveDirection().y, -0.6f, 1e-5f);
    merchant->SetPosition(home - Vector3(0.0f, 0.5f, 0.0f));
    // It is now 0.5 below its home, so the way back points straight up whatever the distance.
    ai->Update(Dt);
    EXPECT_NEAR(merchant->GetMoveDirection().x, 0.0f, 1e-5f);
    EXPECT_NEAR(merchant->GetMoveDirection().y, 1.0f, 1e-5f);
    EXPECT_EQ(ai->GetState(), MerchantOfCloudsAI::HoldPosition);
}

// Here the world runs, so the direction chosen by the AI has to bring the merchant back through
// its real movement and physics.
TEST_F(MerchantOfCloudsAITest, KnockedAwayInTheRunningWorldItComesBackToItsHome)
{
    PlacePlayer(35.0f);
    OnGroundCreature* merchant = Merchant("", Vector3(12.0f, 7.0f, 0.0f));
    MerchantOfCloudsAI* ai = AIOf<MerchantOfCloudsAI>(merchant);
    ASSERT_NE(nullptr, ai);
    // The home is taken on the AI's first update, so some frames must pass before the merchant is
    // displaced. Otherwise the displaced position would become its home.
    Frames(2);
    ASSERT_TRUE(ai->HasHome());
    const Vector3 home = ai->GetHome();
    const float startDistance = 4.0f;
    merchant->SetPosition(home + Vector3(startDistance, 0.0f, 0.0f));
    // It is put 4 to the right and also pushed further right, so it has to overcome that speed
    // before it can return.
    merchant->PhysicalObject::GetController()->SetLinearVelocity(Vector3(3.0f, 0.0f, 0.0f));
    // Records the closest approach over 180 frames. The test asks that it gets within 0.5 of home
    // at some moment, not that it stops there.
    float nearest = startDistance;
    for (int i = 0; i < 180; ++i)
    {
        Frames(1);
        nearest = std::min(nearest, (merchant->GetPosition() - home).Length());
    }
    EXPECT_LT(nearest, 0.5f);
    EXPECT_EQ(ai->GetState(), MerchantOfCloudsAI::HoldPosition);
}

// Knocked up, down or aslant, with the merchant's own steering (strong, but only while it
// drifts home slower than 1.5 a second): it comes back and stays by its home; knocked
// straight up or down, with nothing sideways to steer by, it does not drift off.
TEST_F(MerchantOfCloudsAITest, KnockedUpDownOrAslantItComesBackAndStaysByItsHome)
{
    PlacePlayer(35.0f);
    struct Case
    {
        const char* name;
        Vector3 knock;
    };
    // The upright knocks have no sideways part, while the others start with one. Together they
    // cover return along each axis and along both at once.
    const Case cases[] = {
        {"straight up", Vector3(0.0f, 6.0f, 0.0f)},
        {"straight down", Vector3(0.0f, -6.0f, 0.0f)},
        {"up and to the right", Vector3(3.0f, 5.0f, 0.0f)},
        {"to the left", Vector3(-6.0f, 0.0f, 0.0f)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The added lines give a strong acceleration, a low speed limit for steering and a higher
        // limit for overall speed, so a knock can carry the merchant faster than it may steer.
        OnGroundCreature* merchant =
            SpawnCreature(MerchantFile("", "inAirAccel = 40\ninAirMaxSpeedForControl = 1.5\ninAirMaxSpeed = 5\n"),
                          Vector3(12.0f, 7.0f, 0.0f));
        ASSERT_NE(nullptr, merchant);
        merchant->ChangeState(OnGroundCreatureState_InAir);
        MerchantOfCloudsAI* ai = AIOf<MerchantOfCloudsAI>(merchant);
        ASSERT_NE(nullptr, ai);
        // Lets the merchant take its home before it is knocked, since the distances below are
        // measured from there.
        Frames(2);
        ASSERT_TRUE(ai->HasHome());
        const Vector3 home = ai->GetHome();
        merchant->PhysicalObject::GetController()->SetLinearVelocity(c.knock);
        float farthest = 0.0f;
        float lastSecond = 0.0f;
        for (int i = 0; i < 5 * 60; ++i)
        {
            Frames(1);
            const float distance = (merchant->GetPosition() - home).Length();
            farthest = std::max(farthest, distance);
            // Frames 240 to 299 form the last of five seconds. The largest distance in that second
            // is kept, so a merchant that merely passes through its home at speed does not pass
            // the test.
            if (i >= 4 * 60)
                lastSecond = std::max(lastSecond, distance);
        }
        // Guards the test itself: a merchant that never moved would satisfy the check on the last
        // second without having come back from anywhere.
        EXPECT_GT(farthest, 0.3f) << "the knock moves it";
        EXPECT_LT(lastSecond, 0.5f) << "and it stays by its home";
        EXPECT_EQ(ai->GetState(), MerchantOfCloudsAI::HoldPosition);
        Remove(merchant);
    }
}

// Setting the state it already has changes nothing, whereas Reset enters it again and forgets the
// home. The next update then takes the place where the merchant is at that moment.
TEST_F(MerchantOfCloudsAITest, ResetWhileHoldingMakesTheCurrentPositionTheNewHome)
{
    OnGroundCreature* merchant = Merchant("");
    MerchantOfCloudsAI* ai = AIOf<MerchantOfCloudsAI>(merchant);
    ASSERT_NE(nullptr, ai);
    ai->Update(Dt);
    const Vector3 oldHome = ai->GetHome();
    const Vector3 moved = oldHome + Vector3(-3.0f, 2.0f, 0.0f);
    merchant->SetPosition(moved);
    ai->SetState(MerchantOfCloudsAI::HoldPosition); // the same state: the home stays
    EXPECT_TRUE(ai->HasHome());
    ai->Reset();
    EXPECT_FALSE(ai->HasHome());
    // A marker direction. Had the old home been kept, the way back would be (3, -2) and x would
    // become about 0.83 instead of staying 1.
    merchant->SetMoveDirection(Vector3(1.0f, 0.0f, 0.0f));
    ai->Update(Dt);
    EXPECT_FLOAT_EQ(ai->GetHome().x, moved.x);
    EXPECT_FLOAT_EQ(ai->GetHome().y, moved.y);
    // Taking the home moves nothing.
    EXPECT_EQ(merchant->GetMoveDirection().x, 1.0f);
    // The second update finds the merchant at its new home, where the direction is kept as well.
    ai->Update(Dt);
    EXPECT_EQ(merchant->GetMoveDirection().x, 1.0f);
    EXPECT_EQ(ai->GetState(), MerchantOfCloudsAI::HoldPosition);

    // A number outside the known states is refused: the merchant goes on holding, and one error is
    // logged.
    ai->SetState(12);
    EXPECT_EQ(ai->GetState(), MerchantOfCloudsAI::HoldPosition);
    EXPECT_EQ(ErrorLogCount("Invalid behaviour state: 12"), 1) << ReadErrorLog();
}

// The table sets each option to a value other than the one expected, so a hunter that read these
// keys would be noticed.
TEST_F(MerchantOfCloudsAITest, ItsHuntIgnoresTheBasiliskOptionsOfItsTable)
{
    OnGroundCreature* merchant =
        Merchant("allowOnGround = false, moveInAirWhileIdle = false, canSeeThroughWalls = true, weaponIndex = 2,"
                 " inAirPositionFromTargetHeight = 9, inAirMoveMoveMultMin = 3, inAirMoveMoveMultMax = 3,"
                 " maxSightRange = 40, maxFireDist = 12, returnToIdleTime = 4");
    MerchantOfCloudsAI* ai = AIOf<MerchantOfCloudsAI>(merchant);
    ASSERT_NE(nullptr, ai);
    const BasiliskAI* hunter = ai->GetHunter();
    ASSERT_NE(nullptr, hunter);
    EXPECT_TRUE(hunter->AllowsOnGround());
    EXPECT_TRUE(hunter->MovesInAirWhileIdle());
    EXPECT_FALSE(hunter->GetSight().seeThroughWalls);
    EXPECT_EQ(hunter->GetWeaponIndex(), 0);
    EXPECT_EQ(hunter->GetWanderer().settings.inAirPositionFromTargetHeight, 0.0f);
    EXPECT_EQ(hunter->GetWanderer().settings.inAirMoveMoveMultMin, 1.0f);
    EXPECT_EQ(hunter->GetWanderer().settings.inAirMoveMoveMultMax, 1.0f);
    EXPECT_TRUE(hunter->AimsAtTarget());
    EXPECT_FALSE(hunter->SteeringTurnsAim());
    // Its common keys are read.
    EXPECT_EQ(hunter->GetMaxSightRange(), 40.0f);
    EXPECT_EQ(hunter->GetMaxFireDist(), 12.0f);
    EXPECT_EQ(hunter->GetReturnToIdleTime(), 4.0f);
    // The ignored keys are skipped without an error, so a table with them can still be loaded
    // quietly.
    EXPECT_EQ(ReadErrorLog(), "");

    // A basilisk of the same table takes them.
    OnGroundCreature* beast = SpawnCreature(BeastFile("allowOnGround = false, canSeeThroughWalls = true"),
                                            Vector3(14.0f, 6.0f, 0.0f));
    const BasiliskAI* basilisk = AIOf<BasiliskAI>(beast);
    ASSERT_NE(nullptr, basilisk);
    // The same two options do take effect here. The aiming differs as well: a basilisk's aim is
    // turned by its steering, and the merchant's is fixed on the target.
    EXPECT_FALSE(basilisk->AllowsOnGround());
    EXPECT_TRUE(basilisk->GetSight().seeThroughWalls);
    EXPECT_FALSE(basilisk->AimsAtTarget());
    EXPECT_TRUE(basilisk->SteeringTurnsAim());
}

TEST_F(MerchantOfCloudsAITest, ItsShotsGoAtTheTargetWhereverThePatternSweeps)
{
    PlacePlayer(20.0f);
    OnGroundCreature* merchant = Merchant(SweepingPattern());
    MerchantOfCloudsAI* ai = AIOf<MerchantOfCloudsAI>(merchant);
    ASSERT_NE(nullptr, ai);
    ai->SetState(MerchantOfCloudsAI::Idle);
    // Two updates take it from idle through chase to attack, since the player is in sight and in
    // fire range.
    Step(ai, 2);
    ASSERT_EQ(ai->GetState(), MerchantOfCloudsAI::Attack);
    for (int i = 0; i < 20; ++i)
    {
        ai->Update(Dt);
        // The pattern has to be firing on each update, otherwise the aim would not be compared
        // with a sweep that is under way.
        ASSERT_TRUE(ai->GetHunter()->GetFiringPattern()->IsFiring());
        Vector3 firePosition;
        merchant->GetWeaponFirePosition(firePosition, 0);
        // The difference is not scaled to length 1, and neither is the aim direction: it is the
        // whole way from the weapon to the player's aim point, so its length is checked too.
        const Vector3 expected = player->GetAimPoint() - firePosition;
        EXPECT_NEAR(merchant->GetAimDirection().x, expected.x, 1e-4f);
        EXPECT_NEAR(merchant->GetAimDirection().y, expected.y, 1e-4f);
    }
    // The pattern's own aim point went around the merchant, far from the player.
    const Vector3 sweep = ai->GetHunter()->GetFiringPattern()->GetAimPoint() - merchant->GetPosition();
    // The player is about 10 away, and the pattern's point is more than 50 from the merchant. The
    // aim checked above therefore cannot have come from the pattern.
    EXPECT_GT(sweep.Length(), 50.0f);
}

// Clones twice, once while holding and once in the middle of an attack, because the second has a
// target and a running pattern that the first lacks.
TEST_F(MerchantOfCloudsAITest, ACloneKeepsStateAndHomeWithACopyOfThePatternAndNoTarget)
{
    PlacePlayer(20.0f);
    OnGroundCreature* merchant = Merchant(SweepingPattern());
    MerchantOfCloudsAI* ai = AIOf<MerchantOfCloudsAI>(merchant);
    ASSERT_NE(nullptr, ai);
    ai->Update(Dt);
    // Clone returns a plain pointer, and the caller has to free it. The unique_ptr does that at
    // each exit, including a failed ASSERT.
    std::unique_ptr<OnGroundCreatureAI> copy(ai->Clone());
    MerchantOfCloudsAI* clone = dynamic_cast<MerchantOfCloudsAI*>(copy.get());
    ASSERT_NE(nullptr, clone);
    EXPECT_EQ(clone->GetState(), MerchantOfCloudsAI::HoldPosition);
    EXPECT_TRUE(clone->HasHome());
    EXPECT_EQ(clone->GetHome().x, ai->GetHome().x);
    EXPECT_EQ(clone->GetHome().y, ai->GetHome().y);

    ai->SetState(MerchantOfCloudsAI::Idle);
    Step(ai, 2);
    ASSERT_EQ(ai->GetState(), MerchantOfCloudsAI::Attack);
    ASSERT_EQ(ai->GetTarget(), player);
    // This frees the first clone, so the old value of clone is no longer valid and has to be
    // fetched again on the next line.
    copy.reset(ai->Clone());
    clone = dynamic_cast<MerchantOfCloudsAI*>(copy.get());
    ASSERT_NE(nullptr, clone);
    EXPECT_EQ(clone->GetState(), MerchantOfCloudsAI::Attack);
    ASSERT_NE(nullptr, clone->GetHunter());
    ASSERT_NE(nullptr, clone->GetHunter()->GetFiringPattern());
    // The addresses must differ. If both shared one pattern, updating the copy would also advance
    // the original's burst.
    EXPECT_NE(clone->GetHunter()->GetFiringPattern(), ai->GetHunter()->GetFiringPattern());
    EXPECT_EQ(clone->GetTarget(), nullptr);
    // The copy needs an owner before it can be updated. It borrows the merchant, which keeps its
    // own AI, and finds the player for itself in one update while staying in attack.
    clone->SetOwner(merchant);
    clone->Update(Dt);
    EXPECT_TRUE(clone->IsTargeting(player));
    EXPECT_EQ(clone->GetState(), MerchantOfCloudsAI::Attack);
    // Detaches the copy from the merchant before the unique_ptr destroys it at the end of the
    // test.
    clone->SetOwner(nullptr);
}

// Follows one merchant through holding, tamed, idle, chase and attack. Once taming has ended the
// hold, freeing it leads to idle and not back to its home.
TEST_F(MerchantOfCloudsAITest, TamedAndFreedItHuntsLikeABasiliskAndNeverHoldsAgain)
{
    PlacePlayer(35.0f);
    OnGroundCreature* merchant = Merchant(SweepingPattern());
    MerchantOfCloudsAI* ai = AIOf<MerchantOfCloudsAI>(merchant);
    ASSERT_NE(nullptr, ai);
    // Takes the home while still holding, so there is a home it could return to later and must
    // not.
    ai->Update(Dt);
    merchant->SetTamed(true);
    ai->Update(Dt);
    ASSERT_EQ(ai->GetState(), MerchantOfCloudsAI::Tamed);
    // Tamed, it hunts nobody; adrift in the air it wanders.
    ai->GetHunter()->GetWanderer().SetTimer(0.0f);
    // The timer was set to zero, so this update has the wanderer choose a new heading. That is why
    // a direction of length 1 can be expected at once.
    ai->Update(Dt);
    EXPECT_EQ(ai->GetTarget(), nullptr);
    EXPECT_NEAR(merchant->GetMoveDirection().Length(), 1.0f, 1e-5f);

    merchant->SetTamed(false);
    ai->Update(Dt);
    EXPECT_EQ(ai->GetState(), MerchantOfCloudsAI::Idle);
    // Hidden behind the wall it wanders about instead of going home.
    Step(ai, 30);
    // The player is still behind the wall at x = 35, so 30 updates without a sighting must leave
    // it idle.
    EXPECT_EQ(ai->GetState(), MerchantOfCloudsAI::Idle);
    // In sight it gives chase, then shoots.
    PlacePlayer(20.0f);
    // With the player moved into the open, each of the two updates that follow makes one change:
    // first chase, then attack.
    ai->Update(Dt);
    EXPECT_EQ(ai->GetState(), MerchantOfCloudsAI::Chase);
    ai->Update(Dt);
    EXPECT_EQ(ai->GetState(), MerchantOfCloudsAI::Attack);
    EXPECT_TRUE(ai->IsTargeting(player));
    EXPECT_TRUE(ai->IsAggressive());
}
