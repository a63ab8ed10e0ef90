// Particle emitters: emission timing and pool limits, directions, life, radial particles,
// removal order, bounds, broken tables and copies.

#include "../SpriteTestSupport.h"

#include "Core/Math/Random.h"
#include "Render/BasicRenderQueue.h"
#include "Render/Particles/ParticleEmitter.h"

#include <cmath>

namespace
{
// Drives particle emitters through emission, ageing, removal, copying and queueing. Table supplies
// Lua defaults without variance, so that counts and positions can be worked out by hand, and
// ParticleEmitterTest::Make builds an emitter from them with a few values overridden. A test then
// calls Update with chosen time steps and reads the live count, the timers and the particles in
// the ring. The last test instead loads a real data file in a fixture with GL.
std::string Table(const std::string& overrides)
{
    // The overrides run as Lua statements after the table is built, so "e.maxLifeTime = 10"
    // replaces a default. They must name the table e, and several may follow one another with only
    // a space between.
    return "e = { material = '../Data/Materials/Particle.lua', maxParticles = 10, maxLifeTime = 1,"
           " maxLifeTimeVariance = 0, speed = 1, speedVariance = 0, drag = 0, maxEmissionAngle = 0,"
           " angularVelocity = 0, angularVelocityVariance = 0, startScale = 1, endScale = 3,"
           " startColor = { 1, 1, 1, 1 }, endColor = { 0, 0, 0, 0 }, emissionDelay = 0.1,"
           " emissionDelayVariance = 0, radialParticles = false, use2DVelocity = false }\n" +
           overrides;
}
} // namespace

class ParticleEmitterTest : public SpriteLogicTest
{
protected:
    void SetUp() override
    {
        m_repoRoot = TestSupport::RepoRoot();
        SpriteLogicTest::SetUp();
    }

    // Returns an emitter owned by the caller, placed with a default matrix so that distances are
    // measured from the origin.
    ParticleEmitter* Make(const std::string& overrides = std::string())
    {
        ParticleEmitter* emitter = nullptr;
        WithTable(Table(overrides), "e", [&](ScriptTableAccessor& table) { emitter = new ParticleEmitter(table); });
        emitter->SetTransform(Matrix44());
        return emitter;
    }

    std::string m_repoRoot;
};

TEST_F(ParticleEmitterTest, EmissionFollowsTheTimerAndThePool)
{
    ParticleEmitter* emitter = Make();
    // The timer starts at 0, so the first update emits at once and then loads the full delay of
    // 0.1.
    emitter->Update(0.016f);
    EXPECT_EQ(emitter->liveCount, 1);
    EXPECT_FLOAT_EQ(emitter->emissionTimer, 0.1f);
    int updates = 1;
    // The limit of 100 ends the loop even if a second particle is never emitted. Before the
    // seventh update the timer is 0.02, still above dt, so that update emits nothing.
    while (emitter->liveCount == 1 && updates < 100)
    {
        emitter->Update(0.016f);
        ++updates;
    }
    // Six updates count the timer down to 0.004, at or below dt: the eighth emits.
    EXPECT_EQ(updates, 8);
    delete emitter;

    // A pool of 10 with 9 alive and a burst that would count 5 emits only 1.
    emitter = Make("e.emissionDelay = 0.01 e.maxLifeTime = 100");
    // Births fall at 0, 0.01 and so on up to 0.08, which makes nine within 0.085 s. The life of
    // 100 s keeps deaths out of the count.
    emitter->Update(0.085f);
    EXPECT_EQ(emitter->liveCount, 9);
    // Clearing the timer makes a birth due at once, so 0.045 s would hold births at 0, 0.01, 0.02,
    // 0.03 and 0.04.
    emitter->emissionTimer = 0.0f;
    emitter->Update(0.045f);
    EXPECT_EQ(emitter->liveCount, 10);
    // A full pool emits nothing.
    emitter->emissionTimer = 0.0f;
    emitter->Update(0.5f);
    EXPECT_EQ(emitter->liveCount, 10);
    delete emitter;
}

TEST_F(ParticleEmitterTest, DirectionsLifeAndRadialParticles)
{
    // Emission angle 0: along the transform's z axis, here turned onto x.
    ParticleEmitter* emitter = Make("e.maxLifeTime = 10");
    Matrix44 turn;
    // A quarter turn about y carries the z axis onto x, so speed 1 becomes the velocity (1, 0, 0).
    turn.SetRotation('y', 1.5707964f);
    emitter->SetTransform(turn);
    emitter->Update(0.05f);
    Particle* p = emitter->GetRingParticle(0);
    EXPECT_NEAR(p->velocity.x, 1.0f, 1e-4f);
    EXPECT_NEAR(p->velocity.z, 0.0f, 1e-4f);
    delete emitter;

    // pi or more: a unit direction anywhere, whatever the transform.
    emitter = Make("e.maxEmissionAngle = 4 e.maxLifeTime = 10 e.emissionDelay = 0.001");
    // The fixed seed makes the directions repeatable; with free draws all five could happen to
    // point forwards and fail the check below.
    RandomSeed(7);
    emitter->Update(0.005f);
    ASSERT_EQ(emitter->liveCount, 5);
    bool backwards = false;
    for (int i = 0; i < 5; ++i)
    {
        const Vector3& v = emitter->GetRingParticle(i)->velocity;
        // Speed 1 without variance makes the velocity's length that of the direction itself.
        EXPECT_NEAR(std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z), 1.0f, 1e-4f);
        backwards = backwards || v.z < 0.0f;
    }
    EXPECT_TRUE(backwards);
    delete emitter;

    // A negative drawn life is 0: born dead, removed in the same update.
    emitter = Make("e.maxLifeTime = -1");
    emitter->Update(0.016f);
    EXPECT_EQ(emitter->liveCount, 0);
    EXPECT_FLOAT_EQ(emitter->boundingRadius, 0.0f);
    delete emitter;

    // Radial particles keep their birth point as the previous position.
    for (bool radial : {true, false})
    {
        emitter = Make(std::string("e.maxLifeTime = 10 e.radialParticles = ") + (radial ? "true" : "false"));
        emitter->Update(0.05f);
        // Without this the two updates of 0.1 s would emit again, and ring index 0 might no longer
        // be the first particle.
        emitter->emitting = false;
        emitter->Update(0.1f);
        emitter->Update(0.1f);
        p = emitter->GetRingParticle(0);
        // Born and advanced by the emission delay (0.1 s), then stepped 0.05, 0.1 and 0.1 s.
        EXPECT_NEAR(p->previousPosition.z, radial ? 0.0f : 0.25f, 1e-4f) << radial;
        EXPECT_NEAR(p->position.z, 0.35f, 1e-4f);
        delete emitter;
    }
}

TEST_F(ParticleEmitterTest, RemovalKeepsOrderAndStoppedEmittersDrainToRadiusZero)
{
    ParticleEmitter* emitter = Make("e.maxLifeTime = 100");
    // Five particles in the ring, then the second and fourth die.
    emitter->emissionDelay = 0.01f;
    // Births at 0, 0.01, 0.02, 0.03 and 0.04 give the five particles.
    emitter->Update(0.045f);
    ASSERT_EQ(emitter->liveCount, 5);
    // The pointers are kept from before the removal, so the checks below compare the particle
    // objects themselves and not just their values.
    Particle* ring[5];
    for (int i = 0; i < 5; ++i)
        ring[i] = emitter->GetRingParticle(i);
    // An age equal to the life already counts as dead.
    ring[1]->age = ring[1]->lifeTime;
    ring[3]->age = ring[3]->lifeTime;
    emitter->RemoveDeadParticles();
    ASSERT_EQ(emitter->liveCount, 3);
    EXPECT_EQ(emitter->GetRingParticle(0), ring[0]);
    EXPECT_EQ(emitter->GetRingParticle(1), ring[2]);
    EXPECT_EQ(emitter->GetRingParticle(2), ring[4]);
    delete emitter;

    emitter = Make("e.maxLifeTime = 0.3");
    emitter->Update(0.05f);
    emitter->emitting = false;
    emitter->Update(0.1f);
    EXPECT_GT(emitter->boundingRadius, 0.0f);
    BasicRenderQueue* queue = ENGINE_NEW BasicRenderQueue();
    emitter->AddToRenderQueue(WideFrustum(), queue);
    // The emitter enters the queue as a whole, with one entry.
    EXPECT_EQ(queue->GetEntries().size(), 1u);
    // Emptied while the emitter it was given still exists.
    queue->Clear();
    // Another 0.5 s is longer than the whole life of 0.3 s, so the last particle must go and the
    // radius fall back to 0.
    for (int i = 0; i < 5; ++i)
        emitter->Update(0.1f);
    EXPECT_EQ(emitter->liveCount, 0);
    EXPECT_FLOAT_EQ(emitter->boundingRadius, 0.0f);
    queue->RemoveReference();
    delete emitter;
}

TEST_F(ParticleEmitterTest, BrokenCountsAreLoggedAndNeverEmit)
{
    // "nil" removes the field from the table, which covers a missing count as well as a zero and a
    // negative one.
    for (const char* count : {"0", "-5", "nil"})
    {
        SCOPED_TRACE(count);
        // A delay of 0 makes a birth due at any time, so only the empty pool holds emission back.
        ParticleEmitter* emitter = Make(std::string("e.maxParticles = ") + count + " e.emissionDelay = 0");
        for (int i = 0; i < 3; ++i)
            emitter->Update(0.1f);
        EXPECT_EQ(emitter->liveCount, 0);
        EXPECT_EQ(emitter->maxParticles, 0);
        delete emitter;
    }
    EXPECT_TRUE(ErrorLogHas("Invalid maxParticles -5 for a particle emitter: it will not emit"));
}

TEST_F(ParticleEmitterTest, CopyOfARunningEmitterHoldsTheSameParticles)
{
    ParticleEmitter* emitter = Make("e.maxLifeTime = 100 e.emissionDelay = 0.01");
    // 0.24 s at one birth per 0.01 s is more than the pool of 10 can take, so the copy is made
    // from a full ring.
    for (int i = 0; i < 8; ++i)
        emitter->Update(0.03f);
    ASSERT_GT(emitter->liveCount, 0);
    ParticleEmitter* copy = new ParticleEmitter(*emitter);
    ASSERT_EQ(copy->liveCount, emitter->liveCount);
    for (int i = 0; i < emitter->liveCount; ++i)
    {
        EXPECT_FLOAT_EQ(copy->GetRingParticle(i)->age, emitter->GetRingParticle(i)->age) << i;
        // Equal ages at different addresses: the copy has particles of its own, and the two
        // emitters can be deleted separately.
        EXPECT_NE(copy->GetRingParticle(i), emitter->GetRingParticle(i));
    }
    EXPECT_FLOAT_EQ(copy->position.x, 0.0f);
    // The copy starts its own reference count instead of taking over the source's.
    EXPECT_EQ(copy->GetReferenceCount(), 1);
    delete copy;
    delete emitter;
}

// With GL, so that the material's shaders compile and bind every uniform.
class ParticleDataGLTest : public SpriteManagersTest
{
protected:
    void SetUp() override
    {
        m_repoRoot = TestSupport::RepoRoot();
        SpriteManagersTest::SetUp();
    }

    std::string m_repoRoot;
};

TEST_F(ParticleDataGLTest, DataEmitterEmitsMovesFadesAndDiesOut)
{
    // Brings the repository's data file to the relative path that RunFile uses below. A failed
    // shell command ends the test here.
    std::string copy = "mkdir -p ../Data/Particles && cp '" + m_repoRoot + "/Data/Particles/Sparks.lua' ../Data/Particles/";
    ASSERT_EQ(std::system(copy.c_str()), 0);
    ScriptSpace space;
    ASSERT_TRUE(space.RunFile("../Data/Particles/Sparks.lua"));
    ScriptTableAccessor globals;
    // The file sets its values as globals, so the accessor reads the global table and not a named
    // one as in Make.
    globals.InitFromGlobals(space);
    ParticleEmitter emitter(globals);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    ASSERT_NE(emitter.GetMaterial(), nullptr);
    Matrix44 place;
    place.m[12] = 3.0f;
    emitter.SetTransform(place);
    RandomSeed(11);
    for (int i = 0; i < 10; ++i)
        emitter.Update(1.0f / 60.0f);
    ASSERT_GT(emitter.liveCount, 0);
    Particle* oldest = emitter.GetRingParticle(emitter.liveCount - 1);
    // These limits rest on the values in Sparks.lua: ten frames must be enough to lower the alpha
    // and scale of this particle. A change to that data can need new limits.
    EXPECT_LT(oldest->colour.w, 1.0f);
    EXPECT_LT(oldest->scale.x, 0.3f);
    EXPECT_NE(oldest->position.y, 0.0f);
    EXPECT_FLOAT_EQ(oldest->velocity.z, 0.0f);
    EXPECT_GT(emitter.boundingRadius, 0.0f);
    emitter.emitting = false;
    // Allows two seconds at 60 updates a second for the remaining particles to die, and stops
    // early once none is left.
    for (int i = 0; i < 120 && emitter.liveCount > 0; ++i)
        emitter.Update(1.0f / 60.0f);
    EXPECT_EQ(emitter.liveCount, 0);
    // The emitter lives on the stack, so a count of 1 shows that nothing still holds a reference
    // when it goes out of scope.
    EXPECT_EQ(emitter.GetReferenceCount(), 1);
}
