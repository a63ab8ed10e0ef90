// Particle controllers restarted and varied, and looping effects: a looping effect runs on
// until its flag is cleared, then runs out and leaves the world like any other.

#include "GameObjectTestSupport.h"

#include "Core/WideFormat.h"
#include "Game/GameEffects/ParticleController.h"
#include "Game/GameEffects/PositionalGameEffect.h"
#include "Render/Particles/ParticleEmitter.h"

#include <functional>
#include <string>

namespace
{
const char* const Emitter =
    "particleEmitter = { maxParticles = 8, maxLifeTime = 0.2, maxLifeTimeVariance = 0, speed = 1, speedVariance = 0, "
    "drag = 0, maxEmissionAngle = 0, angularVelocity = 0, angularVelocityVariance = 0, startScale = 1, endScale = 1, "
    "startColor = { 1, 1, 1, 1 }, endColor = { 1, 1, 1, 0 }, emissionDelay = 0.01, emissionDelayVariance = 0, "
    "radialParticles = false, use2DVelocity = true }";

class ParticleControllerTest : public GameWorldTest
{
protected:
    void SetUp() override
    {
        GameWorldTest::SetUp();
        if (HasFatalFailure())
            return;
        MakeWorld();
    }

    // An effect of one particle controller with the keys (and the size ranges, which every
    // entry must give); the effect's own keys first.
    PositionalGameEffect* Effect(const std::string& name, const std::string& effectKeys, const std::string& keys)
    {
        const std::string file = "../Data/GameEffects/" + name + ".lua";
        WriteData(file, "objectType = 'PositionalGameEffect'\nname = '" + name + "'\n" + effectKeys +
                            "\nparticles = { { sizeSpeedMin = 1, sizeSpeedMax = 3, sizeEndScaleMin = 0.5, "
                            "sizeEndScaleMax = 1.5, " +
                            keys + ", " + Emitter + " } }\n");
        return Spawn<PositionalGameEffect>(NarrowToWide(file));
    }

    static ParticleController* Controller(PositionalGameEffect* effect)
    {
        if (!effect || effect->GetControllers().size() != 1u)
            return nullptr;
        return dynamic_cast<ParticleController*>(effect->GetControllers()[0]);
    }
};
} // namespace

TEST_F(ParticleControllerTest, RestartAndVariationSetTheDelayAndTheTimeOfEmission)
{
    struct Case
    {
        const char* name;
        const char* keys;
        std::function<void(ParticleController&)> act;
        float delay;
        float duration;
    };
    // Each controller first runs for 0.3 seconds, then the case acts on it.
    const Case cases[] = {
        {"a given duration restarts at the 0.1 the least duration keeps", "startTime = 0, duration = 2",
         [](ParticleController& c) { c.Restart(); }, 0.0f, 0.1f},
        {"a varied restart runs 0.1 + 0.9 t", "startTime = 0, duration = 2",
         [](ParticleController& c) {
             c.Restart();
             c.SetVariation(0.5f);
         },
         0.0f, 0.55f},
        {"without a duration the range is read", "startTime = 0, minDuration = 0.3, maxDuration = 0.7",
         [](ParticleController& c) { c.SetVariation(0.25f); }, 0.0f, 0.4f},
        {"a restart goes back to the least duration", "startTime = 0, minDuration = 0.4, maxDuration = 0.7",
         [](ParticleController& c) { c.Restart(); }, 0.0f, 0.4f},
        {"a restart waits for the start again", "startTime = 0.2, duration = 1",
         [](ParticleController& c) { c.Restart(); }, 0.2f, 0.1f},
        {"a constant controller ignores a restart", "startTime = 0, constant = true",
         [](ParticleController& c) { c.Restart(); }, 0.0f, 0.0f},
    };
    int index = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PositionalGameEffect* effect = Effect("Restart" + std::to_string(index++), "activateOnInit = false", c.keys);
        ParticleController* controller = Controller(effect);
        ASSERT_NE(nullptr, controller) << ReadErrorLog();
        ASSERT_NE(nullptr, controller->GetEmitter());
        controller->SetActive(true);
        for (int i = 0; i < 3; ++i)
            controller->Update(0.1f);
        c.act(*controller);
        EXPECT_NEAR(c.delay, controller->GetRemainingDelay(), 1e-5f);
        EXPECT_NEAR(c.duration, controller->GetRemainingDuration(), 1e-5f);
        world->DestroyObject(effect);
    }

    // The restarted controller emits for its 0.1 seconds and stops.
    PositionalGameEffect* effect = Effect("Rerun", "activateOnInit = false", "startTime = 0, duration = 2");
    ParticleController* controller = Controller(effect);
    ASSERT_NE(nullptr, controller);
    controller->SetActive(true);
    controller->Update(0.5f);
    controller->Restart();
    EXPECT_FALSE(controller->GetEmitter()->emitting);
    controller->Update(0.04f);
    EXPECT_TRUE(controller->GetEmitter()->emitting);
    controller->Update(0.04f);
    EXPECT_TRUE(controller->GetEmitter()->emitting);
    controller->Update(0.04f);
    EXPECT_FALSE(controller->GetEmitter()->emitting);

    // The variation also picks the particles' speed and end scale in their ranges.
    controller->SetVariation(0.25f);
    EXPECT_FLOAT_EQ(1.5f, controller->GetEmitter()->speed);
    EXPECT_FLOAT_EQ(0.75f, controller->GetEmitter()->endScale);
}

TEST_F(ParticleControllerTest, ALoopingEffectRunsUntilItsFlagIsCleared)
{
    // A trail: a short burst restarted after every update, so it never runs out.
    PositionalGameEffect* trail = Effect("Trail", "looping = true", "startTime = 0, duration = 0.05");
    ASSERT_NE(nullptr, trail);
    ParticleController* controller = Controller(trail);
    ASSERT_NE(nullptr, controller);
    const GameObjectId id = trail->GetId();
    for (int i = 0; i < 50; ++i)
    {
        world->Update(0.02f);
        ASSERT_TRUE(world->IsObjectAlive(id, trail));
        EXPECT_FALSE(trail->IsFinished());
    }
    EXPECT_GT(controller->GetEmitter()->liveCount, 0);

    // Cleared, its last burst runs out, its particles die, and it leaves the world.
    trail->SetLooping(false);
    int frames = 0;
    while (world->FindObjectById(id) && frames < 100)
    {
        world->Update(0.02f);
        ++frames;
    }
    EXPECT_EQ(nullptr, world->FindObjectById(id));
    EXPECT_GT(frames, 5);

    // A looping effect whose controller waits before it starts never gets past the wait.
    PositionalGameEffect* waiting = Effect("Waiting", "looping = true", "startTime = 0.1, duration = 1");
    ParticleController* late = Controller(waiting);
    ASSERT_NE(nullptr, late);
    for (int i = 0; i < 20; ++i)
        world->Update(0.05f);
    EXPECT_FALSE(late->GetEmitter()->emitting);
    EXPECT_EQ(0, late->GetEmitter()->liveCount);
    EXPECT_FLOAT_EQ(0.1f, late->GetRemainingDelay());
}
