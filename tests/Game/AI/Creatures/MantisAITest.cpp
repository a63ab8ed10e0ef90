// The mantis on a test island: its transitions as a table, the straight-up jumps without a
// target, the jumps it skips when no arc reaches the target, the jump a wall ahead calls for
// at once (straight up when the target hides behind the wall), the heading for the target
// in the air, its two weapons, and, with the game's own file, the leap that lands on the
// player at three update rates, the wall it leaps, and the basilisk-mantis that chooses the
// basilisk far and the mantis near.

#include "GroundCreatureWorldFixture.h"

#include "Box2D/Box2DManager.h"
#include "Box2D/PhysicsController.h"
#include "Core/Math/Random.h"
#include "Game/AI/Creatures/AggregateOnGroundCreatureAI.h"
#include "Game/AI/Creatures/BasiliskAI.h"
#include "Game/AI/Creatures/MantisAI.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
const wchar_t* const MantisFile = L"../Data/Objects/Creatures/Mantis.lua";
const wchar_t* const BasiliskMantisFile = L"../Data/Objects/Creatures/BasiliskMantis.lua";

class MantisAITest : public GroundCreatureWorldTest
{
protected:
    void SetUp() override
    {
        GroundCreatureWorldTest::SetUp();
        if (HasFatalFailure())
            return;
        RandomSeed(11);
    }

    // Flat ground two cells deep, 80 wide, with air 16 high above it; a wall `wallHeight`
    // high at column wallX (none for 0).
    void Ground(int wallHeight = 0, int wallX = 30)
    {
        std::vector<std::string> rows(16, std::string(80, '.'));
        for (int i = 0; i < wallHeight; ++i)
            rows[rows.size() - 1 - static_cast<size_t>(i)][static_cast<size_t>(wallX)] = '#';
        rows.push_back(std::string(80, '#'));
        rows.push_back(std::string(80, '#'));
        island = MakeIsland(rows, Vector3(0.0f, 0.0f, 0.0f));
        ASSERT_NE(nullptr, island);
    }

    // The test beast under a MantisAI: jump intervals of `idleJump` and `aggressiveJump`
    // seconds, and the creature keys of `extra`.
    static std::string MantisText(const std::string& ai, const std::string& extra = std::string(),
                                  float idleJump = 0.5f, float aggressiveJump = 1.0f)
    {
        const std::string idle = std::to_string(idleJump);
        const std::string aggressive = std::to_string(aggressiveJump);
        return BeastFile("idleMinTimeBetweenJumps = " + idle + ", idleMaxTimeBetweenJumps = " + idle +
                             ", aggressiveMinTimeBetweenJumps = " + aggressive +
                             ", aggressiveMaxTimeBetweenJumps = " + aggressive + (ai.empty() ? "" : ", " + ai),
                         extra, "MantisAI");
    }

    // Test weapons that fire at once when asked: shots of no projectile, one a burst.
    static std::string Weapons(int count)
    {
        std::string text = "Weapons = { ";
        for (int i = 0; i < count; ++i)
            text += "{ weaponFireOffset = { 0.8, 0.2, 0 }, weapon = { objectType = 'ProjectileCreatureWeapon',"
                    " timeBetweenProjectiles = 0.1, timeBetweenBursts = 0, numProjectilesPerBurst = 1,"
                    " projectileSpeed = 10, projectileSpeedVariance = 0, accuracyDegs = 0, projectileFile = '' } }, ";
        return text + "}\n";
    }

    // A mantis of the text whose feet stand on the ground at x, on the ground (its movement
    // state set, not simulated).
    OnGroundCreature* Mantis(const std::string& text, float x)
    {
        OnGroundCreature* beast = SpawnCreature(text, Vector3(x, GroundTop + 0.95f, 0.0f));
        if (beast)
            beast->ChangeState(OnGroundCreatureState_OnGround);
        return beast;
    }
    void Remove(OnGroundCreature* beast)
    {
        gameWorld->DestroyObject(beast);
        gameWorld->ProcessPendingDestruction();
    }
    // The player standing at x (its aim point follows its model, which its update places).
    PlayerCharacter* Player(float x)
    {
        if (!player)
            player = SpawnPlayer(Vector3(x, GroundTop, 0.0f));
        if (player)
        {
            player->SetPosition(Vector3(x, GroundTop + 0.02f, 0.0f));
            player->Update(0.0f);
        }
        return player;
    }
    // A creature of a game file standing on the ground at x, in the world.
    OnGroundCreature* FromGameFile(const wchar_t* file, float x, float feetToCentre)
    {
        const Vector3 at(x, GroundTop + feetToCentre + 0.05f, 0.0f);
        OnGroundCreature* creature = gameWorld->CreateObjectOfType<OnGroundCreature>(file, &at, 0.0f);
        EXPECT_NE(nullptr, creature) << ReadErrorLog();
        if (creature)
        {
            EXPECT_TRUE(gameWorld->AddObject(creature));
        }
        return creature;
    }
    // World frames of dt until the test holds (true) or the time runs out.
    template <typename Test>
    bool RunUntil(float dt, float seconds, Test test)
    {
        const int frames = static_cast<int>(seconds / dt);
        for (int i = 0; i < frames; ++i)
        {
            manager->Update(dt);
            gameWorld->Update(dt);
            if (test())
                return true;
        }
        return false;
    }
    static bool Overlap(const AABB& a, const AABB& b, float margin)
    {
        return a.min.x <= b.max.x + margin && b.min.x <= a.max.x + margin && a.min.y <= b.max.y + margin &&
               b.min.y <= a.max.y + margin;
    }

    static constexpr float GroundTop = 2.0f;
    BlockGridObject* island = nullptr;
    PlayerCharacter* player = nullptr;
};
} // namespace

TEST_F(MantisAITest, TransitionsFromEachStateByWhatTheMantisSees)
{
    struct Case
    {
        const char* what;
        float playerX;
        int32_t start;
        bool inAir;
        bool dying;
        int updates;
        int32_t expected;
    };
    const Case cases[] = {
        {"seen within sight: idle gives chase", 20.0f, MantisAI::Idle, false, false, 1, MantisAI::Chase},
        {"seen: chase goes on", 20.0f, MantisAI::Chase, false, false, 120, MantisAI::Chase},
        {"hidden behind the wall: idle stays idle", 35.0f, MantisAI::Idle, false, false, 30, MantisAI::Idle},
        {"hidden for the return time: chase gives up", 35.0f, MantisAI::Chase, false, false, 64, MantisAI::Idle},
        {"hidden for less: chase goes on", 35.0f, MantisAI::Chase, false, false, 56, MantisAI::Chase},
        {"out of sight range: idle stays idle", 70.0f, MantisAI::Idle, false, false, 30, MantisAI::Idle},
        {"dormant on the ground sleeps on", 20.0f, MantisAI::Dormant, false, false, 10, MantisAI::Dormant},
        {"dormant in the air wakes", 20.0f, MantisAI::Dormant, true, false, 1, MantisAI::Idle},
        {"dying: dead", 20.0f, MantisAI::Chase, false, true, 1, MantisAI::Dead},
        {"dead stays dead", 20.0f, MantisAI::Dead, false, true, 5, MantisAI::Dead},
    };
    Ground(10, 30);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Player(c.playerX);
        OnGroundCreature* beast = Mantis(MantisText("idleMoveWeight = 0, moveToTargetForwardWeight = 0,"
                                                    " moveToTargetBackwardWeight = 0"),
                                         10.0f);
        MantisAI* ai = AIOf<MantisAI>(beast);
        ASSERT_NE(nullptr, ai);
        ai->SetState(c.start);
        if (c.inAir)
            beast->ChangeState(OnGroundCreatureState_InAir);
        if (c.dying)
            beast->ChangeState(OnGroundCreatureState_Dying);
        for (int i = 0; i < c.updates; ++i)
            ai->Update(Dt);
        EXPECT_EQ(ai->GetState(), c.expected);
        EXPECT_EQ(ai->IsAggressive(), c.expected == MantisAI::Chase);
        Remove(beast);
    }
    EXPECT_EQ(ReadErrorLog(), "");
}

TEST_F(MantisAITest, EntriesDrawTheirJumpIntervalsAndACloneStartsAFreshIdleInterval)
{
    Ground();
    OnGroundCreature* beast = Mantis(MantisText("idleMinTimeBetweenJumps = 3, idleMaxTimeBetweenJumps = 4,"
                                                " aggressiveMinTimeBetweenJumps = 0.5,"
                                                " aggressiveMaxTimeBetweenJumps = 0.75, returnToIdleTime = 2"),
                                     10.0f);
    MantisAI* ai = AIOf<MantisAI>(beast);
    ASSERT_NE(nullptr, ai);
    // The later keys of the table win: the intervals read are these.
    EXPECT_GE(ai->GetJumpTimer(), 3.0f);
    EXPECT_LE(ai->GetJumpTimer(), 4.0f);
    ai->SetState(MantisAI::Chase);
    EXPECT_GE(ai->GetJumpTimer(), 0.5f);
    EXPECT_LE(ai->GetJumpTimer(), 0.75f);
    EXPECT_FLOAT_EQ(ai->GetReturnTimer(), 2.0f);

    // A reset enters the state again; an unknown state is reported and ignored.
    ai->SetJumpTimer(9.0f);
    ai->Reset();
    EXPECT_EQ(ai->GetState(), MantisAI::Chase);
    EXPECT_LE(ai->GetJumpTimer(), 0.75f);
    ai->SetState(7);
    EXPECT_EQ(ai->GetState(), MantisAI::Chase);
    EXPECT_EQ(ErrorLogCount("Invalid behaviour state: 7"), 1) << ReadErrorLog();

    Player(20.0f);
    std::unique_ptr<OnGroundCreatureAI> copy(ai->Clone());
    MantisAI* clone = dynamic_cast<MantisAI*>(copy.get());
    ASSERT_NE(nullptr, clone);
    EXPECT_EQ(clone->GetState(), MantisAI::Chase);
    EXPECT_GE(clone->GetJumpTimer(), 3.0f);
    EXPECT_LE(clone->GetJumpTimer(), 4.0f);
    EXPECT_EQ(clone->GetAggressiveMaxTimeBetweenJumps(), 0.75f);
    EXPECT_EQ(clone->GetTarget(), nullptr);
    clone->SetOwner(beast);
    clone->Update(Dt);
    EXPECT_TRUE(clone->IsTargeting(player));
    clone->SetOwner(nullptr);
}

TEST_F(MantisAITest, WithoutATargetItJumpsStraightUpAtIdleIntervals)
{
    Ground();
    MantisAI* ai = AIOf<MantisAI>(Mantis(MantisText("idleMoveWeight = 0"), 40.0f));
    ASSERT_NE(nullptr, ai);
    OnGroundCreature* beast = ai->GetOwner();
    std::vector<int> jumps;
    for (int i = 0; i < 150; ++i)
    {
        ai->Update(Dt);
        if (beast->IsJumpRequested())
        {
            jumps.push_back(i);
            EXPECT_EQ(ai->GetLastJump(), MantisAI::Jump_Up);
            EXPECT_EQ(beast->GetJumpDirection().x, 0.0f);
            EXPECT_EQ(beast->GetJumpDirection().y, 1.0f);
        }
    }
    EXPECT_EQ(ai->GetState(), MantisAI::Idle);
    // Every 0.5 s: the timer runs down over 30 updates and the next one jumps.
    ASSERT_EQ(jumps.size(), 4u);
    for (size_t i = 1; i < jumps.size(); ++i)
        EXPECT_NEAR(jumps[i] - jumps[i - 1], 31, 1);
}

TEST_F(MantisAITest, WhenNoArcReachesTheTargetItSkipsTheJumpAndWaitsAFullInterval)
{
    struct Case
    {
        const char* what;
        float playerX;
        const char* jumpImpulse;
        MantisAI::JumpOutcome expected;
    };
    // The test body weighs 3.24: an impulse of 30 launches it at 9.3 units a second (under
    // a pull of 30 it lands within 3 units), one of 100 at 31.
    const Case cases[] = {
        {"within reach in the open: an aimed jump", 20.0f, "jumpImpulse = 100", MantisAI::Jump_Aimed},
        {"out of reach", 20.0f, "jumpImpulse = 30", MantisAI::Jump_Skipped},
        {"behind a wall too high to clear", 35.0f, "jumpImpulse = 100", MantisAI::Jump_Skipped},
        {"behind it, facing away", 4.0f, "jumpImpulse = 100", MantisAI::Jump_Skipped},
    };
    Ground(10, 30);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Player(c.playerX);
        OnGroundCreature* beast =
            Mantis(MantisText("idleMoveWeight = 0, moveToTargetStopWeight = 1, moveToTargetForwardWeight = 0,"
                              " moveToTargetBackwardWeight = 0, maxSightRange = 40",
                              c.jumpImpulse),
                   10.0f);
        MantisAI* ai = AIOf<MantisAI>(beast);
        ASSERT_NE(nullptr, ai);
        ai->SetState(MantisAI::Chase);
        ai->SetJumpTimer(0.0f);
        ai->Update(Dt);
        EXPECT_EQ(ai->GetLastJump(), c.expected);
        EXPECT_EQ(beast->IsJumpRequested(), c.expected == MantisAI::Jump_Aimed);
        EXPECT_FLOAT_EQ(ai->GetJumpTimer(), 1.0f);
        // One trace of the arc: at most ten rays (none without a launch angle).
        EXPECT_LE(ai->GetLastAimCasts(), static_cast<uint64_t>(BallisticAimer::TraceSteps));
        if (c.expected == MantisAI::Jump_Aimed)
        {
            EXPECT_GT(beast->GetJumpDirection().x, 0.0f);
            EXPECT_GT(beast->GetJumpDirection().y, 0.0f);
            EXPECT_NEAR(beast->GetJumpDirection().Length(), 1.0f, 1e-4f);
        }
        // The interval then runs down without another aim.
        const uint64_t casts = manager->GetRayCastCount();
        ai->Update(Dt);
        EXPECT_FALSE(beast->IsJumpRequested());
        EXPECT_FLOAT_EQ(ai->GetJumpTimer(), 1.0f - Dt);
        EXPECT_EQ(ai->GetLastJump(), MantisAI::Jump_Waiting);
        EXPECT_EQ(ai->GetLastAimCasts(), 0u);
        // The sight ray only.
        EXPECT_LE(manager->GetRayCastCount() - casts, 1u);
        Remove(beast);
    }
}

TEST_F(MantisAITest, AJumpableWallAheadMakesItJumpAtOnceStraightUpWhenTheTargetHidesBehindIt)
{
    struct Case
    {
        const char* what;
        float playerX; // 0: no player
        MantisAI::JumpOutcome expected;
    };
    const Case cases[] = {
        {"no target: straight up", 0.0f, MantisAI::Jump_Up},
        {"the target behind the wall: the arc is blocked, so straight up", 36.0f, MantisAI::Jump_UpOverObstacle},
    };
    Ground(3, 30);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (c.playerX > 0.0f)
            Player(c.playerX);
        OnGroundCreature* beast = Mantis(MantisText("", "jumpImpulse = 100"), 28.6f);
        MantisAI* ai = AIOf<MantisAI>(beast);
        ASSERT_NE(nullptr, ai);
        if (c.playerX > 0.0f)
            ai->SetState(MantisAI::Chase);
        // Walking at the wall, long before its next jump.
        beast->SetMoveDirection(Vector3(1.0f, 0.0f, 0.0f));
        ai->GetWanderer().SetTimer(5.0f);
        ai->SetJumpTimer(5.0f);
        ai->Update(Dt);
        EXPECT_EQ(ai->GetLastJump(), c.expected);
        EXPECT_TRUE(beast->IsJumpRequested());
        EXPECT_EQ(beast->GetJumpDirection().x, 0.0f);
        EXPECT_EQ(beast->GetJumpDirection().y, 1.0f);
        EXPECT_GT(ai->GetJumpTimer(), 0.4f);
        Remove(beast);
    }
    EXPECT_EQ(ReadErrorLog(), "");
}

TEST_F(MantisAITest, InTheAirDuringAChaseItHeadsStraightForTheTarget)
{
    Ground();
    for (const float playerX : {30.0f, 4.0f})
    {
        SCOPED_TRACE(playerX);
        Player(playerX);
        // Its selectors would mostly walk away from the target.
        OnGroundCreature* beast = Mantis(MantisText("moveToTargetStopWeight = 1, moveToTargetForwardWeight = 0.01,"
                                                    " moveToTargetBackwardWeight = 5, changeMoveMinTime = 0,"
                                                    " changeMoveMaxTime = 0"),
                                         15.0f);
        MantisAI* ai = AIOf<MantisAI>(beast);
        ASSERT_NE(nullptr, ai);
        ai->SetState(MantisAI::Chase);
        const Vector3 standing = beast->GetPosition();
        beast->SetPosition(Vector3(15.0f, 9.0f, 0.0f));
        beast->ChangeState(OnGroundCreatureState_InAir);
        const float toward = playerX > 15.0f ? 1.0f : -1.0f;
        for (int i = 0; i < 20; ++i)
        {
            ai->Update(Dt);
            EXPECT_EQ(beast->GetMoveDirection().x, toward);
            EXPECT_EQ(beast->GetMoveDirection().y, 0.0f);
        }
        // On the ground again, its selectors choose.
        beast->SetPosition(standing);
        beast->ChangeState(OnGroundCreatureState_OnGround);
        int away = 0;
        for (int i = 0; i < 20; ++i)
        {
            ai->Update(Dt);
            away += beast->GetMoveDirection().x == -toward;
        }
        EXPECT_GT(away, 10);
        Remove(beast);
    }
}

TEST_F(MantisAITest, ItSpitsAtTheTargetWhileWindingUpAndSlashesInAJumpWithItsSecondWeapon)
{
    struct Case
    {
        const char* what;
        int weapons;
        bool windUp; // else in a jump it started
        int active;  // the weapon that fires, -1 none
    };
    const Case cases[] = {
        {"winding up: weapon 0", 2, true, 0},
        {"in a jump: weapon 1", 2, false, 1},
        {"one weapon, winding up: weapon 0", 1, true, 0},
        {"one weapon, in a jump: nothing", 1, false, -1},
    };
    Ground();
    Player(4.0f);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        OnGroundCreature* beast = Mantis(MantisText("", Weapons(c.weapons)), 12.0f);
        MantisAI* ai = AIOf<MantisAI>(beast);
        ASSERT_NE(nullptr, ai);
        ASSERT_EQ(beast->GetWeapons().size(), static_cast<size_t>(c.weapons));
        ai->SetState(MantisAI::Chase);
        ai->SetJumpTimer(5.0f);
        if (c.windUp)
            beast->ChangeState(OnGroundCreatureState_JumpWindUp);
        else
            beast->Jump();
        ASSERT_EQ(beast->HasJumped(), !c.windUp);
        ai->Update(Dt);
        for (const OnGroundCreature::WeaponEntry& entry : beast->GetWeapons())
            entry.weapon->Update(Dt);
        for (int i = 0; i < c.weapons; ++i)
            EXPECT_EQ(beast->GetWeapons()[static_cast<size_t>(i)].weapon->IsActive(), i == c.active) << i;
        if (c.active >= 0)
        {
            EXPECT_EQ(beast->GetCurrentWeaponIndex(), c.active);
            // Aimed at the target, on its left (not along the aim it was born with).
            EXPECT_LT(beast->GetAimDirection().x, 0.0f);
        }
        else
        {
            EXPECT_EQ(beast->GetAimDirection().x, 1.0f);
        }
        Remove(beast);
    }
}

TEST_F(MantisAITest, TheGameMantisLeapLandsOnThePlayerAtThirtySixtyAndAHundredFortyFourUpdatesASecond)
{
    Ground();
    for (const float rate : {30.0f, 60.0f, 144.0f})
    {
        for (const float distance : {6.0f, 11.0f})
        {
            SCOPED_TRACE(::testing::Message() << rate << " Hz, " << distance << " units");
            const float dt = 1.0f / rate;
            Player(10.0f + distance);
            OnGroundCreature* mantis = FromGameFile(MantisFile, 10.0f, 0.9f);
            MantisAI* ai = AIOf<MantisAI>(mantis);
            ASSERT_NE(nullptr, ai);
            ASSERT_TRUE(RunUntil(dt, 1.0f, [&]() { return mantis->IsGrounded(); }));
            ai->SetState(MantisAI::Chase);
            ai->SetJumpTimer(0.0f);
            mantis->SetFacingFlipped(false);
            // Stand still, with no walk to add to the leap.
            ai->GetWanderer().SetTimer(10.0f);
            mantis->SetMoveDirection(Vector3());
            bool aimed = false;
            ASSERT_TRUE(RunUntil(dt, 1.0f, [&]() {
                aimed = aimed || ai->GetLastJump() == MantisAI::Jump_Aimed;
                return mantis->HasJumped();
            }));
            EXPECT_TRUE(aimed);
            ai->SetJumpTimer(10.0f);
            const Vector3 start = mantis->GetPosition();
            bool landed = false;
            EXPECT_TRUE(RunUntil(dt, 1.5f, [&]() {
                landed = Overlap(mantis->GetAABB(), player->GetAABB(), 0.1f);
                return landed || (mantis->IsGrounded() && mantis->GetPosition().x > start.x + 1.0f);
            }));
            EXPECT_TRUE(landed) << "from " << start.x << " to " << mantis->GetPosition().x << ", "
                                << mantis->GetPosition().y;
            Remove(mantis);
        }
    }
}

TEST_F(MantisAITest, TheGameMantisLeapsAWallItCanClearToReachTheTargetBehindIt)
{
    Ground(3, 30);
    Player(38.0f);
    OnGroundCreature* mantis = FromGameFile(MantisFile, 26.0f, 0.9f);
    MantisAI* ai = AIOf<MantisAI>(mantis);
    ASSERT_NE(nullptr, ai);
    ai->SetState(MantisAI::Chase);
    int skipped = 0;
    int upOverWall = 0;
    const uint64_t casts = manager->GetRayCastCount();
    int frames = 0;
    EXPECT_TRUE(RunUntil(Dt, 8.0f, [&]() {
        ++frames;
        skipped += ai->GetLastJump() == MantisAI::Jump_Skipped;
        upOverWall += ai->GetLastJump() == MantisAI::Jump_UpOverObstacle;
        return mantis->GetPosition().x > 31.5f && mantis->IsGrounded();
    })) << "at " << mantis->GetPosition().x << ", " << mantis->GetPosition().y;
    EXPECT_GE(upOverWall, 1);
    // It does not stand at the wall tracing an arc every frame.
    EXPECT_LT(skipped, frames / 4);
    EXPECT_LT(static_cast<double>(manager->GetRayCastCount() - casts) / frames, 30.0);
}

TEST_F(MantisAITest, TheBasiliskMantisChoosesTheBasiliskFarAndTheMantisNear)
{
    Ground();
    OnGroundCreature* beast = FromGameFile(BasiliskMantisFile, 10.0f, 0.75f);
    auto* aggregate = beast ? dynamic_cast<AggregateOnGroundCreatureAI*>(beast->GetAI()) : nullptr;
    ASSERT_NE(nullptr, aggregate);
    ASSERT_EQ(aggregate->GetChoices().size(), 2u);
    for (const float playerX : {14.0f, 60.0f})
    {
        SCOPED_TRACE(playerX);
        Player(playerX);
        int mantis = 0;
        int basilisk = 0;
        for (int i = 0; i < 200; ++i)
        {
            aggregate->Reset();
            mantis += dynamic_cast<MantisAI*>(aggregate->GetCurrentAI()) != nullptr;
            basilisk += dynamic_cast<BasiliskAI*>(aggregate->GetCurrentAI()) != nullptr;
        }
        EXPECT_EQ(mantis + basilisk, 200);
        EXPECT_GT(playerX < 30.0f ? mantis : basilisk, 180);
    }
    // Near, the mantis leaps at the player with the body's own leap.
    Player(18.0f);
    ASSERT_TRUE(RunUntil(Dt, 1.0f, [&]() { return beast->IsGrounded(); }));
    aggregate->Reset();
    for (int i = 0; i < 100 && !dynamic_cast<MantisAI*>(aggregate->GetCurrentAI()); ++i)
        aggregate->Reset();
    ASSERT_NE(nullptr, dynamic_cast<MantisAI*>(aggregate->GetCurrentAI()));
    EXPECT_TRUE(RunUntil(Dt, 4.0f, [&]() { return beast->HasJumped(); }));
    EXPECT_EQ(ErrorLogCountStartingWith("Invalid"), 0) << ReadErrorLog();
}
