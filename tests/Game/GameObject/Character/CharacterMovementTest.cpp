// The movement states of a character with a real body on text-drawn islands, driven by a
// scripted controller at 60 frames a second: running and braking against the ground,
// crouching, jumps from the ground and off an edge, wall jumps, fall damage, moving ground,
// dropping through platforms, the hook, and death.

#include "CharacterWorldFixture.h"

#include "Game/GameObject/Character/CharacterModel.h"
#include "Game/GameObject/PhysicalObject.h"
#include "Game/Items/GrapplingHook/GrapplingHookItem.h"
#include "Game/Items/Inventory.h"
#include "Render/Animation/Anim2DModel.h"
#include "Render/Animation/Anim2DModelSegment.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
// A long flat island: ground three cells thick, its top at y = 0, from x = -30 to 30.
const std::vector<std::string> Flat = {
    "............................................................",
    "############################################################",
    "############################################################",
    "############################################################",
};

class CharacterMovementTest : public CharacterWorldTest
{
protected:
    // The flat island, and a character standing at x on it, settled.
    Character* StandOnFlat(float x = 0.0f)
    {
        island = MakeIsland(Flat, Vector3(-30.0f, -3.0f, 0.0f));
        if (!island)
            return nullptr;
        Character* character = SpawnCharacter(Vector3(x, 0.0f, 0.0f));
        if (!character)
            return nullptr;
        Frames(10);
        EXPECT_EQ(CharacterState_OnGround, character->GetMovementState()) << ReadErrorLog();
        return character;
    }

    // The highest the feet rise above where they are, over the frames.
    float Rise(Character* character, int frames)
    {
        const float start = Feet(character);
        float top = start;
        for (int i = 0; i < frames; ++i)
        {
            Frames(1);
            top = std::max(top, Feet(character));
        }
        return top - start;
    }

    // The player of the game's data, with a scripted controller; added to the world and
    // dropped into the air.
    Character* SpawnPlayer(const Vector3& position)
    {
        Character* character =
            gameWorld->CreateObjectOfType<Character>(L"../Data/Objects/Characters/Player.lua", &position, 0.0f);
        EXPECT_NE(nullptr, character) << ReadErrorLog();
        if (!character)
            return nullptr;
        ScriptedController::AttachTo(character);
        EXPECT_TRUE(gameWorld->AddObject(character));
        // A spawned player hangs free-flying until the area's start-up script drops it.
        character->EnterFallingState();
        return character;
    }

    BlockGridObject* island = nullptr;
};
} // namespace

TEST_F(CharacterMovementTest, RunningAcceleratesToTheTopSpeedBrakesBeforeTurningAndCrouchingCrawls)
{
    Character* character = StandOnFlat(-20.0f);
    ASSERT_NE(nullptr, character);
    ScriptedController* input = InputOf(character);
    const float top = character->GetMaxRunSpeed();
    input->HoldMove(Vector2(1.0f, 0.0f));
    Frames(90);
    EXPECT_NEAR(top, character->GetVelocity().x, 0.01f);
    EXPECT_EQ(CharacterState_OnGround, character->GetMovementState());

    // Input against the motion brakes first: the speed falls by the braking factor a frame
    // and only turns round once it is below 1.
    input->HoldMove(Vector2(-1.0f, 0.0f));
    float before = character->GetVelocity().x;
    int frames = 0;
    while (before >= 1.0f && frames < 120)
    {
        Frames(1);
        ++frames;
        const float now = character->GetVelocity().x;
        EXPECT_GE(now, 0.0f) << "turned round at " << before;
        EXPECT_NEAR(before * (1.0f - 20.0f * Dt), now, 0.02f);
        before = now;
    }
    Frames(30);
    EXPECT_LT(character->GetVelocity().x, -1.0f);

    // Crouched, the speed is a tenth of the top speed (2.5 with the default 25).
    character->SetMaxRunSpeed(25.0f);
    input->HoldMove(Vector2(1.0f, -1.0f));
    float fastest = 0.0f;
    for (int i = 0; i < 120; ++i)
    {
        Frames(1);
        fastest = std::max(fastest, character->GetVelocity().x);
    }
    EXPECT_TRUE(character->IsCrouching());
    EXPECT_NEAR(2.5f, fastest, 0.01f);
    EXPECT_NEAR(2.5f, character->GetVelocity().x, 0.01f);
}

TEST_F(CharacterMovementTest, AStandingJumpOfThePlayerClearsAboutThreeBlocks)
{
    island = MakeIsland(Flat, Vector3(-30.0f, -3.0f, 0.0f));
    ASSERT_NE(nullptr, island);
    Character* character = SpawnPlayer(Vector3(0.0f, 2.0f, 0.0f));
    ASSERT_NE(nullptr, character);
    ScriptedController* input = InputOf(character);
    Frames(60);
    ASSERT_EQ(CharacterState_OnGround, character->GetMovementState());
    // The ground probe and the surface start from its feet.
    EXPECT_TRUE(character->IsStandingOnSolid());
    EXPECT_EQ(Surface_Stone, character->GetSurfaceType());
    // The traits' defaults.
    EXPECT_FLOAT_EQ(275.0f, character->GetJumpImpulse());
    EXPECT_FLOAT_EQ(0.75f, character->GetJumpBoostDuration());
    EXPECT_FLOAT_EQ(0.0f, character->GetExtraGravity());

    input->HoldJump(true);
    input->PressJump();
    const float rise = Rise(character, 90);
    EXPECT_GT(rise, 3.0f);
    EXPECT_LT(rise, 4.0f);
    EXPECT_EQ(CharacterState_OnGround, character->GetMovementState());

    // Let go at once, and the jump is much lower.
    input->HoldJump(false);
    input->PressJump();
    EXPECT_LT(Rise(character, 90), 0.6f * rise);
}

TEST_F(CharacterMovementTest, WalkingOffAnEdgeLeavesAGraceTimeForAFullJump)
{
    // A ledge four cells high over the flat ground.
    island = MakeIsland({"..........", "####......", "####......", "####......", "####......", "##########"},
                        Vector3(-5.0f, -1.0f, 0.0f));
    ASSERT_NE(nullptr, island);
    Character* character = SpawnCharacter(Vector3(-3.0f, 4.0f, 0.0f));
    ASSERT_NE(nullptr, character);
    Frames(10);
    ASSERT_EQ(CharacterState_OnGround, character->GetMovementState());
    ScriptedController* input = InputOf(character);
    input->HoldJump(true);
    input->PressJump();
    Frames(1);
    const float takeOff = character->GetVelocity().y;
    EXPECT_NEAR(character->GetJumpImpulse() / character->PhysicalObject::GetController()->GetMass(), takeOff, 0.01f);
    const float fromGround = Rise(character, 80);
    ASSERT_EQ(CharacterState_OnGround, character->GetMovementState());

    // Off the edge: airborne, still with grace; a jump then leaves with the full impulse.
    input->HoldMove(Vector2(1.0f, 0.0f));
    ASSERT_TRUE(FramesUntil(120, [&] { return character->GetMovementState() == CharacterState_Jumping; }));
    input->HoldMove(Vector2());
    EXPECT_GT(character->GetGroundGraceTime(), 0.0f);
    EXPECT_TRUE(character->IsGrounded());
    EXPECT_LE(character->GetVelocity().y, 0.0f);
    input->PressJump();
    Frames(1);
    EXPECT_NEAR(takeOff, character->GetVelocity().y, 0.01f);
    EXPECT_FLOAT_EQ(0.0f, character->GetGroundGraceTime());
    // (The pull of the frame it left in is still to come: a little lower than from the ground.)
    EXPECT_GT(Rise(character, 80), 0.75f * fromGround);

    // Once the grace is over a press does nothing (no air jumps allowed).
    input->HoldMove(Vector2(1.0f, 0.0f));
    ASSERT_TRUE(FramesUntil(120, [&] { return character->GetMovementState() == CharacterState_Jumping; }));
    Frames(20);
    ASSERT_LE(character->GetGroundGraceTime(), 0.0f);
    const float falling = character->GetVelocity().y;
    input->PressJump();
    Frames(1);
    EXPECT_LT(character->GetVelocity().y, falling);
}

TEST_F(CharacterMovementTest, AWallJumpPushesAwayFromTheWallAndStraightUpBetweenTwo)
{
    struct Case
    {
        const char* what;
        std::vector<std::string> rows;
        float x;  // where the character starts, from the island's left edge
        int side; // the sign of the push
    };
    // Shafts ten cells high over a floor: walls a cell from the character's sides.
    std::vector<std::string> both(10, "##....##");
    both.push_back("########");
    std::vector<std::string> right(10, "......##");
    right.push_back("########");
    std::vector<std::string> left(10, "##......");
    left.push_back("########");
    const Case cases[] = {{"walls on both sides", both, 4.0f, 0},
                          {"a wall on the right", right, 4.5f, -1},
                          {"a wall on the left", left, 3.5f, 1}};
    float x = -100.0f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        BlockGridObject* shaft = MakeIsland(c.rows, Vector3(x, 0.0f, 0.0f));
        ASSERT_NE(nullptr, shaft);
        Character* character = SpawnCharacter(Vector3(x + c.x, 1.0f, 0.0f));
        ASSERT_NE(nullptr, character);
        character->AddAirJumpAllowances(1, 0, 0);
        Frames(10);
        ScriptedController* input = InputOf(character);
        input->HoldJump(true);
        input->PressJump();
        Frames(25);
        ASSERT_EQ(CharacterState_Jumping, character->GetMovementState());
        ASSERT_LE(character->GetGroundGraceTime(), 0.0f);
        ASSERT_EQ(1, character->GetWallJumpsLeft());
        const float vyBefore = character->GetVelocity().y;
        input->PressJump();
        Frames(1);
        EXPECT_EQ(0, character->GetWallJumpsLeft());
        const Vector3 velocity = character->GetVelocity();
        EXPECT_GT(velocity.y, vyBefore + 10.0f);
        if (c.side == 0)
            EXPECT_NEAR(0.0f, velocity.x, 0.01f);
        else
            EXPECT_GT(velocity.x * c.side, 1.0f);
        // No allowance left: a further press does nothing.
        const float vy = character->GetVelocity().y;
        input->PressJump();
        Frames(1);
        EXPECT_LT(character->GetVelocity().y, vy);
        x += 50.0f;
    }
}

TEST_F(CharacterMovementTest, LandingFasterThanTheGroundHurtsByTheSquareOfTheExcess)
{
    struct Case
    {
        float speed;
        float damage;
        float tolerance;
    };
    const Case cases[] = {{150.0f, 200.0f, 0.5f}, {100.0f, 200.0f / 9.0f, 0.5f}, {76.0f, 0.0f, 0.0f}, {40.0f, 0.0f, 0.0f}};
    island = MakeIsland(Flat, Vector3(-30.0f, -3.0f, 0.0f));
    ASSERT_NE(nullptr, island);
    float x = -25.0f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE("landing at " + std::to_string(c.speed));
        // High enough to spend one airborne frame at the speed, low enough to land in the
        // next.
        Character* character = SpawnCharacter(Vector3(x, 1.5f * c.speed * Dt, 0.0f));
        ASSERT_NE(nullptr, character);
        character->SetMaxHealth(1000.0f);
        character->SetHealth(1000.0f);
        character->SetVelocity(Vector3(0.0f, -c.speed, 0.0f));
        Frames(1);
        ASSERT_EQ(CharacterState_Jumping, character->GetMovementState());
        EXPECT_NEAR(-c.speed, character->GetFallSpeed(), 0.01f);
        Frames(2);
        EXPECT_EQ(CharacterState_OnGround, character->GetMovementState());
        EXPECT_NEAR(c.damage, 1000.0f - character->GetHealth(), c.tolerance);
        EXPECT_EQ(0.0f, character->GetFallSpeed());
        x += 5.0f;
    }
}

TEST_F(CharacterMovementTest, OnAMovingGridTheRunIsMeasuredAgainstTheGrid)
{
    BlockGridObject* raft = MakeIsland({std::string(120, '.'), std::string(120, '#')}, Vector3(-60.0f, -1.0f, 0.0f), true);
    ASSERT_NE(nullptr, raft);
    raft->SetVelocity(Vector3(10.0f, 0.0f, 0.0f));
    Character* character = SpawnCharacter(Vector3(-50.0f, 0.0f, 0.0f));
    ASSERT_NE(nullptr, character);
    Frames(40);
    ASSERT_EQ(CharacterState_OnGround, character->GetMovementState());
    EXPECT_NEAR(10.0f, character->GetGroundVelocity().x, 1e-3f);
    // Standing, it is carried along.
    EXPECT_NEAR(10.0f, character->GetVelocity().x, 0.1f);

    InputOf(character)->HoldMove(Vector2(1.0f, 0.0f));
    Frames(40);
    EXPECT_NEAR(10.0f + character->GetMaxRunSpeed(), character->GetVelocity().x, 0.01f);
    // Running against the motion, it may go backwards over the ground at the top speed.
    InputOf(character)->HoldMove(Vector2(-1.0f, 0.0f));
    Frames(40);
    EXPECT_NEAR(10.0f - character->GetMaxRunSpeed(), character->GetVelocity().x, 0.01f);
}

TEST_F(CharacterMovementTest, DroppingThroughAPlatformAndLandingOnOneWhileHoldingTheRequest)
{
    // A platform five cells over the ground.
    island = MakeIsland({"..........", "...====...", "..........", "..........", "..........", "..........",
                         "##########", "##########"},
                        Vector3(-5.0f, -2.0f, 0.0f));
    ASSERT_NE(nullptr, island);
    const float platformTop = CellTop(island, 4, 6).y;
    const float groundTop = CellTop(island, 4, 1).y;
    Character* character = SpawnCharacter(Vector3(0.0f, platformTop, 0.0f));
    ASSERT_NE(nullptr, character);
    Frames(10);
    ASSERT_EQ(CharacterState_OnGround, character->GetMovementState());
    EXPECT_NEAR(platformTop, Feet(character), 0.05f);
    EXPECT_FALSE(character->IsStandingOnSolid());

    ScriptedController* input = InputOf(character);
    input->HoldDropThrough(true);
    Frames(60);
    EXPECT_NEAR(groundTop, Feet(character), 0.05f);
    EXPECT_TRUE(character->IsStandingOnSolid());

    // Falling onto the platform with the request held goes on through it.
    character->SetPosition(Vector3(0.0f, platformTop + 3.0f, 0.0f));
    character->SetVelocity(Vector3());
    Frames(60);
    EXPECT_NEAR(groundTop, Feet(character), 0.05f);
    // Without the request it holds.
    input->HoldDropThrough(false);
    character->SetPosition(Vector3(0.0f, platformTop + 3.0f, 0.0f));
    Frames(60);
    EXPECT_NEAR(platformTop, Feet(character), 0.05f);
}

TEST_F(CharacterMovementTest, HangingOnAHookReelsSwingsAndLetsGoOnceReeled)
{
    Character* character = StandOnFlat();
    ASSERT_NE(nullptr, character);
    GrapplingHookItem hook(L"GrapplingHook", InventorySetupInfo());
    character->SetGrapplingHook(&hook);
    hook.Latch(character->GetPosition() + Vector3(0.0f, 12.0f, 0.0f), island, island->GetId(), character);
    ASSERT_TRUE(hook.IsLatched());
    EXPECT_EQ(island, hook.GetLatchedObject());
    EXPECT_NEAR(1.0f, hook.GetPullDirection().y, 1e-4f);
    {
        // A copy for another inventory is in hand.
        GrapplingHookItem copy(hook);
        EXPECT_FALSE(copy.IsLatched());
        EXPECT_EQ(nullptr, copy.GetLatchedObject());
        EXPECT_EQ(hook.GetLatchRange(), copy.GetLatchRange());
    }
    const float rope = hook.GetRopeLength();
    ScriptedController* input = InputOf(character);

    // On the ground, up reels in.
    input->HoldMove(Vector2(0.0f, 1.0f));
    Frames(6);
    EXPECT_LT(hook.GetRopeLength(), rope);
    input->HoldMove(Vector2());

    // Losing the ground with the hook latched hangs on it.
    character->EnterFallingState();
    EXPECT_EQ(CharacterState_HangingOnHook, character->GetMovementState());
    character->SetPosition(character->GetPosition() + Vector3(0.0f, 4.0f, 0.0f));
    Frames(1);
    EXPECT_EQ(CharacterState_HangingOnHook, character->GetMovementState());
    EXPECT_EQ(island->GetId(), character->GetGroundObjectId());
    EXPECT_FLOAT_EQ(0.0f, character->GetTimeAwayFromGroundObject());

    // A jump while the release is locked jumps on the hook and keeps it.
    hook.SetReleaseLocked(true);
    input->PressJump();
    Frames(1);
    EXPECT_TRUE(hook.IsLatched());
    EXPECT_GT(character->GetVelocity().y, 0.0f);
    // Reeled, a jump lets go.
    input->HoldMove(Vector2(0.0f, -1.0f));
    Frames(1);
    EXPECT_FALSE(hook.IsReleaseLocked());
    input->HoldMove(Vector2());
    input->PressJump();
    Frames(2);
    EXPECT_FALSE(hook.IsLatched());
    EXPECT_EQ(CharacterState_Jumping, character->GetMovementState());
    character->SetGrapplingHook(nullptr);
}

TEST_F(CharacterMovementTest, DyingPlaysTheDeathOnceAndTheCorpseKeepsToTheGround)
{
    Character* character = StandOnFlat();
    ASSERT_NE(nullptr, character);
    GrapplingHookItem hook(L"GrapplingHook", InventorySetupInfo());
    character->SetGrapplingHook(&hook);
    hook.Latch(character->GetPosition() + Vector3(0.0f, 10.0f, 0.0f), nullptr, InvalidGameObjectId, character);

    character->Die();
    EXPECT_EQ(CharacterState_Dying, character->GetMovementState());
    EXPECT_TRUE(character->IsDead());
    EXPECT_FALSE(hook.IsLatched()) << "the hook lets go";
    character->SetGrapplingHook(nullptr);
    Frames(1);
    EXPECT_EQ(CharacterState_DeathAnimation, character->GetMovementState());
    ASSERT_NE(nullptr, character->GetModel());
    EXPECT_EQ(L"Death_1", character->GetModel()->GetLegsAnimation());

    // Dying again changes nothing: the animation is not started over.
    Frames(10);
    const float progress = character->GetModel()->GetLegs()->GetSegments().begin()->second->GetTime();
    character->Die();
    EXPECT_EQ(CharacterState_DeathAnimation, character->GetMovementState());
    Frames(1);
    EXPECT_GT(character->GetModel()->GetLegs()->GetSegments().begin()->second->GetTime(), progress);

    ASSERT_TRUE(FramesUntil(600, [&] { return character->GetMovementState() == CharacterState_Dead; }));
    character->Die();
    EXPECT_EQ(CharacterState_Dead, character->GetMovementState());
    // The corpse lies on the ground.
    Frames(30);
    EXPECT_NEAR(0.0f, Feet(character), 0.05f);
    character->EnterFadingOutState();
    EXPECT_EQ(CharacterState_FadingOut, character->GetMovementState());
    EXPECT_TRUE(character->IsDyingOrDead());
}

TEST_F(CharacterMovementTest, StatesOutsideTheTableAreReportedAndStillStored)
{
    Character* character = StandOnFlat();
    ASSERT_NE(nullptr, character);
    character->SetMovementState(42);
    EXPECT_EQ(1, ErrorLogCount("Invalid state encounterd: 42"));
    EXPECT_EQ(42, character->GetMovementState());
    character->SetMovementState(CharacterState_Jumping);
    EXPECT_EQ(1, ErrorLogCount("Unknown state encounterd: 42"));
    EXPECT_EQ(CharacterState_Jumping, character->GetMovementState());

    // Free flight steers under input and brakes without it.
    character->EnterFreeFlyingState();
    InputOf(character)->HoldMove(Vector2(0.0f, 1.0f));
    Frames(20);
    EXPECT_EQ(CharacterState_FreeFlying, character->GetMovementState());
    EXPECT_GT(character->GetVelocity().y, 50.0f);
    InputOf(character)->HoldMove(Vector2());
    Frames(60);
    EXPECT_LT(std::fabs(character->GetVelocity().y), 1.0f);
}

TEST_F(CharacterMovementTest, FallingAtTheSpeedCapLandsOnAOneCellPlatformAndFloor)
{
    struct Case
    {
        const char* what;
        char block;
    };
    const Case cases[] = {{"a one-cell platform", '='}, {"a one-cell floor", '#'}, {"a one-cell wooden floor", 'w'}};
    float x = -100.0f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        BlockGridObject* ledge = MakeIsland({"......", std::string(6, c.block)}, Vector3(x, -1.0f, 0.0f));
        ASSERT_NE(nullptr, ledge);
        // A frame at the cap covers 2.5 units: start from every tenth of a frame's fall.
        for (int k = 0; k < 25; ++k)
        {
            const float height = 20.0f + 0.1f * static_cast<float>(k);
            SCOPED_TRACE("from " + std::to_string(height));
            Character* character = (k % 2) ? SpawnCharacter(Vector3(x + 3.0f, height, 0.0f))
                                           : SpawnPlayer(Vector3(x + 3.0f, height, 0.0f));
            ASSERT_NE(nullptr, character);
            character->SetMaxHealth(1000.0f);
            character->SetHealth(1000.0f);
            character->SetVelocity(Vector3(0.0f, -150.0f, 0.0f));
            Frames(40);
            EXPECT_EQ(CharacterState_OnGround, character->GetMovementState());
            EXPECT_NEAR(0.0f, Feet(character), 0.05f);
            character->SetPosition(Vector3(x + 3.0f, 200.0f, 0.0f));
            character->EnterFreeFlyingState();
            character->MarkDestroyed();
            Frames(1);
        }
        x += 20.0f;
    }
}

TEST_F(CharacterMovementTest, TheUpDashDoublesTheJumpAndAMidAirJumpIsSpentOnce)
{
    Character* character = StandOnFlat();
    ASSERT_NE(nullptr, character);
    ScriptedController* input = InputOf(character);
    const float single = character->GetJumpImpulse() / character->PhysicalObject::GetController()->GetMass();
    // Up in the air, then back on the ground.
    auto land = [&] {
        return FramesUntil(10, [&] { return character->GetMovementState() == CharacterState_Jumping; }) &&
               FramesUntil(300, [&] { return character->GetMovementState() == CharacterState_OnGround; });
    };
    struct Case
    {
        bool perk;
        float factor;
    };
    for (const Case& c : {Case{false, 1.0f}, Case{true, 2.0f}})
    {
        SCOPED_TRACE(c.perk ? "with the up-dash" : "without the up-dash");
        character->SetUpDashEnabled(c.perk);
        input->HoldDashUp(true);
        input->PressJump();
        Frames(1);
        EXPECT_NEAR(c.factor * single, character->GetVelocity().y, 0.01f);
        input->HoldDashUp(false);
        ASSERT_TRUE(land());
    }

    // In the open air, one mid-air jump, refilled at the next jump from the ground.
    character->AddAirJumpAllowances(0, 0, 1);
    input->HoldJump(true);
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        input->PressJump();
        Frames(20);
        ASSERT_EQ(CharacterState_Jumping, character->GetMovementState());
        EXPECT_EQ(1, character->GetMidAirJumpsLeft());
        input->PressJump();
        Frames(1);
        EXPECT_EQ(0, character->GetMidAirJumpsLeft());
        EXPECT_NEAR(single, character->GetVelocity().y, 0.01f);
        input->PressJump();
        Frames(1);
        EXPECT_LT(character->GetVelocity().y, single);
        ASSERT_TRUE(land());
    }
}

// A wall beside a character in the air does not carry it: pressed against the wall it
// still falls to the floor, and the wall is no ground.
TEST_F(CharacterMovementTest, AWallBesideTheBodyInTheAirIsNoGround)
{
    std::vector<std::string> rows(12, "......##");
    rows.push_back("########");
    BlockGridObject* shaft = MakeIsland(rows, Vector3(-100.0f, 0.0f, 0.0f));
    ASSERT_NE(nullptr, shaft);
    Character* character = SpawnCharacter(Vector3(-100.0f + 5.3f, 8.0f, 0.0f));
    ASSERT_NE(nullptr, character);
    InputOf(character)->HoldMove(Vector2(1.0f, 0.0f));
    // Half a second along the wall (the fall to the floor takes longer).
    bool grounded = false;
    for (int frame = 0; frame < 25; ++frame)
    {
        Frames(1);
        grounded = grounded || character->GetMovementState() == CharacterState_OnGround;
    }
    EXPECT_FALSE(grounded) << "on the wall";
    Frames(90);
    EXPECT_EQ(CharacterState_OnGround, character->GetMovementState());
    EXPECT_LT(character->GetPosition().y - shaft->GetWorldAABB().min.y, 1.2f) << "on the floor";
}

// While the physics is held and the world still runs (a cutscene's first updates), a
// character in the air adds no pull: the first step after it feels one frame's pull, not
// the pile of every held frame's.
TEST_F(CharacterMovementTest, HeldPhysicsPilesUpNoPullOnACharacterInTheAir)
{
    Character* character = SpawnCharacter(Vector3(0.0f, 40.0f, 0.0f));
    ASSERT_NE(nullptr, character);
    Frames(2);
    ASSERT_EQ(CharacterState_Jumping, character->GetMovementState());
    PhysicsController* body = character->PhysicalObject::GetController();
    ASSERT_NE(nullptr, body);
    body->SetLinearVelocity(Vector3());
    Frames(1); // this frame's pull is applied for the next step
    const float oneFrame = character->GetVelocity().y;
    Frames(1);
    const float pull = character->GetVelocity().y - oneFrame;
    ASSERT_LT(pull, 0.0f);

    body->SetLinearVelocity(Vector3());
    manager->SetPaused(true);
    for (int i = 0; i < 4; ++i)
        Frames(1);
    manager->SetPaused(false);
    Frames(1);
    EXPECT_NEAR(pull, character->GetVelocity().y, 0.05f * std::fabs(pull));
}

// A deck that speeds up and slows down under a standing character, at low and high frame
// rates: while the deck drops away more gently than the character's own pull, it stays on
// its feet every frame (never a hop, so never a landing with a frame's pull) and its feet
// stay on the deck; a deck that drops away faster than that pull leaves it in the air. A
// character thrown up off a still deck (a bounce, a spring) leaves its feet however gently:
// the rise is its own, not the deck's drop, and is not pulled back onto the deck.
TEST_F(CharacterMovementTest, OnADeckThatSpeedsUpAndSlowsDownItKeepsItsFootingWhileTheDropIsGentle)
{
    struct Case
    {
        int framesPerSecond;
        float acceleration;
        float thrownUp; // the character's own speed up at the first frame
        bool keepsFooting;
    };
    // The throws are slow enough that the first frame leaves the feet within a frame's pull
    // of the deck and rising slower than a frame's pull.
    const Case cases[] = {{15, 30.0f, 0.0f, true},   {30, 30.0f, 0.0f, true},   {60, 30.0f, 0.0f, true},
                          {15, 200.0f, 0.0f, false}, {60, 200.0f, 0.0f, false}, {15, 0.0f, 3.5f, false},
                          {60, 0.0f, 1.4f, false}};
    float x = 0.0f;
    for (const Case& test : cases)
    {
        SCOPED_TRACE(std::to_string(test.framesPerSecond) + " frames a second, " + std::to_string(test.acceleration) +
                     ", thrown up at " + std::to_string(test.thrownUp));
        x += 40.0f;
        BlockGridObject* deck =
            MakeIsland({std::string(20, '.'), std::string(20, '#')}, Vector3(x - 10.0f, -1.0f, 0.0f), true);
        ASSERT_NE(nullptr, deck);
        Character* character = SpawnCharacter(Vector3(x, 0.0f, 0.0f));
        ASSERT_NE(nullptr, character);
        Frames(10);
        ASSERT_EQ(CharacterState_OnGround, character->GetMovementState());
        const float deckStart = deck->GetPosition().y;
        const float dt = 1.0f / static_cast<float>(test.framesPerSecond);
        int offItsFeet = 0;
        float highest = 0.0f;
        Vector3 velocity;
        // Half a second down, half a second back up, three times over.
        for (int i = 0; i < 3 * test.framesPerSecond; ++i)
        {
            const bool dropping = (2 * i / test.framesPerSecond) % 2 == 0;
            velocity.y += (dropping ? -test.acceleration : test.acceleration) * dt;
            deck->SetVelocity(velocity);
            if (i == 0 && test.thrownUp > 0.0f)
            {
                PhysicsController* body = character->PhysicalObject::GetController();
                ASSERT_NE(nullptr, body);
                body->SetLinearVelocity(Vector3(0.0f, test.thrownUp, 0.0f));
            }
            manager->Update(dt);
            gameWorld->Update(dt);
            if (character->GetMovementState() != CharacterState_OnGround)
                ++offItsFeet;
            highest = std::max(highest, Feet(character) - (deck->GetPosition().y - deckStart));
        }
        deck->SetVelocity(Vector3());
        if (test.keepsFooting)
        {
            EXPECT_EQ(0, offItsFeet);
            // The deck's step of velocity at a frame's start opens a gap of one frame's
            // drop, which the next frame closes: gaps never pile up.
            EXPECT_LT(highest, Character::FootingSkin + test.acceleration * dt * dt + 0.01f) << "the feet over the deck";
        }
        else
        {
            EXPECT_GT(offItsFeet, 0);
        }
    }
}

// A character that keeps its footing on a deck dropping away under it, without a contact,
// looks for its ground once a frame, as one standing on a still deck does: the footing check
// found the ground, and the frame's standing goes on with what it found.
TEST_F(CharacterMovementTest, OnADroppingDeckTheGroundIsProbedOnceAFrame)
{
    BlockGridObject* deck = MakeIsland({std::string(20, '.'), std::string(20, '#')}, Vector3(-10.0f, -1.0f, 0.0f), true);
    ASSERT_NE(nullptr, deck);
    Character* character = SpawnCharacter(Vector3(0.0f, 0.0f, 0.0f));
    ASSERT_NE(nullptr, character);
    Frames(10);
    ASSERT_EQ(CharacterState_OnGround, character->GetMovementState());
    const float dt = 1.0f / 60.0f;
    // Ray casts of one world update: standing still, then on the deck dropping ever faster.
    auto castsOfAFrame = [&]() {
        manager->Update(dt);
        const uint64_t before = manager->GetRayCastCount();
        gameWorld->Update(dt);
        return manager->GetRayCastCount() - before;
    };
    const uint64_t still = castsOfAFrame();
    ASSERT_GT(still, 0u);
    Vector3 velocity;
    uint64_t most = 0;
    for (int i = 0; i < 30; ++i)
    {
        velocity.y -= 30.0f * dt;
        deck->SetVelocity(velocity);
        most = std::max(most, castsOfAFrame());
        ASSERT_EQ(CharacterState_OnGround, character->GetMovementState()) << "frame " << i;
    }
    deck->SetVelocity(Vector3());
    EXPECT_EQ(still, most);
}

// A deck that speeds up or brakes steadily, at low and high frame rates: a character
// standing on it keeps its place on the deck (the carry leads the deck's velocity read before
// the step by what the deck gains over it, instead of trailing it and sliding back), and a
// character walking on it moves over the deck at its walking speed.
TEST_F(CharacterMovementTest, OnADeckThatSpeedsUpOrBrakesAStandingCharacterKeepsItsPlace)
{
    struct Case
    {
        int framesPerSecond;
        float startSpeed;
        float acceleration;
    };
    // Braking from 60 at 15 a second stops the deck at the end of the walk.
    const Case cases[] = {{15, 0.0f, 15.0f},  {30, 0.0f, 15.0f},  {60, 0.0f, 15.0f},
                          {15, 60.0f, -15.0f}, {30, 60.0f, -15.0f}, {60, 60.0f, -15.0f}};
    float y = 0.0f;
    for (const Case& test : cases)
    {
        SCOPED_TRACE(std::to_string(test.framesPerSecond) + " frames a second, from " +
                     std::to_string(test.startSpeed) + " at " + std::to_string(test.acceleration));
        y += 20.0f;
        BlockGridObject* deck =
            MakeIsland({std::string(60, '.'), std::string(60, '#')}, Vector3(-30.0f, y - 1.0f, 0.0f), true);
        ASSERT_NE(nullptr, deck);
        Vector3 velocity(test.startSpeed, 0.0f, 0.0f);
        deck->SetVelocity(velocity);
        Character* character = SpawnCharacter(Vector3(-20.0f, y, 0.0f));
        ASSERT_NE(nullptr, character);
        const float dt = 1.0f / static_cast<float>(test.framesPerSecond);
        const auto place = [&]() { return character->GetPosition().x - deck->GetPosition().x; };
        const auto frame = [&](float acceleration) {
            velocity.x += acceleration * dt;
            deck->SetVelocity(velocity);
            manager->Update(dt);
            gameWorld->Update(dt);
        };
        // Settled on the deck at its steady speed, at the case's frame rate.
        for (int i = 0; i < test.framesPerSecond / 2; ++i)
            frame(0.0f);
        ASSERT_EQ(CharacterState_OnGround, character->GetMovementState());

        // Three seconds standing.
        const float start = place();
        float farthest = 0.0f;
        int offItsFeet = 0;
        for (int i = 0; i < 3 * test.framesPerSecond; ++i)
        {
            frame(test.acceleration);
            farthest = std::max(farthest, std::fabs(place() - start));
            if (character->GetMovementState() != CharacterState_OnGround)
                ++offItsFeet;
        }
        EXPECT_EQ(0, offItsFeet);
        EXPECT_LT(farthest, 0.1f) << "the standing character's slide along the deck";

        // A second walking with the deck's motion: the last half of it at the walking speed.
        InputOf(character)->HoldMove(Vector2(1.0f, 0.0f));
        for (int i = 0; i < test.framesPerSecond / 2; ++i)
            frame(test.acceleration);
        const float walkFrom = place();
        const int walkFrames = test.framesPerSecond / 2;
        for (int i = 0; i < walkFrames; ++i)
            frame(test.acceleration);
        EXPECT_NEAR(character->GetMaxRunSpeed(), (place() - walkFrom) / (walkFrames * dt), 0.02f * character->GetMaxRunSpeed())
            << "the walk over the deck";
        InputOf(character)->HoldMove(Vector2());
        deck->SetVelocity(Vector3());
        character->PhysicalObject::GetController()->SetLinearVelocity(Vector3());
    }
}
