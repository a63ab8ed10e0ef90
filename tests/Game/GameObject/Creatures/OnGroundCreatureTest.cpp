// The on-ground creature's movement machine on an island of blocks: landing and the grace
// off the ground, jumps with and without wind-up and held, hovering, falls and jumps alike
// at any update rate, the bite, dying and fading, leaving the area, and loading.

#include "OnGroundCreatureFixture.h"

#include "Core/Archive/MemoryInputArchive.h"
#include "Core/Archive/MemoryOutputArchive.h"
#include "Game/GameObject/UnSerializeGameObject.h"

#include <box2d/b2_body.h>

#include <cmath>

namespace
{
class OnGroundCreatureTest : public OnGroundCreatureWorldTest
{
protected:
    // A flat island whose top lies at y = 0 from x = 0 to 20.
    BlockGridObject* MakeFloor()
    {
        BlockGridObject* island = MakeIsland({"####################"}, Vector3(0.0f, -1.0f, 0.0f));
        EXPECT_NE(nullptr, island);
        return island;
    }

    // A beast standing on the floor at x, after it has landed.
    OnGroundCreature* LandedBeast(const BeastSettings& settings, float x = 5.0f)
    {
        OnGroundCreature* beast = SpawnBeast(settings, Vector3(x, 0.6f, 0.0f));
        if (!beast)
            return nullptr;
        EXPECT_TRUE(FramesUntil(120, [&] { return beast->GetState() == OnGroundCreatureState_OnGround; }))
            << ReadErrorLog();
        return beast;
    }

    // Holds the beast's body at the position, still, for the frames.
    void HoldAt(OnGroundCreature* beast, const Vector3& position, int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            beast->GetController()->SetPosition(position);
            beast->GetController()->SetLinearVelocity(Vector3());
            FramesAt(1, Dt);
        }
    }

    static float Bottom(const OnGroundCreature* beast) { return beast->GetAABB().min.y; }
};
} // namespace

TEST_F(OnGroundCreatureTest, ABeastStaysInTheAirUntilItsBodyTouchesAndABriefBumpDoesNotLiftItOff)
{
    MakeFloor();
    OnGroundCreature* beast = SpawnBeast(BeastSettings(), Vector3(5.0f, 3.0f, 0.0f));
    ASSERT_NE(nullptr, beast);
    EXPECT_EQ(beast->GetState(), OnGroundCreatureState_InAir);
    EXPECT_FALSE(beast->IsGrounded());

    // It falls under its own gravity and is in the air until the body lands.
    int frames = 0;
    while (beast->GetState() == OnGroundCreatureState_InAir && frames < 180)
    {
        EXPECT_TRUE(beast->GetGroundContacts().GetContacts().empty()) << frames;
        FramesAt(1, Dt);
        ++frames;
    }
    EXPECT_EQ(beast->GetState(), OnGroundCreatureState_OnGround);
    EXPECT_GT(frames, 20);
    EXPECT_NEAR(Bottom(beast), 0.0f, 0.05f);
    EXPECT_FALSE(beast->GetGroundContacts().GetContacts().empty());
    EXPECT_TRUE(beast->IsGrounded());
    EXPECT_FLOAT_EQ(beast->GetOffGroundGraceTimer(), OnGroundCreature::OffGroundGraceTime);

    // Lifted clear for 0.2 s: still on the ground; back down, the grace starts again.
    const Vector3 standing = beast->GetPosition();
    HoldAt(beast, standing + Vector3(0.0f, 1.0f, 0.0f), 12);
    EXPECT_TRUE(beast->GetGroundContacts().GetContacts().empty());
    EXPECT_EQ(beast->GetState(), OnGroundCreatureState_OnGround);
    HoldAt(beast, standing, 3);
    EXPECT_EQ(beast->GetState(), OnGroundCreatureState_OnGround);
    EXPECT_FLOAT_EQ(beast->GetOffGroundGraceTimer(), OnGroundCreature::OffGroundGraceTime);

    // Lifted for longer than 0.3 s: in the air.
    HoldAt(beast, standing + Vector3(0.0f, 1.0f, 0.0f), 24);
    EXPECT_EQ(beast->GetState(), OnGroundCreatureState_InAir);
}

TEST_F(OnGroundCreatureTest, AJumpWithoutWindUpLeavesAtOnceAndOneWithWindUpWaitsForIt)
{
    MakeFloor();
    struct Case
    {
        float windUp;
        int windUpFrames; // at 1/48 s
    };
    for (const Case& c : {Case{0.0f, 0}, Case{0.5f, 24}})
    {
        BeastSettings settings;
        settings.maxJumpWindUpTime = c.windUp;
        OnGroundCreature* beast = LandedBeast(settings, c.windUp > 0.0f ? 12.0f : 5.0f);
        ASSERT_NE(nullptr, beast);
        beast->SetJumpDirection(Vector3(0.0f, 1.0f, 0.0f));
        beast->SetJumpRequested(true);
        int frames = 0;
        while (!beast->HasJumped() && frames < 100)
        {
            FramesAt(1, Dt48);
            ++frames;
            if (!beast->HasJumped())
            {
                EXPECT_EQ(beast->GetState(), OnGroundCreatureState_JumpWindUp) << c.windUp << " " << frames;
            }
        }
        beast->SetJumpRequested(false);
        // The jump comes in the update that finds the wind-up over.
        EXPECT_NEAR(frames, c.windUpFrames + 1, 1) << c.windUp;
        EXPECT_EQ(beast->GetState(), OnGroundCreatureState_InAir) << c.windUp;
        EXPECT_FLOAT_EQ(beast->GetJumpWindUpTimer(), 0.0f);
        FramesAt(2, Dt48);
        EXPECT_GT(beast->GetVelocity().y, 5.0f) << c.windUp;
        // Back on the ground, the jumped flag is cleared.
        EXPECT_TRUE(FramesUntil(300, [&] { return beast->GetState() == OnGroundCreatureState_OnGround; }));
        EXPECT_FALSE(beast->HasJumped());
    }
}

TEST_F(OnGroundCreatureTest, AHeldJumpRisesWithoutGravityUntilTheHoldEnds)
{
    MakeFloor();
    BeastSettings held;
    held.maxJumpHoldTime = 0.25f;
    BeastSettings unheld;
    unheld.maxJumpHoldTime = 0.0f;
    OnGroundCreature* a = LandedBeast(held, 4.0f);
    OnGroundCreature* b = LandedBeast(unheld, 14.0f);
    ASSERT_TRUE(a && b);
    for (OnGroundCreature* beast : {a, b})
    {
        beast->SetJumpDirection(Vector3(0.0f, 1.0f, 0.0f));
        beast->SetJumpRequested(true);
    }
    FramesAt(1, Dt48);
    a->SetJumpRequested(false);
    b->SetJumpRequested(false);
    ASSERT_TRUE(a->HasJumped() && b->HasJumped());
    // The impulse of 20 on a mass of 2 starts both at 10 units a second.
    FramesAt(1, Dt48);
    const float start = a->GetVelocity().y;
    EXPECT_NEAR(start, 10.0f, 0.05f);
    FramesAt(8, Dt48);
    EXPECT_NEAR(a->GetVelocity().y, start, 0.01f) << "gravity is held off";
    EXPECT_LT(b->GetVelocity().y, start - 3.0f) << "gravity pulls at once";
    FramesAt(14, Dt48);
    EXPECT_LE(a->GetJumpHoldTimer(), 0.0f);
    EXPECT_LT(a->GetVelocity().y, start - 3.0f);
}

TEST_F(OnGroundCreatureTest, AFlyerWithoutAMoveDirectionStopsDeadWhileAWalkerKeepsItsSpeed)
{
    BeastSettings flyer;
    flyer.canFly = true;
    flyer.aliveGravity = 0.0f;
    BeastSettings walker;
    walker.aliveGravity = 0.0f;
    OnGroundCreature* bat = SpawnBeast(flyer, Vector3(0.0f, 20.0f, 0.0f));
    OnGroundCreature* beast = SpawnBeast(walker, Vector3(20.0f, 20.0f, 0.0f));
    ASSERT_TRUE(bat && beast);
    // A flyer's move direction keeps its height part; a walker's loses it.
    bat->SetMoveDirection(Vector3(1.0f, 1.0f, 0.0f));
    beast->SetMoveDirection(Vector3(1.0f, 1.0f, 0.0f));
    EXPECT_FLOAT_EQ(bat->GetMoveDirection().y, 1.0f);
    EXPECT_FLOAT_EQ(beast->GetMoveDirection().y, 0.0f);
    FramesAt(24, Dt48);
    EXPECT_GT(bat->GetVelocity().x, 1.0f);
    EXPECT_GT(bat->GetVelocity().y, 1.0f);
    EXPECT_GT(beast->GetVelocity().x, 1.0f);
    EXPECT_NEAR(beast->GetVelocity().y, 0.0f, 0.001f);
    // Moving right, both lean forwards by a share of ten degrees.
    const float lean = -0.1745329f * std::fabs(beast->GetVelocity().x) / 10.0f;
    EXPECT_NEAR(beast->GetController()->GetAngle(), lean, 0.01f);

    bat->SetMoveDirection(Vector3());
    beast->SetMoveDirection(Vector3());
    const float walkerSpeed = beast->GetVelocity().x;
    FramesAt(1, Dt48);
    EXPECT_FLOAT_EQ(bat->GetVelocity().x, 0.0f);
    EXPECT_FLOAT_EQ(bat->GetVelocity().y, 0.0f);
    FramesAt(4, Dt48);
    const Vector3 hovering = bat->GetPosition();
    FramesAt(24, Dt48);
    EXPECT_NEAR((bat->GetPosition() - hovering).Length(), 0.0f, 0.001f);
    EXPECT_NEAR(beast->GetVelocity().x, walkerSpeed, 0.01f);
}

// Its body against the underside of a ledge counts as touching ground, but with nothing
// under its feet it falls to the floor, standing still or walking, rather than hanging from
// the ledge; on the floor it stands still.
TEST_F(OnGroundCreatureTest, ABeastStoppedUnderALedgeInTheAirFallsToTheFloor)
{
    // A floor with its top at y = 0 and a ledge from y = 4 to 5 over it.
    MakeIsland({"", "", "############", "", "", "", "", "############"}, Vector3(0.0f, -1.0f, 0.0f));
    for (const float move : {0.0f, 1.0f})
    {
        SCOPED_TRACE(move);
        const Vector3 underLedge(4.0f, 3.495f, 0.0f);
        OnGroundCreature* beast = SpawnBeast(BeastSettings(), underLedge);
        ASSERT_NE(nullptr, beast);
        // Held still against the ledge: the body's contact with it counts as ground.
        HoldAt(beast, underLedge, 4);
        ASSERT_FALSE(beast->GetGroundContacts().GetContacts().empty());
        ASSERT_EQ(OnGroundCreatureState_OnGround, beast->GetState());
        beast->SetMoveDirection(Vector3(move, 0.0f, 0.0f));
        EXPECT_TRUE(FramesUntil(96, [&] { return Bottom(beast) < 0.05f; })) << "still at " << Bottom(beast);
        beast->SetMoveDirection(Vector3());
        FramesAt(24, Dt);
        EXPECT_NEAR(Bottom(beast), 0.0f, 0.05f);
        EXPECT_EQ(OnGroundCreatureState_OnGround, beast->GetState());
        EXPECT_NEAR(beast->GetVelocity().y, 0.0f, 0.05f);
        gameWorld->DestroyObject(beast);
        FramesAt(1, Dt);
    }
}

TEST_F(OnGroundCreatureTest, FallsAndJumpsReachTheSameHeightsAtAnyUpdateRate)
{
    // Dropped from rest for 0.5 s under gravity 20: 2.5 units. A jump at 10 units a
    // second held 0.25 s, then slowed by gravity 20: 2.5 + 2.5 = 5 units high.
    const float rates[] = {30.0f, 60.0f, 144.0f};
    for (float rate : rates)
    {
        SCOPED_TRACE(rate);
        const float dt = 1.0f / rate;
        BeastSettings settings;
        settings.maxJumpHoldTime = 0.25f;
        OnGroundCreature* faller = SpawnBeast(settings, Vector3(100.0f, 50.0f, 0.0f));
        ASSERT_NE(nullptr, faller);
        const int steps = static_cast<int>(std::lround(0.5f * rate));
        const float top = faller->GetPosition().y;
        // The first update gives the pull; the physics moves it from the next frame on.
        gameWorld->Update(dt);
        FramesAt(steps, dt);
        EXPECT_NEAR(top - faller->GetPosition().y, 2.5f, 0.12f);

        // A jump from the state machine's own Jump, in the air far from any ground.
        OnGroundCreature* jumper = SpawnBeast(settings, Vector3(200.0f, 50.0f, 0.0f));
        ASSERT_NE(nullptr, jumper);
        const float start = jumper->GetPosition().y;
        jumper->SetJumpDirection(Vector3(0.0f, 1.0f, 0.0f));
        jumper->Jump();
        float peak = start;
        for (int i = 0; i < static_cast<int>(rate * 1.5f); ++i)
        {
            FramesAt(1, dt);
            peak = std::max(peak, jumper->GetPosition().y);
        }
        EXPECT_NEAR(peak - start, 5.0f, 0.2f);
        gameWorld->DestroyObject(faller);
        gameWorld->DestroyObject(jumper);
        FramesAt(1, dt);
    }
}

TEST_F(OnGroundCreatureTest, TheBiteHurtsOnlyTheTargetAtMostTwiceASecondAndNotWhileDying)
{
    MakeFloor();
    OnGroundCreature* beast = LandedBeast(BeastSettings(), 5.0f);
    PlayerCharacter* player = SpawnPlayer(Vector3(9.0f, 0.0f, 0.0f));
    ASSERT_TRUE(beast && player);
    ScriptedCreatureAI* ai = AIOf(beast);
    ASSERT_NE(nullptr, ai);

    // Not its target: walking into the player hurts nobody.
    beast->SetMoveDirection(Vector3(1.0f, 0.0f, 0.0f));
    FramesAt(60, Dt);
    EXPECT_FLOAT_EQ(player->GetHealth(), player->GetMaxHealth());
    EXPECT_FALSE(beast->IsFacingFlipped());

    // Backed off, then at it again as its target: the right front bites once on touching.
    beast->SetMoveDirection(Vector3(-1.0f, 0.0f, 0.0f));
    FramesAt(30, Dt);
    EXPECT_TRUE(beast->IsFacingFlipped());
    ai->target = player;
    beast->SetMoveDirection(Vector3(1.0f, 0.0f, 0.0f));
    ASSERT_TRUE(FramesUntil(120, [&] { return player->GetHealth() < player->GetMaxHealth(); }));
    EXPECT_FLOAT_EQ(player->GetHealth(), player->GetMaxHealth() - 7.0f);
    EXPECT_GT(beast->GetContactAttackCooldown(), 0.0f);

    // Bites through the contact attack itself: at most one per 0.5 s.
    FramesAt(30, Dt);
    const float before = player->GetHealth();
    int bites = 0;
    for (int frame = 0; frame < 60; ++frame)
    {
        const float health = player->GetHealth();
        beast->ContactAttack(player, player->GetPosition(), Vector3(1.0f, 0.0f, 0.0f), 1);
        if (player->GetHealth() < health)
            ++bites;
        FramesAt(1, Dt);
    }
    EXPECT_EQ(bites, 2);
    EXPECT_FLOAT_EQ(player->GetHealth(), before - 14.0f);

    // Dying, it bites no more.
    FramesAt(30, Dt);
    beast->ApplyDamage(OnGroundCreatureTest::Damage(100.0f), HitInfo());
    ASSERT_EQ(beast->GetState(), OnGroundCreatureState_Dying);
    const float dyingBefore = player->GetHealth();
    beast->ContactAttack(player, player->GetPosition(), Vector3(1.0f, 0.0f, 0.0f), 1);
    EXPECT_FLOAT_EQ(player->GetHealth(), dyingBefore);
}

TEST_F(OnGroundCreatureTest, ADeadBeastDropsItsLootOnceTipsOverAndFadesForASecondAfterTwoThenGoesOnce)
{
    MakeFloor();
    BeastSettings settings;
    settings.allowDeathRotation = true;
    OnGroundCreature* beast = LandedBeast(settings);
    ASSERT_NE(nullptr, beast);
    const GameObjectId id = beast->GetId();

    beast->ApplyDamage(Damage(20.0f), HitInfo());
    EXPECT_EQ(beast->GetState(), OnGroundCreatureState_OnGround);
    EXPECT_GT(beast->GetDamageFlasher().GetFlashTimer(), 0.0f) << "a hit that takes health flashes";
    beast->ApplyDamage(Damage(100.0f), HitInfo());
    EXPECT_EQ(beast->GetState(), OnGroundCreatureState_Dying);
    EXPECT_TRUE(beast->IsDead());
    EXPECT_EQ(GlobalInt("beastDeaths"), 1);
    ASSERT_EQ(loot.drops.size(), 1u);
    EXPECT_EQ(loot.drops[0], L"Beast");
    // It tips over: rotation is allowed and it spins.
    FramesAt(1, Dt48);
    EXPECT_NE(beast->GetController()->GetAngularVelocity(), 0.0f);

    // Further hits do nothing while it dies.
    const float health = beast->GetHealth();
    beast->ApplyDamage(Damage(5.0f), HitInfo());
    EXPECT_FLOAT_EQ(beast->GetHealth(), health);

    // Two seconds of dying (96 updates at 48 a second, one done above), then one of fading.
    FramesAt(94, Dt48);
    EXPECT_EQ(beast->GetState(), OnGroundCreatureState_Dying);
    FramesAt(1, Dt48);
    EXPECT_EQ(beast->GetState(), OnGroundCreatureState_Dead);
    Box2DController* controller = dynamic_cast<Box2DController*>(beast->GetController());
    ASSERT_TRUE(controller && controller->GetBody());
    EXPECT_FALSE(controller->GetBody()->IsEnabled()) << "the body has left the physics world";
    int frames = 0;
    while (gameWorld->IsObjectAlive(id, beast) && frames < 200)
    {
        FramesAt(1, Dt48);
        ++frames;
    }
    EXPECT_NEAR(frames, 48, 1);
    EXPECT_EQ(loot.drops.size(), 1u);
    EXPECT_EQ(GlobalInt("beastDeaths"), 1);
    EXPECT_TRUE(ReadErrorLog().empty()) << ReadErrorLog();
}

TEST_F(OnGroundCreatureTest, ABeastThatWandersOffTheAreaLeavesWithoutDying)
{
    OnGroundCreature* beast = SpawnBeast(BeastSettings(), Vector3(5.0f, 5.0f, 0.0f));
    ASSERT_NE(nullptr, beast);
    const GameObjectId id = beast->GetId();
    // Nobody sees it (no camera): it goes.
    beast->OnOutsideCurrentArea();
    EXPECT_FALSE(gameWorld->IsObjectAlive(id, beast));
    EXPECT_FALSE(beast->IsDead());
    EXPECT_EQ(GlobalInt("beastDeaths"), 0);
    EXPECT_TRUE(loot.drops.empty());
}

TEST_F(OnGroundCreatureTest, AnInAirTopSpeedOfZeroIsReportedAndTheBeastFliesUpright)
{
    for (float speed : {0.0f, -2.0f})
    {
        ClearErrorLog();
        BeastSettings settings;
        settings.inAirMaxSpeed = speed;
        settings.aliveGravity = 0.0f;
        OnGroundCreature* beast = SpawnBeast(settings, Vector3(50.0f, 20.0f, 0.0f));
        ASSERT_NE(nullptr, beast);
        EXPECT_NE(ReadErrorLog().find("inAirMaxSpeed must be above 0"), std::string::npos) << ReadErrorLog();
        EXPECT_FALSE(beast->IsTiltInAir());
        beast->GetController()->SetLinearVelocity(Vector3(4.0f, 0.0f, 0.0f));
        FramesAt(10, Dt48);
        const float angle = beast->GetController()->GetAngle();
        EXPECT_TRUE(std::isfinite(angle));
        EXPECT_FLOAT_EQ(angle, 0.0f);
        EXPECT_TRUE(std::isfinite(beast->GetPosition().x));
        gameWorld->DestroyObject(beast);
        FramesAt(1, Dt48);
    }
}

TEST_F(OnGroundCreatureTest, ASavedBeastKeepsHealthFactionAndTamingAndItsBehaviourStartsAfresh)
{
    OnGroundCreature* beast = SpawnBeast(BeastSettings(), Vector3(5.0f, 20.0f, 0.0f));
    ASSERT_NE(nullptr, beast);
    FramesAt(10, Dt48);
    ASSERT_GT(AIOf(beast)->updates, 0);
    beast->ApplyDamage(Damage(12.0f), HitInfo());
    beast->SetTamed(true);
    beast->GetFaction().SetFactionId(FactionType::Player);

    MemoryOutputArchive out(4096);
    beast->Serialize(out, SaveKind_FullSave);
    const std::string bytes(reinterpret_cast<const char*>(out.GetBuffer()), static_cast<size_t>(out.Size()));
    gameWorld->DestroyObject(beast);
    FramesAt(1, Dt48);
    MemoryInputArchive in(bytes.data(), static_cast<int32_t>(bytes.size()));
    ASSERT_EQ(in.ReadInt32(), 0);
    OnGroundCreature* loaded = UnSerializeGameObjectT<OnGroundCreature>(in, gameWorld);
    ASSERT_NE(nullptr, loaded) << ReadErrorLog();
    ASSERT_TRUE(gameWorld->AddObject(loaded));
    loaded->PostLoad();
    EXPECT_FLOAT_EQ(loaded->GetHealth(), 38.0f);
    EXPECT_TRUE(loaded->IsTamed());
    EXPECT_EQ(loaded->GetFaction().GetFactionId(), FactionType::Player);
    EXPECT_EQ(loaded->GetState(), OnGroundCreatureState_InAir);
    ASSERT_NE(nullptr, AIOf(loaded));
    EXPECT_EQ(AIOf(loaded)->updates, 0);
    EXPECT_EQ(AIOf(loaded)->GetOwner(), loaded);
    EXPECT_TRUE(loot.drops.empty());
}

TEST_F(OnGroundCreatureTest, ABeastSavedDyingLoadsDeadFadesAndGoesWithoutASecondLootOrDeath)
{
    OnGroundCreature* beast = SpawnBeast(BeastSettings(), Vector3(5.0f, 20.0f, 0.0f));
    ASSERT_NE(nullptr, beast);
    beast->ApplyDamage(Damage(100.0f), HitInfo());
    ASSERT_EQ(beast->GetState(), OnGroundCreatureState_Dying);
    ASSERT_EQ(loot.drops.size(), 1u);
    ASSERT_EQ(GlobalInt("beastDeaths"), 1);

    MemoryOutputArchive out(4096);
    beast->Serialize(out, SaveKind_FullSave);
    const std::string bytes(reinterpret_cast<const char*>(out.GetBuffer()), static_cast<size_t>(out.Size()));
    gameWorld->DestroyObject(beast);
    FramesAt(1, Dt48);

    MemoryInputArchive in(bytes.data(), static_cast<int32_t>(bytes.size()));
    ASSERT_EQ(in.ReadInt32(), 0);
    OnGroundCreature* loaded = UnSerializeGameObjectT<OnGroundCreature>(in, gameWorld);
    ASSERT_NE(nullptr, loaded) << ReadErrorLog();
    ASSERT_TRUE(gameWorld->AddObject(loaded));
    loaded->PostLoad();
    EXPECT_TRUE(loaded->IsDead());
    EXPECT_EQ(loaded->GetState(), OnGroundCreatureState_Dead);
    const GameObjectId id = loaded->GetId();
    int frames = 0;
    while (gameWorld->IsObjectAlive(id, loaded) && frames < 200)
    {
        FramesAt(1, Dt48);
        ++frames;
    }
    EXPECT_NEAR(frames, 48, 1);
    EXPECT_EQ(loot.drops.size(), 1u);
    EXPECT_EQ(GlobalInt("beastDeaths"), 1);
}

TEST_F(OnGroundCreatureTest, WeaponsOutsideTheListDoNothingAndFirePositionsFollowTheFacing)
{
    BeastSettings settings;
    settings.aliveGravity = 0.0f;
    OnGroundCreature* beast = SpawnBeast(settings, Vector3(5.0f, 20.0f, 0.0f));
    ASSERT_NE(nullptr, beast);
    EXPECT_TRUE(ReadErrorLog().empty()) << ReadErrorLog();
    Vector3 position(9.0f, 9.0f, 9.0f);
    beast->GetWeaponFirePosition(position, 0);
    EXPECT_FLOAT_EQ(position.LengthSquared(), 0.0f);
    beast->FireWeapon(3);
    beast->FireWeapon(-1);
    EXPECT_EQ(beast->GetCurrentWeaponIndex(), 0);
    EXPECT_FALSE(beast->IsAnyWeaponActive());
    // Local points mirror with the facing.
    const Vector3 ahead = beast->LocalToWorld(Vector3(1.0f, 0.0f, 0.0f));
    EXPECT_NEAR(ahead.x, 6.0f, 0.001f);
    beast->SetFacingFlipped(true);
    EXPECT_NEAR(beast->LocalToWorld(Vector3(1.0f, 0.0f, 0.0f)).x, 4.0f, 0.001f);
    EXPECT_NEAR(beast->WorldToLocal(Vector3(4.0f, 20.0f, 0.0f)).x, 1.0f, 0.001f);
}

TEST_F(OnGroundCreatureTest, ItHowlsOnceOnTurningAggressiveAgainAfterCalmingButNotWhileDying)
{
    BeastSettings settings;
    settings.aliveGravity = 0.0f;
    OnGroundCreature* beast = SpawnBeast(settings, Vector3(5.0f, 20.0f, 0.0f));
    ASSERT_NE(nullptr, beast);
    ScriptedCreatureAI* ai = AIOf(beast);
    ASSERT_NE(nullptr, ai);
    FramesAt(2, Dt48);
    EXPECT_FALSE(beast->HasHowled());
    ai->aggressive = true;
    EXPECT_TRUE(beast->IsAggressive());
    FramesAt(1, Dt48);
    EXPECT_TRUE(beast->HasHowled());
    ai->aggressive = false;
    FramesAt(1, Dt48);
    EXPECT_FALSE(beast->HasHowled());
    // Dying, it neither howls nor forgets that it did.
    beast->ApplyDamage(Damage(100.0f), HitInfo());
    ai->aggressive = true;
    FramesAt(3, Dt48);
    EXPECT_FALSE(beast->HasHowled());
    // Its behaviour still runs while it dies.
    const int updates = ai->updates;
    FramesAt(1, Dt48);
    EXPECT_EQ(ai->updates, updates + 1);
}

// The basilisk and the cultist warden built on its body, read from their own files (under a
// scripted behaviour, without their pictures and sounds): dropped over a floor, each lands with the
// bottom of its body, its feet, on the floor, as far under its centre as its picture draws
// them, and its jump from there rises about two units, clearing a block's step. The warden
// is the basilisk half again as large and heavier: its feet lie lower and its jump grows with
// its weight.
TEST_F(OnGroundCreatureTest, TheBasiliskAndTheCultistWardenStandOnTheirFeetAndJumpABlocksStep)
{
    MakeFloor();
    const struct
    {
        const char* file;
        float feet; // under the centre
    } cases[] = {
        {"../Data/Objects/Creatures/Basilisk.lua", 0.72f},
        {"../Data/Objects/Characters/Enemies/BossCultist.lua", 1.08f},
    };
    int made = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file);
        const std::string file = "DataCreature" + std::to_string(made++) + ".lua";
        WriteText(file, std::string("dofile('") + c.file +
                            "')\nsprites = { }\nAI = { objectType = 'ScriptedCreatureAI' }\n"
                            "painSound = ''\ndeathSound = ''\nambientSound = ''\nhowlSound = ''\n");
        const Vector3 drop(8.0f, 3.0f, 0.0f);
        OnGroundCreature* beast = gameWorld->CreateObjectOfType<OnGroundCreature>(WidePath(file), &drop, 0.0f);
        ASSERT_NE(nullptr, beast) << ReadErrorLog();
        ASSERT_TRUE(gameWorld->AddObject(beast));
        ASSERT_TRUE(FramesUntil(240, [&] { return beast->GetState() == OnGroundCreatureState_OnGround; }));
        FramesAt(24, Dt48);
        EXPECT_EQ(OnGroundCreatureState_OnGround, beast->GetState());
        EXPECT_NEAR(0.0f, Bottom(beast), 0.06f);
        EXPECT_NEAR(c.feet, beast->GetPosition().y, 0.06f);

        const float start = beast->GetPosition().y;
        beast->SetJumpDirection(Vector3(0.0f, 1.0f, 0.0f));
        beast->Jump();
        float peak = start;
        for (int i = 0; i < 48; ++i)
        {
            FramesAt(1, Dt48);
            peak = std::max(peak, beast->GetPosition().y);
        }
        EXPECT_GT(peak - start, 1.6f);
        EXPECT_LT(peak - start, 2.6f);
        gameWorld->DestroyObject(beast);
        FramesAt(1, Dt48);
    }
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}
