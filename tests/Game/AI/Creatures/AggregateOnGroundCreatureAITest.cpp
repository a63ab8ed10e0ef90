// The aggregate behaviour: weights by the player's distance, draws that skip weightless
// choices, a reset on every draw, clones that draw anew, and an aggregate without choices.

#include "OnGroundCreatureFixture.h"

#include "Core/Math/Random.h"
#include "Game/AI/Creatures/AggregateOnGroundCreatureAI.h"

#include <map>
#include <memory>

namespace
{
// Builds aggregates from Lua text, so the tests also go through the registry and the reading of
// the table. The sub-behaviours are scripted ones that carry a tag and count their resets and
// updates, which lets a test tell which choice was drawn and what was called on it.
class AggregateAITest : public OnGroundCreatureWorldTest
{
protected:
    // The aggregate of an "AI" table written in Lua, built through the registry.
    std::unique_ptr<AggregateOnGroundCreatureAI> Make(const std::string& aiTable)
    {
        // The script space ends with this method while the aggregate lives on, so the aggregate
        // must have read its settings by the time Make returns.
        ScriptSpace space;
        const std::string chunk = "AI = " + aiTable;
        EXPECT_EQ(space.RunString(chunk.c_str()), 0) << chunk;
        ScriptTableAccessor globals;
        globals.InitFromGlobals(space);
        ScriptTableAccessor table;
        EXPECT_TRUE(globals.GetTable("AI", table));
        OnGroundCreatureAI* ai = CreatureBehaviourClasses::CreateOnGroundCreatureAI(table);
        AggregateOnGroundCreatureAI* aggregate = dynamic_cast<AggregateOnGroundCreatureAI*>(ai);
        EXPECT_NE(nullptr, aggregate);
        // The cast gives null for a behaviour of another class. That object is then deleted here,
        // as nothing else holds it, and the caller gets an empty pointer, which is why the tests
        // assert the result before using it.
        if (!aggregate)
            delete ai;
        return std::unique_ptr<AggregateOnGroundCreatureAI>(aggregate);
    }

    // A choice table: its sub-AI is a scripted one with the tag.
    static std::string Choice(int tag, const std::string& settings)
    {
        // The settings follow the defaults and may name a key again: with "baseWeight = 3" the
        // table holds baseWeight twice, and the tests count on the later value. The settings must
        // not be empty, since a comma follows them and two commas in a row are a Lua syntax error.
        // That is why some tests pass a value equal to the default.
        return "{ baseWeight = 1, idealRangeMin = 0, idealRangeMax = 500, tooCloseWeight = 1, idealRangeWeight = 1, "
               "tooFarWeight = 1, " +
               settings + ", AI = { objectType = 'ScriptedCreatureAI', tag = " + std::to_string(tag) + " } }";
    }

    static std::string Aggregate(const std::vector<std::string>& choices, float minTime = 5.0f, float maxTime = 15.0f)
    {
        std::string text = "{ objectType = 'AggregateOnGroundCreatureAI', timeToMakeNewChoiceMin = " +
                           std::to_string(minTime) + ", timeToMakeNewChoiceMax = " + std::to_string(maxTime) +
                           ", AIChoices = { ";
        // Each choice is followed by a comma, the last one too, which a Lua table allows.
        for (const std::string& choice : choices)
            text += choice + ", ";
        return text + "} }";
    }

    // Null before the first draw, and null as well when the chosen behaviour is not a scripted
    // one.
    static ScriptedCreatureAI* Current(const AggregateOnGroundCreatureAI& aggregate)
    {
        return dynamic_cast<ScriptedCreatureAI*>(aggregate.GetCurrentAI());
    }

    // How often each tag is drawn in the draws (each a Reset).
    static std::map<int, int> Draws(AggregateOnGroundCreatureAI& aggregate, int draws)
    {
        // A Reset that chooses nothing adds to no tag, so the counts add up to the number of draws
        // only if each draw found a choice.
        std::map<int, int> counts;
        for (int i = 0; i < draws; ++i)
        {
            aggregate.Reset();
            if (ScriptedCreatureAI* current = Current(aggregate))
                ++counts[current->tag];
        }
        return counts;
    }

    // A beast standing still in the air at the position, for the aggregate to belong to.
    OnGroundCreature* Owner(const Vector3& position)
    {
        BeastSettings settings;
        settings.aliveGravity = 0.0f;
        return SpawnBeast(settings, position);
    }
};
} // namespace

// The weight is the base weight times the weight of the range the distance falls in: 2 * 3 = 6
// when too close, 2 * 5 = 10 in the ideal range, 2 * 7 = 14 when too far. The distances 10 and 20
// give 10, while 9.99 and 20.01 already fall outside.
TEST_F(AggregateAITest, TheRangeWeightCountsBothBoundsAsIdeal)
{
    AggregateOnGroundCreatureAI::AIChoice choice;
    choice.baseWeight = 2.0f;
    choice.idealRangeMin = 10.0f;
    choice.idealRangeMax = 20.0f;
    choice.tooCloseWeight = 3.0f;
    choice.idealRangeWeight = 5.0f;
    choice.tooFarWeight = 7.0f;
    const struct
    {
        float distance;
        float weight;
    } cases[] = {{0.0f, 6.0f}, {9.99f, 6.0f}, {10.0f, 10.0f}, {15.0f, 10.0f}, {20.0f, 10.0f}, {20.01f, 14.0f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(choice.WeightAt(c.distance), c.weight) << c.distance;
}

TEST_F(AggregateAITest, WithoutAPlayerTheDistanceIsZeroSoOnlyChoicesFromZeroUseTheirIdealWeight)
{
    RandomSeed(7);
    // At distance 0 the first choice is below its least ideal distance of 10 and weighs 1 * 0 = 0.
    // The second starts at 0, so it is in its ideal range and weighs 1 * 1 = 1.
    auto aggregate = Make(Aggregate({Choice(1, "idealRangeMin = 10, tooCloseWeight = 0"),
                                     Choice(2, "idealRangeMin = 0, idealRangeWeight = 1, tooCloseWeight = 0")}));
    ASSERT_TRUE(aggregate);
    aggregate->SetOwner(Owner(Vector3(5.0f, 20.0f, 0.0f)));
    ASSERT_TRUE(gameWorld->GetPlayers().empty());
    EXPECT_FLOAT_EQ(aggregate->GetDistanceToTarget(), 0.0f);
    const std::map<int, int> counts = Draws(*aggregate, 100);
    // Comparing the whole map also shows that tag 1 has no entry and that no draw came up empty.
    EXPECT_EQ(counts, (std::map<int, int>{{2, 100}}));
    EXPECT_EQ(aggregate->GetTarget().id, InvalidGameObjectId);
}

// One aggregate is handed from a far beast to a near one, so the difference in the draws comes
// from the owner's place alone. The two ranges meet at 20, where both choices would have weight,
// so both beasts stand well clear of that distance.
TEST_F(AggregateAITest, TheDrawFollowsThePlayersDistance)
{
    RandomSeed(11);
    MakeIsland({"##############################"}, Vector3(0.0f, -1.0f, 0.0f));
    PlayerCharacter* player = SpawnPlayer(Vector3(2.0f, 0.0f, 0.0f));
    ASSERT_NE(nullptr, player);
    // Near: ideal up to 20, never drawn farther. Far: ideal from 20 on, never drawn nearer.
    auto aggregate = Make(Aggregate({Choice(1, "idealRangeMax = 20, tooFarWeight = 0"),
                                     Choice(2, "idealRangeMin = 20, tooCloseWeight = 0")}));
    ASSERT_TRUE(aggregate);
    // 38 units to the side of the player, so past 20 on that axis alone. The near beast is 6 to
    // the side and at most 5 above him, less than 8 in all.
    OnGroundCreature* far = Owner(Vector3(40.0f, 20.0f, 0.0f));
    OnGroundCreature* near = Owner(Vector3(8.0f, 5.0f, 0.0f));
    ASSERT_TRUE(far && near);
    aggregate->SetOwner(far);
    EXPECT_EQ(Draws(*aggregate, 50), (std::map<int, int>{{2, 50}}));
    EXPECT_EQ(aggregate->GetTarget().id, player->GetId());
    // The distance runs from the owner's position to the player's centre segment and includes the
    // height, not just the way along the ground.
    EXPECT_NEAR(aggregate->GetDistanceToTarget(), (player->GetCenterSegmentPosition() - far->GetPosition()).Length(),
                0.001f);
    aggregate->SetOwner(near);
    EXPECT_EQ(Draws(*aggregate, 50), (std::map<int, int>{{1, 50}}));

    // The player gone, the distance is 0 again and the target forgotten.
    gameWorld->DestroyObject(player);
    // The target and the distance are taken anew by the draw, so a Reset is enough to drop the
    // player who is gone.
    aggregate->Reset();
    EXPECT_EQ(aggregate->GetTarget().id, InvalidGameObjectId);
    EXPECT_FLOAT_EQ(aggregate->GetDistanceToTarget(), 0.0f);
}

TEST_F(AggregateAITest, AWeightlessChoiceIsNeverDrawnWhereverItStandsAndTheOthersKeepTheirShares)
{
    RandomSeed(3);
    const std::string zero = Choice(0, "baseWeight = 0");
    const std::string one = Choice(1, "baseWeight = 1");
    const std::string three = Choice(3, "baseWeight = 3");
    // The weightless choice stands first, in the middle and last, because a draw that walks
    // through the weights could wrongly land on it at either end.
    for (const std::vector<std::string>& order :
         {std::vector<std::string>{zero, one, three}, std::vector<std::string>{one, zero, three},
          std::vector<std::string>{one, three, zero}})
    {
        auto aggregate = Make(Aggregate(order));
        ASSERT_TRUE(aggregate);
        std::map<int, int> counts = Draws(*aggregate, 800);
        EXPECT_EQ(counts.count(0), 0u);
        // The weights add up to 4, so 800 draws should give 800 * 1/4 = 200 and 800 * 3/4 = 600.
        // The standard deviation is about 12, which makes 50 a wide margin.
        EXPECT_NEAR(counts[1], 200, 50);
        EXPECT_NEAR(counts[3], 600, 50);
    }
}

TEST_F(AggregateAITest, EveryDrawResetsTheChosenBehaviourEvenTheSameOneAndTheTimerSetsTheNextDraw)
{
    RandomSeed(5);
    // With a single choice each draw has to take the same behaviour again, so a reset that was
    // skipped for an unchanged choice would show in the count.
    auto aggregate = Make(Aggregate({Choice(1, "baseWeight = 1")}, 0.5f, 1.0f));
    ASSERT_TRUE(aggregate);
    EXPECT_EQ(aggregate->GetCurrentChoice(), nullptr);
    EXPECT_FLOAT_EQ(aggregate->GetChoiceTimer(), 0.0f);
    aggregate->Reset();
    aggregate->Reset();
    ScriptedCreatureAI* only = Current(*aggregate);
    ASSERT_NE(nullptr, only);
    EXPECT_EQ(only->resets, 2);
    // A draw by itself resets the behaviour but does not update it.
    EXPECT_EQ(only->updates, 0);

    // Updates run the chosen behaviour; the timer (between 0.5 and 1 s) brings a new draw.
    const float timer = aggregate->GetChoiceTimer();
    EXPECT_GE(timer, 0.5f);
    EXPECT_LE(timer, 1.0f);
    int frames = 0;
    // The third reset marks the new draw. The limit of 100 frames ends the loop if the timer never
    // brings one.
    while (only->resets == 2 && frames < 100)
    {
        aggregate->Update(Dt48);
        ++frames;
    }
    EXPECT_EQ(only->resets, 3);
    // Allows from the rounded-up number of frames to two more, which leaves room for rounding in
    // the countdown and for the frame in which the draw itself falls.
    EXPECT_NEAR(frames, static_cast<int>(std::ceil(timer / Dt48)) + 1, 1);
    // The chosen behaviour runs in each frame, including the one that makes the new draw.
    EXPECT_EQ(only->updates, frames);
}

TEST_F(AggregateAITest, AClonedAggregateDrawsAnewWithItsOwnBehavioursAndForwardsToTheChosenOne)
{
    RandomSeed(9);
    auto aggregate = Make(Aggregate({Choice(1, "baseWeight = 1"), Choice(2, "baseWeight = 1")}));
    ASSERT_TRUE(aggregate);
    OnGroundCreature* owner = Owner(Vector3(5.0f, 20.0f, 0.0f));
    aggregate->SetOwner(owner);
    // No Reset comes before this: an update with nothing chosen makes the first draw itself.
    aggregate->Update(Dt48);
    ScriptedCreatureAI* chosen = Current(*aggregate);
    ASSERT_NE(nullptr, chosen);
    for (const AggregateOnGroundCreatureAI::AIChoice* choice : aggregate->GetChoices())
        EXPECT_EQ(choice->ai->GetOwner(), owner);

    // Forwarded to the chosen behaviour.
    EXPECT_FALSE(aggregate->IsAggressive());
    // Changed on the scripted behaviour while the aggregate is asked, so the answers can only
    // change by being passed on. The owner serves as the target simply because it is an object at
    // hand.
    chosen->aggressive = true;
    chosen->target = owner;
    EXPECT_TRUE(aggregate->IsAggressive());
    EXPECT_TRUE(aggregate->IsTargeting(owner));
    // Projectiles are the aggregate's own business: the default, never the sub-behaviour's.
    bool carryOn = false;
    // Both flags start as the opposite of what is expected, so the call has to write each of them.
    bool handled = true;
    aggregate->OnProjectileHit(nullptr, Vector3(), Vector3(), Vector3(), &carryOn, &handled);
    EXPECT_TRUE(carryOn);
    EXPECT_FALSE(handled);

    std::unique_ptr<OnGroundCreatureAI> copy(aggregate->Clone());
    AggregateOnGroundCreatureAI* clone = dynamic_cast<AggregateOnGroundCreatureAI*>(copy.get());
    ASSERT_NE(nullptr, clone);
    EXPECT_EQ(clone->GetCurrentChoice(), nullptr);
    EXPECT_EQ(clone->GetTarget().id, InvalidGameObjectId);
    // The timer is copied but the choice is not. The first update below must therefore draw
    // because nothing is chosen, without waiting for the copied time to run out.
    EXPECT_FLOAT_EQ(clone->GetChoiceTimer(), aggregate->GetChoiceTimer());
    ASSERT_EQ(clone->GetChoices().size(), 2u);
    // The source's chosen behaviour was made aggressive above. The clone has chosen none yet, so
    // it answers no.
    EXPECT_FALSE(clone->IsAggressive());
    clone->Update(Dt48);
    ScriptedCreatureAI* cloneChosen = Current(*clone);
    ASSERT_NE(nullptr, cloneChosen);
    EXPECT_NE(cloneChosen, chosen);
    EXPECT_EQ(cloneChosen->resets, 1);
    // Compares each behaviour of the clone with each of the source. One shared between them would
    // carry the state and the owner of one aggregate into the other.
    for (const AggregateOnGroundCreatureAI::AIChoice* choice : clone->GetChoices())
        for (const AggregateOnGroundCreatureAI::AIChoice* source : aggregate->GetChoices())
            EXPECT_NE(choice->ai, source->ai);
}

TEST_F(AggregateAITest, WithoutChoicesItNeverDrawsAndChoicesWithoutABehaviourAreLeftOut)
{
    // The AIChoices key is left out altogether, which is accepted without an error in the log.
    auto empty = Make("{ objectType = 'AggregateOnGroundCreatureAI', timeToMakeNewChoiceMin = 1, "
                      "timeToMakeNewChoiceMax = 2 }");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(ReadErrorLog().empty()) << ReadErrorLog();
    empty->Reset();
    // Updates with nothing to choose from must pass without using a current behaviour, and the
    // questions below must then be answered with no.
    for (int i = 0; i < 10; ++i)
        empty->Update(Dt48);
    EXPECT_EQ(empty->GetCurrentChoice(), nullptr);
    EXPECT_FALSE(empty->IsAggressive());
    EXPECT_FALSE(empty->IsTargeting(nullptr));
    EXPECT_TRUE(ReadErrorLog().empty()) << ReadErrorLog();

    // The first choice has no AI table, the second names a class the registry does not know, and
    // the third is whole. The unknown class is reported, both faulty choices are dropped and the
    // third is still drawn.
    auto partial = Make(Aggregate({"{ baseWeight = 1, idealRangeMin = 0, idealRangeMax = 500, tooCloseWeight = 1, "
                                   "idealRangeWeight = 1, tooFarWeight = 1 }",
                                   "{ baseWeight = 1, idealRangeMin = 0, idealRangeMax = 500, tooCloseWeight = 1, "
                                   "idealRangeWeight = 1, tooFarWeight = 1, AI = { objectType = 'NoSuchAI' } }",
                                   Choice(4, "baseWeight = 1")}));
    ASSERT_TRUE(partial);
    EXPECT_NE(ReadErrorLog().find("OnGroundCreature AI not defined."), std::string::npos) << ReadErrorLog();
    ASSERT_EQ(partial->GetChoices().size(), 1u);
    partial->Reset();
    ASSERT_NE(nullptr, Current(*partial));
    EXPECT_EQ(Current(*partial)->tag, 4);
}

// The aggregate comes from the creature's own file here and is run by the world's frames instead
// of by direct calls.
TEST_F(AggregateAITest, ABeastOfAFileGetsTheAggregateWithItsBehavioursOwnedByTheBeast)
{
    BeastSettings settings;
    settings.aliveGravity = 0.0f;
    settings.extra = "AI = " + Aggregate({Choice(1, "baseWeight = 1")}, 1.0f, 2.0f) + "\n";
    OnGroundCreature* beast = SpawnBeast(settings, Vector3(5.0f, 20.0f, 0.0f));
    ASSERT_NE(nullptr, beast);
    AggregateOnGroundCreatureAI* aggregate = dynamic_cast<AggregateOnGroundCreatureAI*>(beast->GetAI());
    ASSERT_NE(nullptr, aggregate);
    EXPECT_EQ(aggregate->GetOwner(), beast);
    ASSERT_EQ(aggregate->GetChoices().size(), 1u);
    EXPECT_EQ(aggregate->GetChoices()[0]->ai->GetOwner(), beast);
    FramesAt(3, Dt48);
    ASSERT_NE(nullptr, Current(*aggregate));
    // The first frame both draws and updates, which gives three updates in three frames. The
    // shortest time to a new choice is 1 s, so no second draw falls within them and the resets
    // stay at 1.
    EXPECT_EQ(Current(*aggregate)->updates, 3);
    EXPECT_EQ(Current(*aggregate)->resets, 1);
}
