// Burst, spiral and constant firing patterns: aim tracking, timing and the invalid states.

#include "TestSupport.h"

#include "Core/Math/Random.h"
#include "Game/AI/CreatureBehaviourClasses.h"
#include "Game/AI/Firing/BurstFiringPattern.h"
#include "Game/AI/Firing/ConstantFiringPattern.h"
#include "Game/AI/Firing/SpiralFiringPattern.h"
#include "Game/AI/Creatures/OnGroundCreatureAI.h"
#include "Game/GameObject/Creatures/Weapons/CreatureWeapon.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include <cmath>
#include <memory>
#include <string>

namespace
{
// Checks three firing patterns by stepping them with fixed time steps and reading back their
// state, aim point and firing flag. The fixture fills registries of creature classes and installs
// them; each test then builds its pattern from a Lua table through that registry, as a typed
// pointer it owns. Tests of timed behavior call Start with a first aim point and then Update once
// per frame, passing whether firing is allowed, the target, the shooter's position and the time
// step.
constexpr float FiringPatternPi = 3.14159265f;

class FiringPatternTest : public AppDataTest
{
protected:
    void SetUp() override
    {
        // The maps must be filled and installed before a test calls Make, which finds the class by
        // its objectType there. The fixed seed makes times drawn from a min-max range repeat from
        // run to run; many tables below also set min equal to max, which leaves nothing to chance.
        AppDataTest::SetUp();
        CreatureBehaviourClasses::RegisterClasses(weapons, patterns, ais);
        CreatureBehaviourClasses::Install(&weapons, &patterns, &ais);
        RandomSeed(7);
    }
    void TearDown() override
    {
        // Install was given pointers to this fixture's own maps, so they are withdrawn before the
        // fixture is destroyed; otherwise they would dangle into the next test.
        CreatureBehaviourClasses::Install(nullptr, nullptr, nullptr);
        AppDataTest::TearDown();
    }

    // The pattern of a table written as Lua text, built through the registry.
    template <typename T>
    std::unique_ptr<T> Make(const std::string& chunk)
    {
        // This Lua space ends with the function while the pattern lives on, so a pattern has to
        // take its settings from the table during creation.
        ScriptSpace space;
        EXPECT_EQ(space.RunString(("pattern = " + chunk).c_str()), 0) << chunk;
        ScriptTableAccessor globals;
        globals.InitFromGlobals(space);
        ScriptTableAccessor table;
        EXPECT_TRUE(globals.GetTable("pattern", table));
        FiringPattern* pattern = CreatureBehaviourClasses::CreateFiringPattern(table);
        T* typed = dynamic_cast<T*>(pattern);
        EXPECT_NE(typed, nullptr) << chunk;
        // A pattern of the wrong class is deleted here and null is returned. ASSERT macros can't
        // be used in a function that returns a value, so callers check the pointer themselves
        // before using it.
        if (!typed)
            delete pattern;
        return std::unique_ptr<T>(typed);
    }

    // The angle is in radians from -pi to pi. The sweeps measured with it stay between 0 and a
    // half pi, so differences never jump at the wrap.
    static float AngleOf(const Vector3& v) { return std::atan2(v.y, v.x); }

    BlueprintMap<CreatureWeapon> weapons;
    BlueprintMap<FiringPattern> patterns;
    BlueprintMap<OnGroundCreatureAI> ais;
};
} // namespace

TEST_F(FiringPatternTest, BurstTurnsAtItsSpeedAndBurstsOnlyOnceWithinSixtyDegrees)
{
    // 90 degrees per second towards a target a quarter turn away: one second to reach it.
    auto burst = Make<BurstFiringPattern>(
        "{ objectType = 'BurstFiringPattern', minReactTime = 0, maxReactTime = 0, minBurstTime = 5, maxBurstTime = 5,"
        "  minWaitToBurstTime = 0, maxWaitToBurstTime = 0, waitingTrackingSpeedDegsPerSec = 90,"
        "  firingTrackingSpeedDegsPerSec = 90 }");
    ASSERT_TRUE(burst);
    EXPECT_NEAR(burst->GetWaitingTrackingSpeed(), FiringPatternPi / 2.0f, 1e-5f);
    const Vector3 shooter(1.0f, 2.0f, 0.0f);
    // Start aim and target both lie 10 units from the shooter, so the aim only has to rotate and
    // its distance can be checked as constant. The shooter stands off the origin, so angles taken
    // about the origin would fail.
    const Vector3 target = shooter + Vector3(0.0f, 10.0f, 0.0f);
    burst->Start(shooter + Vector3(10.0f, 0.0f, 0.0f));
    EXPECT_EQ(burst->GetState(), BurstFiringPattern::Reacting);

    // With reaction and wait times of 0, only the angle holds the burst back: at 9 degrees a frame
    // the gap is 81, 72, 63, then 54 degrees.
    int burstFrame = -1;
    int reachedFrame = -1;
    for (int frame = 1; frame <= 20; ++frame)
    {
        const float before = AngleOf(burst->GetAimPoint() - shooter);
        burst->Update(true, target, shooter, 0.1f);
        const float turned = AngleOf(burst->GetAimPoint() - shooter) - before;
        EXPECT_LE(turned, FiringPatternPi / 20.0f + 1e-4f) << frame; // never more than w x dt
        EXPECT_NEAR((burst->GetAimPoint() - shooter).Length(), 10.0f, 1e-3f);
        if (burstFrame < 0 && burst->GetState() == BurstFiringPattern::Bursting)
            burstFrame = frame;
        if (reachedFrame < 0 && (burst->GetAimPoint() - target).Length() < 1e-4f)
            reachedFrame = frame;
    }
    // The reaction ends on the first frame off target (81 degrees away): it waits, and bursts
    // on the frame its aim comes within 60 degrees (54 degrees away after four turns).
    EXPECT_EQ(burstFrame, 4);
    // Ten turns of 9 degrees make the full 90, but rounding may leave a sliver that an eleventh
    // frame closes.
    EXPECT_GE(reachedFrame, 10);
    EXPECT_LE(reachedFrame, 11);
    EXPECT_TRUE(burst->IsOnTarget());
    // The 5 second burst began on frame 4, so it is still running 1.6 seconds later at frame 20.
    EXPECT_TRUE(burst->IsFiring());

    // A clone goes on from the same state.
    std::unique_ptr<FiringPattern> copy(burst->Clone());
    EXPECT_EQ(static_cast<BurstFiringPattern*>(copy.get())->GetState(), BurstFiringPattern::Bursting);
    EXPECT_TRUE(copy->IsFiring());
}

TEST_F(FiringPatternTest, DefaultTrackingSnapsToTheTargetAndBurstsAlternateWithWaits)
{
    auto burst = Make<BurstFiringPattern>("{ objectType = 'BurstFiringPattern', minBurstTime = 0.25, maxBurstTime = 0.25,"
                                          "  minWaitToBurstTime = 0.25, maxWaitToBurstTime = 0.25 }");
    ASSERT_TRUE(burst);
    const Vector3 shooter;
    burst->Start(Vector3(-5.0f, 0.0f, 0.0f));
    std::string states;
    for (int frame = 0; frame < 16; ++frame)
    {
        // The target jumps 1.3 radians, about 74 degrees, each frame and sits at distance 7 while
        // the aim started at 5, so exact equality holds only if the aim is set to the target
        // outright.
        const Vector3 target(std::cos(frame * 1.3f) * 7.0f, std::sin(frame * 1.3f) * 7.0f, 0.0f);
        burst->Update(false, target, shooter, 0.125f);
        EXPECT_EQ(burst->GetAimPoint().x, target.x);
        EXPECT_EQ(burst->GetAimPoint().y, target.y);
        // Each digit is the state after that update. Steps of 0.125 are exact in floats, so the
        // fourth one uses up the 0.5 second reaction and already shows as 1.
        states += static_cast<char>('0' + burst->GetState());
    }
    // React 0.5 s, burst 0.25 s, wait 0.25 s, burst again (the allowed flag is not asked).
    EXPECT_EQ(states.substr(0, 12), "000112211221");
}

TEST_F(FiringPatternTest, SpiralSweepsAtRadiusOneHundredThenWaitsAndRestartsFromZero)
{
    auto spiral = Make<SpiralFiringPattern>("{ objectType = 'SpiralFiringPattern', minBurstTime = 0.5, maxBurstTime = 0.5,"
                                            "  minWaitToBurstTime = 0.25, maxWaitToBurstTime = 0.25, shootingRadsPerSec = 90 }");
    ASSERT_TRUE(spiral);
    EXPECT_EQ(spiral->GetState(), SpiralFiringPattern::Waiting);
    EXPECT_FLOAT_EQ(spiral->GetTimer(), 0.25f);
    const Vector3 shooter(3.0f, -4.0f, 0.0f);
    spiral->Start(Vector3(100.0f, 100.0f, 0.0f));
    for (int frame = 1; frame <= 4; ++frame)
    {
        spiral->Update(false, Vector3(), shooter, 0.125f);
        EXPECT_TRUE(spiral->IsFiring());
        EXPECT_NEAR((spiral->GetAimPoint() - shooter).Length(), 100.0f, 1e-3f);
        // The setting of 90 acts as degrees per second: each update adds 11.25 degrees, reaching
        // 45 after four. The sweep begins at angle 0 whatever point Start was given.
        EXPECT_NEAR(spiral->GetAngle(), frame * 0.125f * FiringPatternPi / 2.0f, 1e-4f);
        EXPECT_NEAR(AngleOf(spiral->GetAimPoint() - shooter), spiral->GetAngle(), 1e-4f);
    }
    spiral->Update(false, Vector3(), shooter, 0.125f); // the burst ends
    EXPECT_EQ(spiral->GetState(), SpiralFiringPattern::Waiting);
    // The 0.25 second wait fills two updates and the third one switches, without yet advancing the
    // angle, which is why it reads exactly 0 below.
    for (int frame = 0; frame < 2; ++frame)
    {
        spiral->Update(false, Vector3(), shooter, 0.125f);
        EXPECT_FALSE(spiral->IsFiring());
    }
    spiral->Update(false, Vector3(), shooter, 0.125f);
    EXPECT_EQ(spiral->GetState(), SpiralFiringPattern::Shooting);
    EXPECT_EQ(spiral->GetAngle(), 0.0f);
}

TEST_F(FiringPatternTest, ConstantFiresWhenAllowedAndInvalidStatesAreReported)
{
    auto constant = Make<ConstantFiringPattern>("{ objectType = 'ConstantFiringPattern' }");
    ASSERT_TRUE(constant);
    constant->Update(true, Vector3(4.0f, 5.0f, 0.0f), Vector3(), 0.1f);
    EXPECT_TRUE(constant->IsFiring());
    EXPECT_EQ(constant->GetAimPoint().y, 5.0f);
    // There is no timer here: the firing flag follows the allowed argument in the same update.
    constant->Update(false, Vector3(1.0f, 1.0f, 0.0f), Vector3(), 0.1f);
    EXPECT_FALSE(constant->IsFiring());

    auto burst = Make<BurstFiringPattern>("{ objectType = 'BurstFiringPattern' }");
    auto spiral = Make<SpiralFiringPattern>("{ objectType = 'SpiralFiringPattern' }");
    ASSERT_TRUE(burst && spiral);
    // One value above the known states and one below; a single update of each must log exactly one
    // message, in that pattern's own wording.
    burst->SetState(7);
    burst->Update(true, Vector3(), Vector3(), 0.1f);
    spiral->SetState(-1);
    spiral->Update(true, Vector3(), Vector3(), 0.1f);
    EXPECT_EQ(ErrorLogCount("Invalid burst firing state: 7"), 1) << ReadErrorLog();
    EXPECT_EQ(ErrorLogCount("SpiralFiringPattern: Invalid fire state: -1"), 1) << ReadErrorLog();
}
