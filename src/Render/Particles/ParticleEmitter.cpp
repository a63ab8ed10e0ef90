/*
 * Simulates a fixed pool of particles and draws each live one as a quad. Update emits, moves the
 * live particles and then closes the gaps left by dead ones. particleOrder is a ring of pointers
 * into the pool: the live particles take liveCount slots from ringStart on, newest first, and each
 * birth moves ringStart back by one. Emission and removal move pointers, not records. Moving the
 * particles also yields the bounding radius that AddToRenderQueue culls with.
 */
#include "Render/Particles/ParticleEmitter.h"

#include "Core/Assert.h"
#include "Core/Math/Frustum.h"
#include "Core/Math/Random.h"
#include "Core/Memory/MemoryManager.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/DrawCallCounter.h"
#include "Render/Material/EffectParameters/ValueParameters.h"
#include "Render/Material/GraphicsMaterial.h"
#include "Render/Material/MaterialManager.h"
#include "Render/OpenGL.h"
#include "Render/Particles/ParticleEffect.h"
#include "Render/Quad.h"
#include "Render/RenderQueue.h"

#include <cfloat>
#include <cmath>
#include <cstring>

namespace
{
const float Pi = 3.1415927f;
const float TwoPi = 2.0f * Pi;
// More particles than this in one emitter are taken for a broken table.
const int32_t MaxPoolSize = 1 << 20;

// x ± v: one draw.
float Vary(float x, float v)
{
    return x + RandomRange(-v, v);
}

} // namespace

ParticleEmitter::ParticleEmitter(ScriptTableAccessor& table)
{
    quad = ENGINE_NEW Quad(1.0f, 1.0f, 1.0f, 1.0f);
    std::wstring materialFile = table.GetWString("material", std::wstring(), true);
    maxParticles = table.GetInt("maxParticles", 0, true);
    maxLifeTime = table.GetFloat("maxLifeTime", 0.0f, true);
    maxLifeTimeVariance = table.GetFloat("maxLifeTimeVariance", 0.0f, true);
    speed = table.GetFloat("speed", 0.0f, true);
    speedVariance = table.GetFloat("speedVariance", 0.0f, true);
    drag = table.GetFloat("drag", 0.0f, true);
    gravity = table.GetFloat("gravity", 0.0f, false);
    maxEmissionAngle = table.GetFloat("maxEmissionAngle", 0.0f, true);
    angularVelocity = table.GetFloat("angularVelocity", 0.0f, true);
    angularVelocityVariance = table.GetFloat("angularVelocityVariance", 0.0f, true);
    startScale = table.GetFloat("startScale", 0.0f, true);
    endScale = table.GetFloat("endScale", 0.0f, true);
    startColor = table.GetVector4("startColor", Vector4(), true);
    endColor = table.GetVector4("endColor", Vector4(), true);
    emissionDelay = table.GetFloat("emissionDelay", 0.0f, true);
    emissionDelayVariance = table.GetFloat("emissionDelayVariance", 0.0f, true);
    radialParticles = table.GetBool("radialParticles", false, true);
    use2DVelocity = table.GetBool("use2DVelocity", false, true);

    // Without a material the emitter still simulates, but AddToRenderQueue leaves it out.
    if (!materialFile.empty())
        material = MaterialManager::CloneMaterial(materialFile);
    AllocatePool();
}

ParticleEmitter::ParticleEmitter(const ParticleEmitter& other)
    : RenderObject(other), SceneObject(), previousPosition(other.previousPosition), visible(other.visible),
      maxParticles(other.maxParticles), liveCount(other.liveCount), emitting(other.emitting),
      emissionTimer(other.emissionTimer), maxLifeTime(other.maxLifeTime),
      maxLifeTimeVariance(other.maxLifeTimeVariance), speed(other.speed), speedVariance(other.speedVariance),
      drag(other.drag), gravity(other.gravity), maxEmissionAngle(other.maxEmissionAngle),
      angularVelocity(other.angularVelocity), angularVelocityVariance(other.angularVelocityVariance),
      startScale(other.startScale), endScale(other.endScale), startColor(other.startColor),
      endColor(other.endColor), emissionDelay(other.emissionDelay),
      emissionDelayVariance(other.emissionDelayVariance), radialParticles(other.radialParticles),
      use2DVelocity(other.use2DVelocity)
{
    quad = other.quad ? ENGINE_NEW Quad(*other.quad) : nullptr;
    material = other.material ? other.material->Clone() : nullptr;
    AllocatePool();
    // AllocatePool sets maxParticles to 0 when it fails, so the sizes then differ and the copied
    // liveCount is dropped. Otherwise, with 4 particles and the source's ringStart at 3, slots 0,
    // 1, 2, 3 take the source's slots 3, 0, 1, 2.
    if (maxParticles == other.maxParticles && particles && other.particles)
    {
        // The records are taken in the source's ring order, so that the copy's ring, laid
        // out in pool order from slot 0, holds the same live particles newest first.
        for (int32_t i = 0; i < maxParticles; ++i)
            particles[i] = *other.particleOrder[(other.ringStart + i) % other.maxParticles];
        ringStart = 0;
    }
    else
    {
        liveCount = 0;
    }
}

ParticleEmitter::~ParticleEmitter()
{
    if (quad)
        quad->RemoveReference();
    delete material;
    if (particleOrder)
        FreeMemory(particleOrder);
    if (particles)
        FreeMemory(particles);
}

void ParticleEmitter::AllocatePool()
{
    // Checked before the sizes are computed, so that a negative or huge count never reaches the
    // multiplication. With maxParticles at 0, Emit finds the pool full at once.
    if (maxParticles < 0 || maxParticles > MaxPoolSize)
    {
        LogError(L"Invalid maxParticles %d for a particle emitter: it will not emit", maxParticles);
        maxParticles = 0;
    }
    if (maxParticles == 0)
        return;
    particles = static_cast<Particle*>(Allocate(static_cast<uint32_t>(sizeof(Particle)) * maxParticles));
    particleOrder = static_cast<Particle**>(Allocate(static_cast<uint32_t>(sizeof(Particle*)) * maxParticles));
    if (!particles || !particleOrder)
    {
        LogError(L"Could not allocate %d particles: the emitter will not emit", maxParticles);
        // Either both arrays exist or neither does: the other methods take maxParticles above 0 as
        // proof of both.
        if (particles)
            FreeMemory(particles);
        if (particleOrder)
            FreeMemory(particleOrder);
        particles = nullptr;
        particleOrder = nullptr;
        maxParticles = 0;
        return;
    }
    // A zeroed record has age 0 and lifeTime 0, which counts as dead.
    std::memset(static_cast<void*>(particles), 0, sizeof(Particle) * static_cast<size_t>(maxParticles));
    for (int32_t i = 0; i < maxParticles; ++i)
        particleOrder[i] = &particles[i];
}

void ParticleEmitter::SetTransform(const Matrix44& matrix)
{
    transform = matrix;
    position = Matrix44::GetTranslation(matrix);
    // Births are spread between previousPosition and the present position. Making them equal keeps
    // a jump from strewing particles along the way.
    previousPosition = position;
}

Particle* ParticleEmitter::GetRingParticle(int32_t i) const
{
    if (maxParticles <= 0)
        return nullptr;
    // Index 0 is the newest particle. With 4 slots and ringStart 3, index 2 is slot (3 + 2) % 4 =
    // 1.
    const int32_t slot = (ringStart + i) % maxParticles;
    if (!CHECK(slot >= 0 && slot < maxParticles, L"Invalid index"))
        return nullptr;
    return particleOrder[slot];
}

void ParticleEmitter::Update(float dt)
{
    if (emitting)
        Emit(dt);
    UpdateParticles(dt);
    // Last, so that the first liveCount ring entries are all live when Render walks them.
    RemoveDeadParticles();
}

void ParticleEmitter::Emit(float dt)
{
    if (emissionTimer > dt)
    {
        emissionTimer -= dt;
        return;
    }
    // Each round adds one birth and the delay after it, until the delays carry the timer past dt
    // or the pool is full. With the timer at 0, dt 0.1 and a steady delay of 0.04, the sums 0.04,
    // 0.08 and 0.12 give three births. The pool limit also ends the loop when the delays are zero.
    // If the pool is full from the start, n and sum stay 0 and the timer is unchanged, so a later
    // call tries again.
    int32_t n = 0;
    float sum = 0.0f;
    do
    {
        if (liveCount + n >= maxParticles)
            break;
        ++n;
        sum += Vary(emissionDelay, emissionDelayVariance);
    } while (emissionTimer + sum <= dt);
    emissionTimer += sum;
    for (int32_t i = 0; i < n; ++i)
    {
        // Three births get t = 0, 1/3 and 2/3. The earliest goes into the ring first, which keeps
        // the ring newest first.
        const float t = static_cast<float>(i) / static_cast<float>(n);
        // The slot before ringStart is free because n was limited to the room left. From slot 0
        // the ring wraps to the last slot.
        ringStart = ringStart == 0 ? maxParticles - 1 : ringStart - 1;
        BirthParticle(*particleOrder[ringStart], t, sum);
        ++liveCount;
    }
}

void ParticleEmitter::BirthParticle(Particle& particle, float t, float sum)
{
    Vector3 direction;
    if (maxEmissionAngle >= Pi)
    {
        // An even z and an even angle around it spread directions evenly over the sphere. The
        // transform is not needed, as a full sphere looks the same however it is turned. fmax
        // keeps rounding from giving sqrt a negative number.
        const float phi = RandomRange(0.0f, TwoPi);
        const float z = RandomRange(-1.0f, 1.0f);
        const float r = std::sqrt(std::fmax(0.0f, 1.0f - z * z));
        direction = Vector3(r * std::cos(phi), r * std::sin(phi), z);
    }
    else
    {
        // A cone around the emitter's local z axis, with theta as the angle away from it; the
        // transform then turns it into world space. An angle of 0 sends every particle straight
        // along the axis.
        const float theta = RandomRange(0.0f, maxEmissionAngle);
        const float phi = RandomRange(0.0f, TwoPi);
        const Vector3 local(std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi), std::cos(theta));
        direction = Matrix44::TransformVector(transform, local);
    }
    particle.velocity = direction * Vary(speed, speedVariance);
    // The speed is not restored afterwards, so a particle aimed mostly along z moves slowly in the
    // plane.
    if (use2DVelocity)
        particle.velocity.z = 0.0f;
    particle.age = 0.0f;
    particle.lifeTime = Vary(maxLifeTime, maxLifeTimeVariance);
    // The variance can push a short life below zero. A life of 0 is never stepped, and the
    // particle is removed by the same Update.
    if (particle.lifeTime < 0.0f)
        particle.lifeTime = 0.0f;
    // A moving emitter thus leaves an even trail: moving from x = 0 to x = 9, a birth with t = 1/3
    // starts at x = 3.
    particle.position = Lerp(previousPosition, GetPosition(), t);
    particle.previousPosition = particle.position;
    particle.angle = RandomRange(0.0f, TwoPi) - Pi;
    particle.angularVelocity = Vary(angularVelocity, angularVelocityVariance);
    particle.scale = Vector3(startScale, startScale, startScale);
    particle.colour = startColor;
    // Gives earlier births a longer head start: with sum 0.12 and three births the steps are 0.12,
    // 0.08 and 0.04. The returned reach is not needed, since UpdateParticles measures it again.
    StepParticle(particle, (1.0f - t) * sum, GetPosition());
}

float ParticleEmitter::StepParticle(Particle& p, float dt, const Vector3& emitterPosition)
{
    // Returns -1, which no squared distance can be, for a particle already dead. Past this test
    // lifeTime is above 0, so the division below is valid.
    if (!(p.age < p.lifeTime))
        return -1.0f;
    p.age += dt;
    p.velocity.y += gravity * dt;
    // Takes a share of the velocity, gravity's part included: drag 2 with dt 0.1 leaves 80 percent
    // of it.
    if (drag != 0.0f)
        p.velocity -= p.velocity * (drag * dt);
    // For radial particles previousPosition stays at the birth point, so the shader gets the whole
    // path instead of the last step.
    if (!radialParticles)
        p.previousPosition = p.position;
    p.position += p.velocity * dt;
    p.angle += p.angularVelocity * dt;
    float f = p.age / p.lifeTime;
    // The last step can overshoot the life: age 1.1 of 1.0 would carry colour and scale beyond
    // their end values.
    f = f > 1.0f ? 1.0f : f;
    p.colour = Lerp(startColor, endColor, f);
    const float s = startScale + (endScale - startScale) * f;
    p.scale = Vector3(s, s, s);
    // Half the diagonal of a cube with side s, about 1.73 for s = 2, so that the sprite is covered
    // however it is turned. The larger squared distance of the two opposite corners built from it
    // is returned.
    const float e = std::sqrt(3.0f * s * s) * 0.5f;
    const Vector3 extent(e, e, e);
    const Vector3 a = p.position + extent - emitterPosition;
    const Vector3 b = p.position - extent - emitterPosition;
    const float da = a.x * a.x + a.y * a.y + a.z * a.z;
    const float db = b.x * b.x + b.y * b.y + b.z * b.z;
    return da > db ? da : db;
}

void ParticleEmitter::UpdateParticles(float dt)
{
    const Vector3 emitterPosition = GetPosition();
    float largest = -FLT_MAX;
    bool any = false;
    for (int32_t i = 0; i < liveCount; ++i)
    {
        Particle* particle = GetRingParticle(i);
        if (!particle)
            continue;
        const float reach = StepParticle(*particle, dt, emitterPosition);
        if (reach < 0.0f)
            continue;
        any = true;
        largest = reach > largest ? reach : largest;
    }
    // The reaches are compared as squares, so one root at the end is enough. With no live particle
    // the radius is 0.
    boundingRadius = any ? std::sqrt(largest) : 0.0f;
}

void ParticleEmitter::RemoveDeadParticles()
{
    if (maxParticles <= 0)
        return;
    // Kept apart because liveCount shrinks inside the loop, which must still visit every slot that
    // was live before.
    const int32_t count = liveCount;
    int32_t write = -1;
    for (int32_t k = 0; k < count; ++k)
    {
        const int32_t slot = (ringStart + k) % maxParticles;
        if (!CHECK(slot >= 0 && slot < maxParticles, L"Invalid index"))
            return;
        Particle* particle = particleOrder[slot];
        const bool alive = particle->age < particle->lifeTime;
        if (!alive)
        {
            // write marks the first dead slot; everything from it up to the current slot is dead
            // too.
            if (write < 0)
                write = slot;
            --liveCount;
            continue;
        }
        if (write >= 0)
        {
            // Swapped rather than overwritten, so that every pool record stays in the ring for
            // later births. For A, b, C, D with b dead, C swaps to give A, C, b, D, then D gives
            // A, C, D, b: the live ones keep their order and liveCount is 3.
            particleOrder[slot] = particleOrder[write];
            particleOrder[write] = particle;
            write = (write + 1) % maxParticles;
        }
    }
}

void ParticleEmitter::AddToRenderQueue(const Frustum& frustum, RenderQueue* queue)
{
    if (!visible && liveCount == 0)
        return;
    if (!material || !queue)
        return;
    // The sphere is centred on the emitter because StepParticle measures reach from there. Its
    // radius dates from the last Update.
    if (!Frustum::IntersectsSphere(frustum, position, boundingRadius))
        return;
    queue->Add(this, material);
}

void ParticleEmitter::Render(GraphicsEffect* effect)
{
    if (!visible || !effect)
        return;
    // The cast to ParticleEffect below relies on this check of the kind.
    if (effect->GetKind() != GraphicsEffect::ParticleKind)
    {
        LogError(L"Invalid effect type for a particle emitter");
        return;
    }
    if (!quad || !RenderGL::IsGLAvailable())
        return;
    ParticleEffect* particleEffect = static_cast<ParticleEffect*>(effect);
    // Bound once for all particles, since they share the quad's vertices and differ only in
    // parameters. FinishRender closes this after the loop.
    quad->BindForEffect(effect);
    for (int32_t i = 0; i < liveCount; ++i)
    {
        Particle* p = GetRingParticle(i);
        if (!p)
            continue;
        if (Vec3Parameter* parameter = particleEffect->GetPositionParameter())
            parameter->SetValue(p->position);
        if (Vec3Parameter* parameter = particleEffect->GetScaleParameter())
            parameter->SetValue(p->scale);
        if (FloatParameter* parameter = particleEffect->GetAngleParameter())
            parameter->SetValue(p->angle);
        if (Vec4Parameter* parameter = particleEffect->GetColorParameter())
            parameter->SetValue(p->colour);
        if (Vec3Parameter* parameter = particleEffect->GetPrevPositionParameter())
            parameter->SetValue(p->previousPosition);
        effect->BeginObject();
        // Six vertices are the quad's two triangles; each particle costs one draw call.
        glDrawArrays(GL_TRIANGLES, 0, 6);
        DrawCallCounter::Add();
        effect->EndObject();
    }
    quad->FinishRender(effect);
}
