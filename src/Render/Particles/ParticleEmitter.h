#pragma once
// A self-contained particle system described by a Lua table: emits particles at a
// randomised rate from its transform, moves them under speed, drag and gravity, fades
// their colour and scale over their life, keeps them in a fixed pool and draws each as a
// unit quad through a particle effect.
//
// The pool and the ring (newest particle first) are allocated once, at construction.

#include "Core/Math/Matrix44.h"
#include "Core/Math/Vector3.h"
#include "Core/Math/Vector4.h"
#include "Render/RenderObject.h"
#include "Render/SceneObject.h"

#include <cstdint>

class GraphicsMaterial;
class Quad;
class ScriptTableAccessor;

struct Particle
{
    float age;
    float lifeTime;
    Vector3 position;
    Vector3 previousPosition;
    Vector3 velocity;
    float angle;
    float angularVelocity;
    Vector3 scale;
    Vector4 colour;
};

class ParticleEmitter : public RenderObject, public SceneObject
{
public:
    explicit ParticleEmitter(ScriptTableAccessor& table);
    // Copies a prototype: the settings and particles, a new quad and material; the
    // transform is not copied.
    ParticleEmitter(const ParticleEmitter& other);
    ~ParticleEmitter() override;

    void Render(GraphicsEffect* effect) override;
    Matrix44 GetWorldMatrix() override { return transform; }
    virtual void Update(float dt);
    virtual GraphicsMaterial* GetMaterial() { return material; }
    void AddToRenderQueue(const Frustum& frustum, RenderQueue* queue) override;

    // A jump: the position and the previous position both become the translation.
    void SetTransform(const Matrix44& matrix);
    Vector3 GetPosition() const { return Matrix44::GetTranslation(transform); }

    // The particle in ring slot i (0 = newest).
    Particle* GetRingParticle(int32_t i) const;
    void RemoveDeadParticles();

    Quad* quad = nullptr;
    GraphicsMaterial* material = nullptr;
    Matrix44 transform;
    Vector3 previousPosition;
    bool visible = true;
    Vector3 position;
    float boundingRadius = 0.0f;
    int32_t maxParticles = 0;
    int32_t liveCount = 0;
    int32_t ringStart = 0;
    Particle** particleOrder = nullptr;
    Particle* particles = nullptr;
    bool emitting = true;
    float emissionTimer = 0.0f;
    float maxLifeTime = 0.0f;
    float maxLifeTimeVariance = 0.0f;
    float speed = 0.0f;
    float speedVariance = 0.0f;
    float drag = 0.0f;
    float gravity = 0.0f;
    float maxEmissionAngle = 0.0f;
    float angularVelocity = 0.0f;
    float angularVelocityVariance = 0.0f;
    float startScale = 0.0f;
    float endScale = 0.0f;
    Vector4 startColor;
    Vector4 endColor;
    float emissionDelay = 0.0f;
    float emissionDelayVariance = 0.0f;
    bool radialParticles = false;
    bool use2DVelocity = false;

private:
    ParticleEmitter& operator=(const ParticleEmitter&) = delete;

    void AllocatePool();
    void Emit(float dt);
    void BirthParticle(Particle& particle, float t, float sum);
    // Advances one live particle; returns the squared distance its bounds reach from the
    // emitter, or -1 when it is dead.
    float StepParticle(Particle& particle, float dt, const Vector3& emitterPosition);
    void UpdateParticles(float dt);
};
