// A character with three behaviours: panic after a hit from nowhere or at the danger
// threshold, aggression after a hit from someone, back to idle when the running behaviour
// is idle (a missing one counts as idle), the idle behaviour while panicking out of view,
// and files naming each other built at most four aggregates deep.

#include "CharacterAIFixture.h"

#include "Game/AI/Characters/AggregateAI.h"
#include "Game/DamageModelling/DamageDesc.h"
#include "Game/World/GameplayQueries.h"

#include <memory>

class AggregateCharacterAITest : public CharacterAITest
{
protected:
    void SetUp() override
    {
        CharacterAITest::SetUp();
        if (HasFatalFailure())
            return;
        WriteText("Idle.lua", "objectType = 'FixedAI'\nidle = true\n");
        WriteText("Busy.lua", "objectType = 'FixedAI'\nidle = false\n");
    }
    // An aggregate of the files given (empty: none) with the threshold.
    AggregateAI* Make(const std::string& idle, const std::string& aggressive, const std::string& panic,
                      float threshold)
    {
        auto file = [this](const std::string& name) { return name.empty() ? std::string() : Path(name); };
        built.reset(MakeAI("objectType = 'AggregateAI'\nidleBehaviourFile = '" + file(idle) +
                           "'\naggressiveBehaviourFile = '" + file(aggressive) + "'\npanicBehaviourFile = '" +
                           file(panic) + "'\nthresholdPanicDangerLevel = " + std::to_string(threshold) + "\n"));
        return dynamic_cast<AggregateAI*>(built.get());
    }
    static FixedAI* Fixed(BaseAI* ai) { return dynamic_cast<FixedAI*>(ai); }
    static HitInfo HitBy(GameObjectId attacker)
    {
        HitInfo hit;
        hit.attackerId = attacker;
        return hit;
    }
    std::unique_ptr<BaseAI> built;
};

TEST_F(AggregateCharacterAITest, AHitFromNowherePanicsUntilThePanicBehaviourIsIdle)
{
    AggregateAI* ai = Make("Idle.lua", "Busy.lua", "Busy.lua", 1.0f);
    ASSERT_NE(nullptr, ai) << ReadErrorLog();
    ai->Update(Dt);
    EXPECT_EQ(AggregateState_Idle, ai->GetState()) << "no director: no danger";
    ai->OnDamaged(HitBy(InvalidGameObjectId));
    EXPECT_EQ(AggregateState_Panic, ai->GetState());
    EXPECT_EQ(1, Fixed(ai->GetPanicAI())->hits);
    EXPECT_EQ(0, Fixed(ai->GetAggressiveAI())->hits);
    // Out of view (no character at all): the idle behaviour runs.
    ai->Update(Dt);
    EXPECT_EQ(AggregateState_Panic, ai->GetState());
    EXPECT_EQ(2, Fixed(ai->GetIdleAI())->updates);
    EXPECT_EQ(0, Fixed(ai->GetPanicAI())->updates);
    Fixed(ai->GetPanicAI())->idle = true;
    ai->Update(Dt);
    EXPECT_EQ(AggregateState_Idle, ai->GetState());
}

TEST_F(AggregateCharacterAITest, DangerAtTheThresholdPanicsButNeverAnAggressiveCharacter)
{
    // Without a director the danger is 0: a threshold of 0 is met exactly.
    AggregateAI* ai = Make("Idle.lua", "Busy.lua", "Busy.lua", 0.0f);
    ASSERT_NE(nullptr, ai);
    ai->OnDamaged(HitBy(12));
    EXPECT_EQ(AggregateState_Aggressive, ai->GetState());
    EXPECT_TRUE(ai->IsAggressive());
    for (int i = 0; i < 5; ++i)
        ai->Update(Dt);
    EXPECT_EQ(AggregateState_Aggressive, ai->GetState());
    EXPECT_EQ(5, Fixed(ai->GetAggressiveAI())->updates);
    Fixed(ai->GetAggressiveAI())->idle = true;
    ai->Update(Dt);
    EXPECT_EQ(AggregateState_Idle, ai->GetState());
    ai->Update(Dt);
    EXPECT_EQ(AggregateState_Panic, ai->GetState());
}

TEST_F(AggregateCharacterAITest, AMissingBehaviourCountsAsIdle)
{
    AggregateAI* ai = Make("Idle.lua", "", "", 1.0f);
    ASSERT_NE(nullptr, ai);
    EXPECT_EQ(nullptr, ai->GetAggressiveAI());
    for (GameObjectId attacker : {GameObjectId(5), InvalidGameObjectId})
    {
        ai->OnDamaged(HitBy(attacker));
        EXPECT_NE(AggregateState_Idle, ai->GetState());
        ai->Update(Dt);
        EXPECT_EQ(AggregateState_Idle, ai->GetState()) << attacker;
    }
}

TEST_F(AggregateCharacterAITest, FilesNamingThemselvesAreBuiltFourDeepAndReported)
{
    WriteText("Loop.lua", "objectType = 'AggregateAI'\nidleBehaviourFile = '" + Path("Loop.lua") +
                              "'\naggressiveBehaviourFile = ''\npanicBehaviourFile = ''\n"
                              "thresholdPanicDangerLevel = 1\n");
    ClearErrorLog();
    std::unique_ptr<BaseAI> loop(source.CreateAIFromFile(WidePath("Loop.lua").c_str(), nullptr));
    ASSERT_NE(nullptr, loop);
    int depth = 0;
    for (BaseAI* ai = loop.get(); ai; ai = static_cast<AggregateAI*>(ai)->GetIdleAI())
    {
        ASSERT_NE(nullptr, dynamic_cast<AggregateAI*>(ai));
        ++depth;
    }
    EXPECT_EQ(AggregateAI::MaxNesting, depth);
    const std::string log = ReadErrorLog();
    EXPECT_NE(std::string::npos, log.find("AggregateAI files nest more than 4 deep")) << log;
    EXPECT_NE(std::string::npos, log.find("Loop.lua")) << log;

    // A copy has copies of the behaviours, and they follow the copy's owner.
    std::unique_ptr<BaseAI> copy(loop->Clone());
    ASSERT_NE(nullptr, copy);
    SimpleAIController owner;
    copy->SetOwner(&owner);
    BaseAI* inner = static_cast<AggregateAI*>(copy.get())->GetIdleAI();
    ASSERT_NE(nullptr, inner);
    EXPECT_NE(static_cast<AggregateAI*>(loop.get())->GetIdleAI(), inner);
    EXPECT_EQ(&owner, inner->GetOwner());
    copy->SetOwner(nullptr);
}

namespace
{
// The director's danger as the game answers it: a level for one world, 0 for any other.
class DangerOfOneWorld : public GameplayQueries
{
public:
    float GetDangerLevel(const GameWorld* asked, int32_t& creaturesAlive) const override
    {
        creaturesAlive = 0;
        return asked == world ? danger : 0.0f;
    }
    const GameWorld* world = nullptr;
    float danger = 0.0f;
};

// Registers the queries for its lifetime, then puts back those registered before.
class RegisteredQueries
{
public:
    explicit RegisteredQueries(const GameplayQueries* queries) : m_previous(&GameplayQueries::Get())
    {
        GameplayQueries::Register(queries);
    }
    ~RegisteredQueries() { GameplayQueries::Register(m_previous); }

private:
    const GameplayQueries* m_previous;
};
} // namespace

TEST_F(AggregateCharacterAITest, APersonPanicsAtTheDangerOfTheDirectorOfItsOwnWorld)
{
    BlockGridObject* ground = MakeIsland({std::string(40, '.'), std::string(40, '#')}, Vector3());
    ASSERT_NE(nullptr, ground);
    Character* person = SpawnPerson(CellTop(ground, 20, 0),
                                    "objectType = 'AggregateAI'\nidleBehaviourFile = '" + Path("Idle.lua") +
                                        "'\naggressiveBehaviourFile = ''\npanicBehaviourFile = '" + Path("Idle.lua") +
                                        "'\nthresholdPanicDangerLevel = 5\n");
    AggregateAI* ai = AIOf<AggregateAI>(person);
    ASSERT_NE(nullptr, ai);
    DangerOfOneWorld queries;
    const RegisteredQueries registered(&queries);
    struct Case
    {
        const GameWorld* directed;
        float danger;
        AggregateState expected;
    };
    const Case cases[] = {
        {gameWorld, 4.9f, AggregateState_Idle},
        {gameWorld, 5.0f, AggregateState_Panic},
        // A director of another world: its danger is not this person's.
        {nullptr, 50.0f, AggregateState_Idle},
    };
    for (const Case& c : cases)
    {
        queries.world = c.directed;
        queries.danger = c.danger;
        ai->Update(Dt);
        EXPECT_EQ(c.expected, ai->GetState()) << c.danger;
        // The danger gone and the panic behaviour idle: back to idle.
        queries.danger = 0.0f;
        ai->Update(Dt);
        EXPECT_EQ(AggregateState_Idle, ai->GetState());
    }
}
