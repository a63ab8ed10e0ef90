// The giant squid on a fake world: its death turning level into the hulk of its side, the
// shell charge, what its shell shrugs off, its turn across the seam of the angle, that
// dying is final, what happens to it outside the area, its touch lists, and which
// tentacles a strike slams.

#include "GiantSquidFixture.h"

#include "Core/Math/MathUtils.h"
#include "Game/GameObject/Explosion/Explosion.h"

#include <cmath>

namespace
{
typedef GiantSquidWorldTest GiantSquidTest;
} // namespace

// Dying, the squid turns a quarter turn a second towards the nearer of level and upside
// down, then leaves its hulk: the flipped one when it ended shell to the left.
TEST_F(GiantSquidTest, ADyingSquidTurnsLevelIntoTheHulkOfItsSide)
{
    ASSERT_NE(nullptr, MakeArea(40, 20));
    struct Case
    {
        float angle;
        float end;
        const wchar_t* hulk;
    };
    const Case cases[] = {
        {1.0f, 0.0f, L"SquidShip"},
        {2.0f, Pi, L"SquidShipFlip"},
        {-1.0f, 0.0f, L"SquidShip"},
        {-2.0f, -Pi, L"SquidShipFlip"},
    };
    for (const Case& c : cases)
    {
        GiantSquid* squid = SpawnSquid(Vector3(20.0f, 10.0f, 0.0f), c.angle);
        ASSERT_NE(nullptr, squid);
        squid->ApplyDamage(Damage(500.0f), HitInfo());
        ASSERT_EQ(GiantSquidMovementState_Dying, squid->GetMovementState()) << c.angle;
        EXPECT_NEAR(c.angle, squid->GetDeathAngle(), 0.001f);
        const GameObjectId id = squid->GetId();
        float last = c.angle;
        int frames = 0;
        while (gameWorld->FindObjectById(id) && frames < 200)
        {
            last = squid->GetDeathAngle();
            gameWorld->Update(0.05f);
            ++frames;
        }
        EXPECT_EQ(nullptr, gameWorld->FindObjectById(id)) << c.angle;
        // The last angle seen lies within one frame's turn (and the finishing margin) of the end.
        EXPECT_NEAR(c.end, last, 0.16f) << c.angle;
        // A quarter turn a second: about 1 s for the 1 radian (0.43 from upside down at 2).
        EXPECT_NEAR(std::fabs(c.end - c.angle) / (Pi * 0.5f), frames * 0.05f, 0.11f) << c.angle;
        ASSERT_EQ(1u, gameWorld->GetAirships().size()) << c.angle << ReadErrorLog();
        Airship* hulk = dynamic_cast<Airship*>(gameWorld->GetAirships()[0]);
        ASSERT_NE(nullptr, hulk);
        EXPECT_EQ(std::wstring(c.hulk), hulk->GetNameString()) << c.angle;
        gameWorld->DestroyObject(hulk);
        gameWorld->ProcessPendingDestruction();
    }

    // Without a current area it dies all the same, without a hulk.
    gameWorld->SetCurrentArea(nullptr);
    GiantSquid* squid = SpawnSquid(Vector3(20.0f, 10.0f, 0.0f), 0.5f);
    ASSERT_NE(nullptr, squid);
    const GameObjectId id = squid->GetId();
    squid->ApplyDamage(Damage(500.0f), HitInfo());
    for (int i = 0; i < 40 && gameWorld->FindObjectById(id); ++i)
        gameWorld->Update(0.05f);
    EXPECT_EQ(nullptr, gameWorld->FindObjectById(id));
    EXPECT_TRUE(gameWorld->GetAirships().empty());
}

// While jetting, a creature rammed by the leading end takes impact damage from the blow's
// impulse (none below the minimum, all of it from the maximum on), once per jet.
TEST_F(GiantSquidTest, TheShellChargeHitsWhatItRamsWithItsLeadingEndOncePerJet)
{
    GiantSquid* squid = SpawnSquid(Vector3(0.0f, 50.0f, 0.0f));
    ASSERT_NE(nullptr, squid);
    struct Case
    {
        const char* what;
        Vector3 offset;
        float impulse;
        float damage;
    };
    // The squid's box is 8 wide beside its sensors: its leading tenth starts 0.9 x its
    // half width ahead of its centre.
    const float halfWidth = 0.5f * (squid->GetAABB().max.x - squid->GetAABB().min.x);
    const Case cases[] = {
        {"below the minimum", Vector3(halfWidth, 0.0f, 0.0f), 9.0f, 0.0f},
        {"at the minimum", Vector3(halfWidth, 0.0f, 0.0f), 10.0f, 0.0f},
        {"half way", Vector3(halfWidth, 0.0f, 0.0f), 60.0f, 25.0f},
        {"at the maximum", Vector3(halfWidth, 0.0f, 0.0f), 110.0f, 50.0f},
        {"beyond the maximum", Vector3(halfWidth, 0.0f, 0.0f), 500.0f, 50.0f},
        {"just in the leading tenth", Vector3(halfWidth * 0.91f, 0.0f, 0.0f), 110.0f, 50.0f},
        {"just behind it", Vector3(halfWidth * 0.89f, 0.0f, 0.0f), 110.0f, 0.0f},
        {"behind the squid", Vector3(-halfWidth, 0.0f, 0.0f), 110.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        Character* other = SpawnCharacter(squid->GetPosition() + c.offset, "Character.lua");
        ASSERT_NE(nullptr, other);
        other->SetPosition(squid->GetPosition() + c.offset);
        const float before = other->GetHealth();
        squid->ShellCharge(other, c.impulse);
        const float dealt = before - other->GetHealth();
        if (c.damage == 0.0f)
            EXPECT_EQ(0.0f, dealt) << c.what;
        else
            EXPECT_GT(dealt, 0.0f) << c.what;
        if (c.damage > 0.0f && c.damage < 50.0f)
        {
            // Half the damage of a full blow.
            Character* full = SpawnCharacter(squid->GetPosition() + c.offset, "Character.lua");
            full->SetPosition(squid->GetPosition() + c.offset);
            const float fullBefore = full->GetHealth();
            squid->ShellCharge(full, 110.0f);
            EXPECT_NEAR(dealt * 2.0f, fullBefore - full->GetHealth(), 0.01f) << c.what;
            gameWorld->DestroyObject(full);
        }
        gameWorld->DestroyObject(other);
        gameWorld->ProcessPendingDestruction();
    }

    // Within one jet (through the collision events) a creature is charged once; the list
    // empties when the jet ends.
    Character* rammed = SpawnCharacter(squid->GetPosition() + Vector3(halfWidth, 0.0f, 0.0f), "Character.lua");
    ASSERT_NE(nullptr, rammed);
    rammed->SetPosition(squid->GetPosition() + Vector3(halfWidth, 0.0f, 0.0f));
    squid->SetMovementState(GiantSquidMovementState_Thrusting);
    const size_t listed = squid->GetChargeHits().size();
    const float before = rammed->GetHealth();
    squid->OnCreatureCollision(rammed, 110.0f);
    const float once = before - rammed->GetHealth();
    EXPECT_GT(once, 0.0f);
    squid->OnCreatureCollision(rammed, 110.0f);
    EXPECT_EQ(before - once, rammed->GetHealth());
    EXPECT_EQ(listed + 1, squid->GetChargeHits().size());
    squid->SetMovementState(GiantSquidMovementState_Swimming);
    EXPECT_TRUE(squid->GetChargeHits().empty());
    // Swimming, no charge at all.
    squid->OnCreatureCollision(rammed, 110.0f);
    EXPECT_EQ(before - once, rammed->GetHealth());
}

// A hit on the shell does a hundredth of its damage and does not flash; elsewhere the full
// damage and the flash. The squid's own hits do nothing.
TEST_F(GiantSquidTest, TheShellShrugsHitsOffAndTheSquidNeverHurtsItself)
{
    GiantSquid* squid = SpawnSquid(Vector3(0.0f, 50.0f, 0.0f));
    Character* shooter = SpawnCharacter(Vector3(-60.0f, 50.0f, 0.0f), "Character.lua");
    ASSERT_TRUE(squid && shooter);
    struct Case
    {
        const char* what;
        const GameObject* attacker;
        int32_t fixture;
        float lost;
        bool flashes;
    };
    const Case cases[] = {
        {"on the shell", shooter, 2, 0.4f, false},
        {"on the head", shooter, 1, 40.0f, true},
        {"its own", squid, 1, 0.0f, false},
    };
    for (const Case& c : cases)
    {
        squid->SetHealth(100.0f);
        squid->Update(1.0f); // any flash is over
        const float before = squid->GetHealth();
        squid->ApplyDamage(Damage(40.0f), From(c.attacker, c.fixture));
        EXPECT_NEAR(c.lost, before - squid->GetHealth(), 0.001f) << c.what;
        EXPECT_EQ(c.flashes, squid->GetDamageFlasher().GetFlashTimer() > 0.0f) << c.what;
    }
}

// The turn towards the facing direction takes the short way round: across the seam of the
// angle (forward axis just short of pi, tentacles wanted straight right) it turns on, not
// back through nearly a full turn.
TEST_F(GiantSquidTest, TheSquidTurnsTheShortWayAcrossTheSeam)
{
    struct Case
    {
        float angle;
        Vector3 facing;
        float sign;
    };
    const Case cases[] = {
        {Pi - 0.2f, Vector3(1.0f, 0.0f, 0.0f), 1.0f},
        {-Pi + 0.2f, Vector3(1.0f, 0.0f, 0.0f), -1.0f},
        {0.2f, Vector3(-1.0f, 0.0f, 0.0f), -1.0f},
        {-0.2f, Vector3(-1.0f, 0.0f, 0.0f), 1.0f},
        {Pi * 0.5f, Vector3(1.0f, 0.0f, 0.0f), 1.0f},
    };
    for (const Case& c : cases)
    {
        GiantSquid* squid = SpawnSquid(Vector3(0.0f, 80.0f, 0.0f), c.angle);
        ASSERT_NE(nullptr, squid);
        dynamic_cast<NormalSquidAI*>(squid->GetAI())->SetState(0);
        squid->SetFacingDirection(c.facing);
        squid->SetMoveDirection(Vector3());
        squid->GetController()->SetAngularVelocity(0.0f);
        squid->Update(1.0f / 60.0f);
        manager->Update(1.0f / 60.0f);
        EXPECT_GT(squid->GetController()->GetAngularVelocity() * c.sign, 0.0f) << c.angle;
        gameWorld->DestroyObject(squid);
        gameWorld->ProcessPendingDestruction();
    }
}

// Dying is final: neither a jet, nor a wind-up or strike asked by the AI, nor more hits
// take the squid out of it.
TEST_F(GiantSquidTest, ADyingSquidStaysDying)
{
    GiantSquid* squid = SpawnSquid(Vector3(0.0f, 50.0f, 0.0f), 1.0f);
    Character* shooter = SpawnCharacter(Vector3(-60.0f, 50.0f, 0.0f), "Character.lua");
    ASSERT_TRUE(squid && shooter);
    squid->ApplyDamage(Damage(500.0f), From(shooter));
    ASSERT_EQ(GiantSquidMovementState_Dying, squid->GetMovementState());
    const GameObjectId id = squid->GetId();
    squid->TryThrust();
    EXPECT_EQ(GiantSquidMovementState_Dying, squid->GetMovementState());
    for (int state : {GiantSquidMovementState_WindingUp, GiantSquidMovementState_Striking,
                      GiantSquidMovementState_Swimming})
    {
        squid->SetMovementState(state);
        EXPECT_EQ(GiantSquidMovementState_Dying, squid->GetMovementState()) << state;
    }
    // Hit every frame, it still turns level and goes.
    int frames = 0;
    while (gameWorld->FindObjectById(id) && frames < 60)
    {
        squid->ApplyDamage(Damage(5.0f), From(shooter));
        EXPECT_EQ(GiantSquidMovementState_Dying, squid->GetMovementState());
        gameWorld->Update(0.05f);
        ++frames;
    }
    EXPECT_EQ(nullptr, gameWorld->FindObjectById(id));
}

// Out of the area and out of view, a squid the director sent leaves the world; any other
// (a boss, one its area placed) stays and is turned back towards the area.
TEST_F(GiantSquidTest, OutsideTheAreaOnlyADirectorSquidLeaves)
{
    WorldArea* area = MakeArea(40, 20);
    ASSERT_NE(nullptr, area);
    const AABB bounds = area->GetBoundsWithBorder();
    for (bool director : {true, false})
    {
        GiantSquid* squid = SpawnSquid(Vector3(bounds.max.x + 200.0f, 10.0f, 0.0f));
        ASSERT_NE(nullptr, squid);
        squid->SetDirectorSpawned(director);
        squid->SetMoveDirection(Vector3(1.0f, 0.0f, 0.0f));
        const GameObjectId id = squid->GetId();
        squid->OnOutsideCurrentArea();
        if (director && !squid->IsInView())
        {
            EXPECT_TRUE(squid->IsDestroyed());
        }
        else if (!director)
        {
            EXPECT_FALSE(squid->IsDestroyed());
            EXPECT_LT(squid->GetMoveDirection().x, 0.0f);
        }
        gameWorld->ProcessPendingDestruction();
        if (gameWorld->FindObjectById(id))
            gameWorld->DestroyObject(squid);
        gameWorld->ProcessPendingDestruction();
    }
}

// A grid touches a tentacle cell by cell: it stays in the touch list until its last
// contact has ended.
TEST_F(GiantSquidTest, ATouchingGridLeavesTheListWithItsLastContact)
{
    GiantSquid* squid = SpawnSquid(Vector3(0.0f, 50.0f, 0.0f));
    BlockGridObject* deck = MakeIsland({"####"}, Vector3(-10.0f, 40.0f, 0.0f));
    ASSERT_TRUE(squid && deck);
    ContactReport report;
    report.thisController = squid->GetController();
    report.thisFixture = FixtureOf(squid, 3);
    report.otherController = deck->GetController();
    ASSERT_NE(nullptr, report.thisFixture);
    squid->OnContactBegin(report);
    squid->OnContactBegin(report);
    ASSERT_EQ(1u, squid->GetMouthTouches().size());
    EXPECT_EQ(deck->GetId(), squid->GetMouthTouches()[0].id);
    squid->OnContactEnd(report);
    EXPECT_EQ(1u, squid->GetMouthTouches().size());
    squid->OnContactEnd(report);
    EXPECT_TRUE(squid->GetMouthTouches().empty());
    EXPECT_TRUE(squid->GetInnerTouches().empty());
    EXPECT_TRUE(squid->GetOuterTouches().empty());
}

// A strike starts with the tentacles whose boxes hold the strike point (the inner one, the
// outer one or both; a point neither reaches starts none and the squid swims on). Each
// striking tentacle slams once, when its animation has played (4 frames at 10 a second),
// and then the squid swims again.
TEST_F(GiantSquidTest, AStrikeSlamsTheTentaclesThatReachItsPoint)
{
    RegisterBlueprint(gameWorld->GetFactory().GetObjectTypes(), "Explosion", &CreateBlueprint<GameObject, Explosion>);
    TestSupport::WriteFileBytes(DataSubfolder("GameEffects") + "/SquidTentacleStrike.lua",
                                "objectType = 'Explosion'\nname = 'SquidTentacleStrike'\nlooping = false\n"
                                "activateOnInit = false\nsplashRadius = 3\n"
                                "damage = { attackType = 'Explosion', physicalDamage = 0 }\n");
    // Without a mind, nothing but the test asks for a strike or a jet.
    WriteText("Mindless.lua", SquidFile("AI = nil"));
    const Vector3 at(0.0f, 50.0f, 0.0f);
    GiantSquid* squid = gameWorld->CreateObjectOfType<GiantSquid>(WidePath("Mindless.lua"), &at, 0.0f);
    ASSERT_NE(nullptr, squid) << ReadErrorLog();
    ASSERT_TRUE(gameWorld->AddObject(squid));
    ASSERT_EQ(nullptr, squid->GetAI());
    ClearErrorLog();
    const auto slams = [&] {
        int count = 0;
        for (const auto& entry : gameWorld->GetObjects())
            count += entry.second && !entry.second->IsDestroyed() &&
                             entry.second->GetNameString() == L"SquidTentacleStrike"
                         ? 1
                         : 0;
        return count;
    };

    // The inner tentacle's box spans x -8 to -4, the outer one's -11 to -5 (both about y 0).
    struct Case
    {
        const char* what;
        Vector3 point;
        int32_t strike;
        int slams;
    };
    const Case cases[] = {
        {"inner only", Vector3(-4.4f, 0.0f, 0.0f), SquidStrikeState_InnerStriking, 1},
        {"outer only", Vector3(-10.0f, 0.0f, 0.0f), SquidStrikeState_OuterStriking, 1},
        {"both", Vector3(-6.5f, 0.0f, 0.0f), SquidStrikeState_BothStriking, 2},
        {"neither", Vector3(-6.5f, 5.0f, 0.0f), SquidStrikeState_NoStrike, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const int before = slams();
        squid->SetStrikePoint(squid->GetPosition() + c.point);
        squid->SetMovementState(GiantSquidMovementState_Striking);
        squid->Update(0.01f);
        EXPECT_EQ(c.strike, squid->GetStrikeState());
        if (c.strike == SquidStrikeState_NoStrike)
        {
            EXPECT_EQ(GiantSquidMovementState_Swimming, squid->GetMovementState());
            EXPECT_EQ(before, slams());
            continue;
        }
        EXPECT_EQ(GiantSquidMovementState_Striking, squid->GetMovementState());
        int frames = 0;
        while (squid->GetMovementState() == GiantSquidMovementState_Striking && frames < 100)
        {
            EXPECT_EQ(before, slams()) << "no slam before the animation has played";
            squid->Update(0.01f);
            ++frames;
        }
        EXPECT_NEAR(40, frames, 3) << "the strike lasts its animation";
        EXPECT_EQ(SquidStrikeState_NoStrike, squid->GetStrikeState());
        EXPECT_EQ(GiantSquidMovementState_Swimming, squid->GetMovementState());
        EXPECT_EQ(before + c.slams, slams());
        // The slams' blasts run out before the next case.
        for (int i = 0; i < 100; ++i)
            gameWorld->Update(0.01f);
    }
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}
