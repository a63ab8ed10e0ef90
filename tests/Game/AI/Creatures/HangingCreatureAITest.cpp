// The hanging creature's behaviour: the crawl-and-pause rhythm, spinning only under a roof
// it can hold (never an airship), changing height only once stuck, dropping on the player
// in sight, giving up the chase, finding a new or late player, and crawling again once its
// thread is gone.

#include "HangingCreatureFixture.h"

#include "Core/Math/Random.h"
#include "Game/GameObject/Ship/Airship.h"

#include <string>
#include <vector>

namespace
{
class HangingCreatureAITest : public HangingCreatureWorldTest
{
protected:
    void SetUp() override
    {
        HangingCreatureWorldTest::SetUp();
        if (HasFatalFailure())
            return;
        RandomSeed(7);
        // A floor whose top lies at y = 0 from x = 0 to 60.
        floor = MakeIsland({std::string(60, '#')}, Vector3(0.0f, -1.0f, 0.0f));
        ASSERT_NE(nullptr, floor);
    }

    // A lurker standing on the floor at x (it has landed).
    HangingCreature* Standing(float x, const HangingSettings& settings = HangingSettings())
    {
        HangingCreature* lurker = SpawnLurker(settings, Vector3(x, 0.41f, 0.0f));
        if (!lurker)
            return nullptr;
        const int32_t state = lurker->GetAI()->GetState();
        Inert(lurker);
        FramesAt(2, Dt);
        EXPECT_EQ(lurker->GetState(), HangingCreatureState_OnSurface);
        lurker->GetAI()->SetState(state);
        return lurker;
    }

    static HangingSettings Seeing(float range, float returnToIdleTime = 1.0f)
    {
        HangingSettings settings;
        settings.ai = "changeMoveMinTime = 0.5, changeMoveMaxTime = 0.5, returnToIdleTime = " +
                      std::to_string(returnToIdleTime) + ", maxSightRange = " + std::to_string(range) +
                      ", idleMoveWeight = 1, moveToTargetStopWeight = 0, moveToTargetForwardWeight = 1,"
                      " moveToTargetBackwardWeight = 0, maxLookForwardAmount = 0, maxLookUpDownAmount = 0,"
                      " minIdleWaitMoveTime = 0.5, maxIdleWaitMoveTime = 0.5, minHangingMoveTime = 0.2,"
                      " maxHangingMoveTime = 0.2";
        return settings;
    }

    BlockGridObject* floor = nullptr;
};
} // namespace

TEST_F(HangingCreatureAITest, WithNoWaitsItAlternatesCrawlAndStopAndSpinsOnlyUnderARoofItCanHold)
{
    struct Case
    {
        const char* overhead; // "none", "roof", "far roof", "ship"
        bool spins;
    };
    for (const Case& c : {Case{"none", false}, Case{"roof", true}, Case{"far roof", false}, Case{"ship", false}})
    {
        const std::string overhead = c.overhead;
        GameObject* above = nullptr;
        if (overhead == "roof")
            above = MakeIsland({std::string(10, '#')}, Vector3(0.0f, 12.0f, 0.0f));
        else if (overhead == "far roof")
            above = MakeIsland({std::string(10, '#')}, Vector3(0.0f, 30.0f, 0.0f));
        else if (overhead == "ship")
            above = MakeShip({std::string(10, '#')}, Vector3(0.0f, 12.0f, 0.0f));
        ASSERT_TRUE(overhead == "none" || above) << c.overhead;
        // (The test ship's file leaves out keys a real ship has.)
        ClearErrorLog();
        HangingCreature* lurker = Standing(5.0f);
        ASSERT_NE(nullptr, lurker) << c.overhead;
        HangingCreatureAI* ai = lurker->GetAI();
        ASSERT_EQ(ai->GetState(), HangingAIState_Idle);

        std::vector<bool> moving;
        for (int i = 0; i < 6 && ai->GetState() == HangingAIState_Idle; ++i)
        {
            ai->Update(Dt);
            moving.push_back(lurker->GetMoveDirection().LengthSquared() > 0.0f);
        }
        if (c.spins)
        {
            // It stands at the start: the first update is a stop, and it spins there.
            EXPECT_EQ(moving.size(), 1u) << c.overhead;
            EXPECT_EQ(ai->GetState(), HangingAIState_Hanging) << c.overhead;
            EXPECT_EQ(lurker->GetState(), HangingCreatureState_Web) << c.overhead;
            EXPECT_EQ(lurker->GetWebState(), WebState_Shooting) << c.overhead;
        }
        else
        {
            EXPECT_EQ(moving, (std::vector<bool>{true, false, true, false, true, false})) << c.overhead;
            EXPECT_EQ(ai->GetState(), HangingAIState_Idle) << c.overhead;
            EXPECT_EQ(lurker->GetState(), HangingCreatureState_OnSurface) << c.overhead;
        }
        gameWorld->DestroyObject(lurker);
        if (above)
            gameWorld->DestroyObject(above);
        FramesAt(1, Dt);
    }
    EXPECT_TRUE(ReadErrorLog().empty()) << ReadErrorLog();
}

TEST_F(HangingCreatureAITest, ItChangesItsHeightOnlyOnceTheThreadHasStuck)
{
    MakeIsland({std::string(10, '#')}, Vector3(0.0f, 12.0f, 0.0f));
    HangingSettings settings = Seeing(0.0f);
    settings.webMaxLength = 10.0f;
    HangingCreature* lurker = Standing(5.0f, settings);
    ASSERT_NE(nullptr, lurker);
    HangingCreatureAI* ai = lurker->GetAI();
    ai->Update(Dt);
    ASSERT_EQ(ai->GetState(), HangingAIState_Hanging);
    ASSERT_EQ(lurker->GetWebState(), WebState_Shooting);
    // While the tip flies, its timer neither runs nor draws a length.
    ai->SetTimer(-1.0f);
    ai->Update(Dt);
    EXPECT_FLOAT_EQ(ai->GetTimer(), -1.0f);
    EXPECT_FLOAT_EQ(lurker->GetRestLength(), 0.0f);

    ai->SetTimer(0.0f);
    ASSERT_TRUE(FramesUntil(60, [&] { return lurker->GetWebState() == WebState_Hanging; }));
    const float stuck = lurker->GetRestLength();
    // The tip 0.25 under the roof, the anchor 0.8 over the floor: a reach of 10.95, held
    // to the longest rest length.
    EXPECT_FLOAT_EQ(stuck, 10.0f);
    // Over a few seconds it picks new lengths, each within its limits.
    std::vector<float> lengths{stuck};
    for (int i = 0; i < 240; ++i)
    {
        FramesAt(1, Dt);
        ASSERT_EQ(ai->GetState(), HangingAIState_Hanging);
        if (lurker->GetRestLength() != lengths.back())
            lengths.push_back(lurker->GetRestLength());
    }
    EXPECT_GE(lengths.size(), 5u);
    for (float length : lengths)
    {
        EXPECT_GE(length, 0.5f);
        EXPECT_LE(length, 10.0f);
    }
}

TEST_F(HangingCreatureAITest, SeeingThePlayerItDropsAndChasesAndGivesUpAfterTheReturnTime)
{
    struct Case
    {
        float returnToIdleTime;
        int unseenUpdates; // at 60 a second
    };
    for (const Case& c : {Case{0.5f, 31}, Case{1.0f, 61}})
    {
        BlockGridObject* roof = MakeIsland({std::string(10, '#')}, Vector3(0.0f, 12.0f, 0.0f));
        HangingCreature* lurker = Standing(5.0f, Seeing(12.0f, c.returnToIdleTime));
        ASSERT_NE(nullptr, lurker);
        HangingCreatureAI* ai = lurker->GetAI();
        ASSERT_TRUE(FramesUntil(120, [&] { return lurker->GetWebState() == WebState_Hanging; }));
        FramesAt(60, Dt);
        ASSERT_EQ(ai->GetState(), HangingAIState_Hanging);
        EXPECT_GT(lurker->GetPosition().y, 2.0f) << "it has climbed";

        // The player walks in under it: it lets go and chases.
        PlayerCharacter* player = SpawnPlayer(Vector3(12.0f, 0.0f, 0.0f));
        ASSERT_NE(nullptr, player);
        ASSERT_TRUE(FramesUntil(5, [&] { return ai->GetState() == HangingAIState_Chase; }));
        EXPECT_EQ(lurker->GetState(), HangingCreatureState_InAir);
        EXPECT_EQ(lurker->GetWebState(), WebState_None);
        EXPECT_EQ(lurker->GetWeb().GetNodeCount(), 0);
        FramesAt(1, Dt);
        EXPECT_FLOAT_EQ(ai->GetReturnTimer(), c.returnToIdleTime);
        FramesAt(30, Dt);
        EXPECT_GT(lurker->GetMoveDirection().x, 0.0f) << "towards the player";

        // Out of sight: Idle again after the return time.
        player->SetPosition(Vector3(55.0f, 0.02f, 0.0f));
        player->Update(0.0f);
        int unseen = 0;
        while (ai->GetState() == HangingAIState_Chase && unseen < 200)
        {
            ai->Update(Dt);
            ++unseen;
        }
        EXPECT_EQ(ai->GetState(), HangingAIState_Idle);
        EXPECT_NEAR(unseen, c.unseenUpdates, 1) << c.returnToIdleTime;
        gameWorld->DestroyObject(lurker);
        gameWorld->DestroyObject(player);
        gameWorld->DestroyObject(roof);
        FramesAt(1, Dt);
    }
}

TEST_F(HangingCreatureAITest, ItTargetsTheLivePlayerByIdAndOneThatCameLater)
{
    // Built before any player exists.
    HangingCreature* lurker = Standing(5.0f, Seeing(20.0f));
    ASSERT_NE(nullptr, lurker);
    HangingCreatureAI* ai = lurker->GetAI();
    EXPECT_EQ(ai->GetTarget(), nullptr);
    FramesAt(5, Dt);
    EXPECT_NE(ai->GetState(), HangingAIState_Chase);

    // A player appears: it is found and chased.
    PlayerCharacter* first = SpawnPlayer(Vector3(12.0f, 0.0f, 0.0f));
    ASSERT_NE(nullptr, first);
    ASSERT_TRUE(FramesUntil(5, [&] { return ai->GetState() == HangingAIState_Chase; }));
    EXPECT_TRUE(ai->IsTargeting(first));

    // That player is replaced (a load, a new game): the old one is never reached again.
    const GameObjectId firstId = first->GetId();
    gameWorld->DestroyObject(first);
    FramesAt(1, Dt);
    EXPECT_EQ(ai->GetTarget(), nullptr);
    PlayerCharacter* second = SpawnPlayer(Vector3(14.0f, 0.0f, 0.0f));
    ASSERT_NE(nullptr, second);
    FramesAt(1, Dt);
    EXPECT_TRUE(ai->IsTargeting(second));
    EXPECT_EQ(ai->GetTarget(), second);
    EXPECT_NE(second->GetId(), firstId);
}

TEST_F(HangingCreatureAITest, WhenItsThreadIsGoneItCrawlsAgainAndDeadOrBitingItDoesNothing)
{
    MakeIsland({std::string(10, '#')}, Vector3(0.0f, 12.0f, 0.0f));
    HangingCreature* lurker = Standing(5.0f, Seeing(0.0f));
    ASSERT_NE(nullptr, lurker);
    HangingCreatureAI* ai = lurker->GetAI();
    ASSERT_TRUE(FramesUntil(120, [&] { return lurker->GetWebState() == WebState_Hanging; }));
    ASSERT_EQ(ai->GetState(), HangingAIState_Hanging);

    // Knocked off its thread (a bite, a cut): the thread is dropped and it crawls again.
    lurker->SetState(HangingCreatureState_InAir);
    EXPECT_EQ(lurker->GetWebState(), WebState_None);
    EXPECT_EQ(lurker->GetWeb().GetNodeCount(), 0);
    FramesAt(1, Dt);
    EXPECT_EQ(ai->GetState(), HangingAIState_Idle);

    // Biting: the behaviour waits.
    lurker->SetState(HangingCreatureState_Bite);
    ai->SetTimer(0.3f);
    ai->Update(Dt);
    EXPECT_FLOAT_EQ(ai->GetTimer(), 0.3f);

    // Dead: it stays dead.
    lurker->SetState(HangingCreatureState_Dead);
    ai->Update(Dt);
    EXPECT_EQ(ai->GetState(), HangingAIState_Dead);
    ai->SetState(42);
    lurker->SetState(HangingCreatureState_InAir);
    ai->Update(Dt);
    EXPECT_NE(ReadErrorLog().find("Invalid behaviour state: 42"), std::string::npos) << ReadErrorLog();
}

TEST_F(HangingCreatureAITest, ItTurnsAtAWallWhileCrawling)
{
    // A wall ten high at x = 12.
    MakeIsland(std::vector<std::string>(10, "#"), Vector3(12.0f, 0.0f, 0.0f));
    HangingCreature* lurker = Standing(10.8f, Seeing(0.0f));
    ASSERT_NE(nullptr, lurker);
    HangingCreatureAI* ai = lurker->GetAI();
    lurker->SetMoveDirection(Vector3(1.0f, 0.0f, 0.0f));
    ai->SetTimer(10.0f);
    ai->Update(Dt);
    EXPECT_FLOAT_EQ(lurker->GetMoveDirection().x, -1.0f);
    // Every time: facing it again, it turns again.
    lurker->SetMoveDirection(Vector3(1.0f, 0.0f, 0.0f));
    ai->Update(Dt);
    EXPECT_FLOAT_EQ(lurker->GetMoveDirection().x, -1.0f);
}

TEST_F(HangingCreatureAITest, InADipItWishesToJumpTheStepButPressesOnWithoutTurning)
{
    // A dip two wide and one deep, x = 74 to 76, its floor at y = -1.
    ASSERT_NE(nullptr, MakeIsland({"####..####", "##########"}, Vector3(70.0f, -2.0f, 0.0f)));
    HangingCreature* lurker = SpawnLurker(HangingSettings(), Vector3(75.0f, -0.59f, 0.0f));
    ASSERT_NE(nullptr, lurker);
    HangingCreatureAI* ai = lurker->GetAI();
    Inert(lurker);
    FramesAt(2, Dt);
    ASSERT_EQ(lurker->GetState(), HangingCreatureState_OnSurface);
    ai->SetState(HangingAIState_Idle);
    lurker->SetMoveDirection(Vector3(-1.0f, 0.0f, 0.0f));
    ai->SetTimer(10.0f);

    // The step ahead is one block with open space over it: a jumpable obstacle. The jump
    // wish is all that comes of it (the creature never jumps), so it crawls on into the
    // step and stays in the dip; only a wall it cannot jump turns it.
    int turned = 0;
    for (int i = 0; i < 90; ++i)
    {
        FramesAt(1, Dt);
        turned += lurker->GetMoveDirection().x != -1.0f ? 1 : 0;
    }
    EXPECT_EQ(turned, 0);
    EXPECT_TRUE(lurker->GetJumpWish());
    EXPECT_EQ(lurker->GetState(), HangingCreatureState_OnSurface);
    EXPECT_NEAR(lurker->GetPosition().x, 74.5f, 0.05f) << "against the step";
    EXPECT_NEAR(lurker->GetPosition().y, -0.6f, 0.03f) << "on the dip's floor";
    EXPECT_TRUE(ReadErrorLog().empty()) << ReadErrorLog();
}
