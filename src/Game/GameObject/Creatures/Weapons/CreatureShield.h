#pragma once
// The shield a creature raises with its shield weapon: a kinematic body that, while raised,
// stops the shots that reach it and takes them over. A captured shot keeps flying, now as
// the creature's own (it looks through the creature's body and names it as its source),
// with a longer range and the shield's projectile modifiers. A lowered shield lets shots
// and walkers pass.
//
//   objectType = "CreatureShield"  name = "SentinelShield"
//   physics = { objectType = "b2_kinematicBody", fixtures = { { shapeType = "circle", radius = 3 } } }
//   particles = { ... }                         -- shown while raised
//   behaviourModifier = { objectType = "HomingBehaviourModifier", ... }
//
// Contacts with the owner, and with everyone while lowered, are switched off before they are
// solved (CreatureShieldContactModifier).

#include "Game/GameObject/PhysicalObject.h"
#include "Game/World/GameObjectId.h"

#include <cstdint>

class Creature;
class PositionalGameEffect;
class ProjectileBehaviourModifier;
class ProjectileCollisionModifier;

class CreatureShield : public PhysicalObject
{
public:
    // The physics categories of a raised shield (it meets what a creature meets) and of a
    // lowered one (projectiles look through it).
    static constexpr int32_t RaisedCollisionCategory = 1;
    static constexpr int32_t LoweredCollisionCategory = 7;
    // Shots younger than this (seconds) are neither stopped nor captured.
    static constexpr float MinCaptureAge = 0.1f;
    static constexpr float CapturedRange = 1000.0f;

    explicit CreatureShield(ScriptTableAccessor& table);
    // Particles and modifiers cloned; the owner link cleared; lowered.
    CreatureShield(const CreatureShield& other);
    ~CreatureShield() override;

    void AddToRenderQueue(const Frustum& frustum, RenderQueue* queue) override;
    GameObject* Clone() const override;
    // The body placed, then the particles set up at the same place in the same world.
    void Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation) override;
    // The particles follow the body; the body itself is moved by the weapon.
    void Update(float dt) override;
    // Shots pass on (both outs false); old enough shots not yet captured are captured.
    void OnProjectileHit(GameObject* projectile, const Vector3& a, const Vector3& b, const Vector3& c,
                         bool* continueDefault, bool* result) override;

    // Raising restarts the particles and turns the body into the raised category; lowering
    // stops the particles and turns it back.
    void SetRaised(bool raised);
    bool IsRaised() const { return m_raised; }
    void SetOwner(Creature* owner);
    Creature* GetOwner() const { return m_owner; }
    GameObjectId GetOwnerId() const { return m_ownerId; }
    // The owner while it is alive in the shield's world, else null.
    Creature* GetLiveOwner() const;
    PositionalGameEffect* GetParticles() const { return m_particles; }
    ProjectileBehaviourModifier* GetBehaviourModifier() const { return m_behaviourModifier; }
    ProjectileCollisionModifier* GetCollisionModifier() const { return m_collisionModifier; }
    bool IsInitialized() const { return m_initialized; }

private:
    CreatureShield& operator=(const CreatureShield&) = delete;

    // The end of every constructor: rotation locked, particles stopped, lowered.
    void FinishConstruction();

    PositionalGameEffect* m_particles = nullptr;
    // Given (as copies) to every shot the shield captures.
    ProjectileBehaviourModifier* m_behaviourModifier = nullptr;
    ProjectileCollisionModifier* m_collisionModifier = nullptr;
    float m_capturedRange = CapturedRange;
    bool m_raised = false;
    bool m_initialized = false;
    GameObjectId m_ownerId = InvalidGameObjectId;
    Creature* m_owner = nullptr;
};
