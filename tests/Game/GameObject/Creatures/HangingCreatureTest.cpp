// The hanging creature on islands of blocks: the air and the surface, the first second's
// grace, riding a moving ground, the bite and its cooldown, leaving, dying, loading dead,
// and crawling over a grid's cells without dropping.

#include "HangingCreatureFixture.h"

#include "Core/Archive/MemoryInputArchive.h"
#include "Core/Archive/MemoryOutputArchive.h"
#include "Game/Events/GameplayEvent.h"
#include "Game/Events/GameplayEventChannel.h"
#include "Game/GameObject/UnSerializeGameObject.h"

#include <cmath>
#include <vector>

namespace
{
class SpawnRecorder : public GameplayEventSubscriber
{
public:
    void OnGameplayEvent(const GameplayEvent& event) override
    {
        if (event.type == GameplayEventType::CreatureSpawned)
            spawned.push_back(event.subject);
    }
    std::vector<const void*> spawned;
};

class HangingCreatureTest : public HangingCreatureWorldTest
{
protected:
    // A flat floor whose top lies at y = 0 from x = 0 to 40.
    BlockGridObject* MakeFloor(bool moving = false)
    {
        BlockGridObject* floor = MakeIsland({std::string(40, '#')}, Vector3(0.0f, -1.0f, 0.0f), moving);
        EXPECT_NE(nullptr, floor);
        return floor;
    }
    // Just above the floor: it touches it in its first step.
    static constexpr float RestY = 0.41f;
};
} // namespace

TEST_F(HangingCreatureTest, AFreshLurkerIsInTheAirAndIsOnASurfaceInTheUpdateItLands)
{
    MakeFloor();
    HangingCreature* lurker = SpawnLurker(HangingSettings(), Vector3(5.0f, 4.0f, 0.0f));
    ASSERT_NE(nullptr, lurker);
    Inert(lurker);
    EXPECT_EQ(lurker->GetState(), HangingCreatureState_InAir);
    EXPECT_FALSE(lurker->IsGrounded());
    int frames = 0;
    while (lurker->GetContacts().GetContacts().empty() && frames < 200)
    {
        EXPECT_EQ(lurker->GetState(), HangingCreatureState_InAir) << frames;
        FramesAt(1, Dt);
        ++frames;
    }
    // The contact comes with the step, the state with the update after it: the same frame.
    EXPECT_EQ(lurker->GetState(), HangingCreatureState_OnSurface) << frames;
    EXPECT_TRUE(lurker->IsGrounded());
    // It fell under its own pull: 3.6 units at 20 per second squared take about 0.6 s.
    EXPECT_NEAR(frames, 36, 4);
    EXPECT_NEAR(lurker->GetAABB().min.y, 0.0f, 0.05f);
    EXPECT_TRUE(ReadErrorLog().empty()) << ReadErrorLog();
}

TEST_F(HangingCreatureTest, OnlyTheFirstSecondOffASurfaceIsGraced)
{
    MakeFloor();
    HangingCreature* lurker = SpawnLurker(HangingSettings(), Vector3(5.0f, RestY, 0.0f));
    ASSERT_NE(nullptr, lurker);
    Inert(lurker);
    FramesAt(2, Dt);
    ASSERT_EQ(lurker->GetState(), HangingCreatureState_OnSurface);
    const Vector3 standing = lurker->GetPosition();
    const Vector3 lifted = standing + Vector3(0.0f, 2.0f, 0.0f);

    // Lifted clear, it keeps to the surface for one second of updates, then falls.
    int frames = 0;
    while (lurker->GetState() == HangingCreatureState_OnSurface && frames < 200)
    {
        HoldAt(lurker, lifted, 1);
        ++frames;
    }
    EXPECT_EQ(lurker->GetState(), HangingCreatureState_InAir);
    EXPECT_NEAR(frames, 61, 2);
    EXPECT_LE(lurker->GetAirDelay(), 0.0f);

    // The grace is spent: back down and lifted again, it is in the air at once.
    HoldAt(lurker, standing, 3);
    ASSERT_EQ(lurker->GetState(), HangingCreatureState_OnSurface);
    HoldAt(lurker, lifted, 2);
    EXPECT_EQ(lurker->GetState(), HangingCreatureState_InAir);
    // Its ground probe found nothing under it meanwhile, and said nothing of it.
    EXPECT_TRUE(ReadErrorLog().empty()) << ReadErrorLog();
}

TEST_F(HangingCreatureTest, StandingStillItKeepsTheXVelocityOfWhatItStandsOn)
{
    struct Case
    {
        float groundX;
    };
    for (const Case& c : {Case{0.0f}, Case{3.0f}, Case{-2.0f}})
    {
        BlockGridObject* floor = MakeFloor(true);
        ASSERT_NE(nullptr, floor);
        HangingCreature* lurker = SpawnLurker(HangingSettings(), Vector3(20.0f, RestY, 0.0f));
        ASSERT_NE(nullptr, lurker);
        Inert(lurker);
        floor->GetController()->SetLinearVelocity(Vector3(c.groundX, 0.0f, 0.0f));
        FramesAt(30, Dt);
        EXPECT_EQ(lurker->GetState(), HangingCreatureState_OnSurface) << c.groundX;
        EXPECT_NEAR(lurker->GetVelocity().x, c.groundX, 0.01f) << c.groundX;
        EXPECT_NEAR(lurker->GetGroundVelocity().x, c.groundX, 0.01f) << c.groundX;
        // It rides along: its place on the floor is kept.
        const float offset = lurker->GetPosition().x - floor->GetPosition().x;
        FramesAt(30, Dt);
        EXPECT_NEAR(lurker->GetPosition().x - floor->GetPosition().x, offset, 0.05f) << c.groundX;
        gameWorld->DestroyObject(lurker);
        gameWorld->DestroyObject(floor);
        FramesAt(1, Dt);
    }
}

TEST_F(HangingCreatureTest, ABiteHurtsItsTargetOnceWithinTheCooldownAndNeverAnother)
{
    MakeFloor();
    PlayerCharacter* player = SpawnPlayer(Vector3(10.0f, 0.0f, 0.0f));
    ASSERT_NE(nullptr, player);
    // Another creature of its kind is not its target: landing on it hurts nobody.
    HangingCreature* other = SpawnLurker(HangingSettings(), Vector3(4.0f, RestY, 0.0f));
    HangingCreature* lurker = SpawnLurker(HangingSettings(), Vector3(4.0f, 3.0f, 0.0f));
    ASSERT_TRUE(other && lurker);
    Inert(other);
    Inert(lurker);
    FramesAt(60, Dt);
    EXPECT_FLOAT_EQ(other->GetHealth(), other->GetMaxHealth());
    ASSERT_TRUE(lurker->GetAI()->IsTargeting(player));

    // Dropped on the player: the body's fixtures touch one by one, and one bite lands.
    const float max = player->GetMaxHealth();
    const Vector3 above = player->GetAimPoint() + Vector3(0.0f, 2.5f, 0.0f);
    lurker->GetController()->SetPosition(above);
    lurker->GetController()->SetLinearVelocity(Vector3(0.0f, -6.0f, 0.0f));
    ASSERT_TRUE(FramesUntil(60, [&] { return player->GetHealth() < max; }));
    EXPECT_FLOAT_EQ(player->GetHealth(), max - 7.0f);
    // The cooldown started in the step and ran in the update; with no bite animation to
    // wait for, it has recovered.
    EXPECT_NEAR(lurker->GetBiteCooldown(), 1.0f - Dt, 0.001f);
    EXPECT_EQ(lurker->GetState(), HangingCreatureState_Recover);

    // Lifted and dropped again within the second: no second bite.
    struct Drop
    {
        int waitFrames;
        float expectedLoss;
    };
    for (const Drop& drop : {Drop{10, 7.0f}, Drop{70, 14.0f}})
    {
        HoldAt(lurker, above + Vector3(0.0f, 2.0f, 0.0f), drop.waitFrames);
        lurker->GetController()->SetLinearVelocity(Vector3(0.0f, -6.0f, 0.0f));
        FramesAt(40, Dt);
        EXPECT_FLOAT_EQ(player->GetHealth(), max - drop.expectedLoss) << drop.waitFrames;
    }
}

TEST_F(HangingCreatureTest, ItJoinsTheGameLikeEveryCreatureAndLeavesTheAreaWithoutDying)
{
    SpawnRecorder recorder;
    ASSERT_TRUE(GameplayEventChannel::Game().Subscribe(&recorder));
    HangingCreature* lurker = SpawnLurker(HangingSettings(), Vector3(5.0f, 5.0f, 0.0f));
    FramesAt(1, Dt);
    GameplayEventChannel::Game().Unsubscribe(&recorder);
    ASSERT_NE(nullptr, lurker);
    // The director hears of it (it counts against the spawn limits), with its spawn time.
    int heard = 0;
    for (const void* source : recorder.spawned)
        if (source == lurker)
            ++heard;
    EXPECT_EQ(heard, 1);

    // Nobody sees it (no camera): it goes, without a death.
    const GameObjectId id = lurker->GetId();
    lurker->OnOutsideCurrentArea();
    EXPECT_FALSE(gameWorld->IsObjectAlive(id, lurker));
    EXPECT_FALSE(lurker->IsDead());
    FramesAt(1, Dt);
    EXPECT_EQ(GlobalInt("lurkerDeaths"), 0);
}

TEST_F(HangingCreatureTest, KilledItDiesOnceAndGoesAndOneSavedDeadLoadsDeadAndGoes)
{
    HangingCreature* lurker = SpawnLurker(HangingSettings(), Vector3(5.0f, 20.0f, 0.0f));
    ASSERT_NE(nullptr, lurker);
    Inert(lurker);
    lurker->ApplyDamage(Damage(10.0f), HitInfo());
    EXPECT_NE(lurker->GetState(), HangingCreatureState_Dead);
    lurker->ApplyDamage(Damage(100.0f), HitInfo());
    EXPECT_EQ(lurker->GetState(), HangingCreatureState_Dead);
    EXPECT_EQ(GlobalInt("lurkerDeaths"), 1);
    lurker->ApplyDamage(Damage(100.0f), HitInfo());

    // Saved in that state and loaded: it does not crawl on without health.
    MemoryOutputArchive out(4096);
    lurker->Serialize(out, SaveKind_FullSave);
    const std::string bytes(reinterpret_cast<const char*>(out.GetBuffer()), static_cast<size_t>(out.Size()));

    const GameObjectId id = lurker->GetId();
    FramesAt(1, Dt);
    EXPECT_FALSE(gameWorld->IsObjectAlive(id, lurker)) << "it leaves in the update after its death";
    EXPECT_EQ(GlobalInt("lurkerDeaths"), 1);

    MemoryInputArchive in(bytes.data(), static_cast<int32_t>(bytes.size()));
    ASSERT_EQ(in.ReadInt32(), 0);
    HangingCreature* loaded = UnSerializeGameObjectT<HangingCreature>(in, gameWorld);
    ASSERT_NE(nullptr, loaded) << ReadErrorLog();
    ASSERT_TRUE(gameWorld->AddObject(loaded));
    loaded->PostLoad();
    EXPECT_TRUE(loaded->IsDead());
    EXPECT_EQ(loaded->GetState(), HangingCreatureState_Dead);
    const GameObjectId loadedId = loaded->GetId();
    FramesAt(1, Dt);
    EXPECT_FALSE(gameWorld->IsObjectAlive(loadedId, loaded));
    EXPECT_EQ(GlobalInt("lurkerDeaths"), 1);
}

TEST_F(HangingCreatureTest, ALivingLurkerLoadsInTheAirWithoutAThread)
{
    HangingCreature* lurker = SpawnLurker(HangingSettings(), Vector3(5.0f, 20.0f, 0.0f));
    ASSERT_NE(nullptr, lurker);
    Inert(lurker);
    lurker->ApplyDamage(Damage(10.0f), HitInfo());
    lurker->StartWeb();
    FramesAt(2, Dt);
    ASSERT_EQ(lurker->GetWebState(), WebState_Shooting);
    MemoryOutputArchive out(4096);
    lurker->Serialize(out, SaveKind_FullSave);
    const std::string bytes(reinterpret_cast<const char*>(out.GetBuffer()), static_cast<size_t>(out.Size()));
    gameWorld->DestroyObject(lurker);
    FramesAt(1, Dt);
    MemoryInputArchive in(bytes.data(), static_cast<int32_t>(bytes.size()));
    ASSERT_EQ(in.ReadInt32(), 0);
    HangingCreature* loaded = UnSerializeGameObjectT<HangingCreature>(in, gameWorld);
    ASSERT_NE(nullptr, loaded) << ReadErrorLog();
    ASSERT_TRUE(gameWorld->AddObject(loaded));
    loaded->PostLoad();
    EXPECT_FLOAT_EQ(loaded->GetHealth(), 20.0f);
    EXPECT_EQ(loaded->GetState(), HangingCreatureState_InAir);
    EXPECT_EQ(loaded->GetWebState(), WebState_None);
    EXPECT_EQ(loaded->GetWeb().GetNodeCount(), 0);
    ASSERT_NE(nullptr, loaded->GetAI());
    EXPECT_EQ(loaded->GetAI()->GetOwner(), loaded);
}

TEST_F(HangingCreatureTest, CrawlingAcrossAGridsCellsItNeverDrops)
{
    MakeFloor();
    // Dropped from high enough that its first second's grace is spent in the fall.
    HangingCreature* lurker = SpawnLurker(HangingSettings(), Vector3(5.0f, 25.0f, 0.0f));
    ASSERT_NE(nullptr, lurker);
    Inert(lurker);
    ASSERT_TRUE(FramesUntil(200, [&] { return lurker->GetState() == HangingCreatureState_OnSurface; }));
    ASSERT_LE(lurker->GetAirDelay(), 0.0f);
    lurker->SetMoveDirection(Vector3(1.0f, 0.0f, 0.0f));
    const float startX = lurker->GetPosition().x;
    for (int frame = 0; frame < 180; ++frame)
    {
        FramesAt(1, Dt);
        ASSERT_EQ(lurker->GetState(), HangingCreatureState_OnSurface) << frame;
    }
    EXPECT_GT(lurker->GetPosition().x - startX, 8.0f) << "it crawled over many cells";
    EXPECT_NEAR(lurker->GetVelocity().x, 4.0f, 0.2f) << "at its top speed";
    EXPECT_FALSE(lurker->IsFacingLeft());
}

TEST_F(HangingCreatureTest, GravityPointsDownForEveryRotationOfItsSurfaceTable)
{
    HangingCreature* lurker = SpawnLurker(HangingSettings(), Vector3(5.0f, 20.0f, 0.0f));
    ASSERT_NE(nullptr, lurker);
    struct Case
    {
        float rotation;
        Vector3 down;
    };
    const Case cases[] = {
        {0.0f, Vector3(0.0f, -1.0f, 0.0f)},  {0.7f, Vector3(0.0f, -1.0f, 0.0f)},
        {1.0f, Vector3(1.0f, 0.0f, 0.0f)},   {3.0f, Vector3(0.0f, 1.0f, 0.0f)},
        {-3.0f, Vector3(0.0f, 1.0f, 0.0f)},  {-1.0f, Vector3(-1.0f, 0.0f, 0.0f)},
        {std::nanf(""), Vector3(0.0f, -1.0f, 0.0f)},
    };
    for (const Case& c : cases)
    {
        lurker->SetRotation(c.rotation);
        const Vector3 down = lurker->GetDownDirection();
        EXPECT_EQ(down.x, c.down.x) << c.rotation;
        EXPECT_EQ(down.y, c.down.y) << c.rotation;
        EXPECT_FLOAT_EQ(lurker->GetGravityVector().y, c.down.y * 20.0f) << c.rotation;
    }
    EXPECT_NE(ReadErrorLog().find("something went wrong with the rotation"), std::string::npos);
    lurker->SetRotation(0.0f);
}

TEST_F(HangingCreatureTest, MissingTablesAndANegativePullAreReported)
{
    HangingSettings settings;
    settings.aliveGravity = -5.0f;
    settings.ai = "";
    std::string text = LurkerFile(settings);
    const size_t ai = text.find("AI = {");
    ASSERT_NE(ai, std::string::npos);
    text.erase(ai, text.find('\n', ai) - ai);
    const size_t damage = text.find("damage = {");
    text.erase(damage, text.find('\n', damage) - damage);
    WriteText("Broken.lua", text);
    const Vector3 at(5.0f, 5.0f, 0.0f);
    HangingCreature* lurker = gameWorld->CreateObjectOfType<HangingCreature>(WidePath("Broken.lua"), &at, 0.0f);
    ASSERT_NE(nullptr, lurker);
    ASSERT_TRUE(gameWorld->AddObject(lurker));
    const std::string log = ReadErrorLog();
    EXPECT_NE(log.find("HangingCreature damage not defined."), std::string::npos) << log;
    EXPECT_NE(log.find("OnGroundCreature AI not defined."), std::string::npos) << log;
    EXPECT_NE(log.find("aliveGravity"), std::string::npos) << log;
    EXPECT_EQ(lurker->GetAI(), nullptr);
    // Without a behaviour it still runs.
    FramesAt(10, Dt);
    EXPECT_EQ(lurker->GetState(), HangingCreatureState_InAir);
}
