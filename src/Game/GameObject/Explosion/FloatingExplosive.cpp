/*
 * Runs a drifting body that can blow up for two reasons, both settled in Update. Damage only
 * lowers the hit points; the next unpaused Update finds them at 0, explodes and has the world
 * destroy the object. A contact trigger, kept by the ContactExplosive base, is used up there too,
 * but its explosion leaves the object in the world.
 */
#include "Game/GameObject/Explosion/FloatingExplosive.h"

#include "Box2D/Box2DController.h"
#include "Core/Math/IntVector2.h"
#include "Core/Math/MathUtils.h"
#include "Core/Math/Random.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/Events/GameplayEventChannel.h"
#include "Game/GameEffects/GameEffectManager.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptTableAccessor.h"

#include <cmath>

FloatingExplosive::FloatingExplosive(ScriptTableAccessor& table)
    : VisiblePhysicalObject(table), ContactExplosive(table, static_cast<PhysicsOwner*>(this))
{
    m_hitpoints = table.GetFloat("hitpoints", 1.0f, false);
    m_maxHitpoints = m_hitpoints;
    m_dangerLevel = table.GetFloat("dangerLevel", 0.0f, true);
}

// The contact base is handed this copy as physics owner, not the source object. Spawn time and
// drift direction are not copied, since Initialize sets them.
FloatingExplosive::FloatingExplosive(const FloatingExplosive& other)
    : VisiblePhysicalObject(other), ContactExplosive(other, static_cast<PhysicsOwner*>(this)),
      m_hitpoints(other.m_hitpoints), m_maxHitpoints(other.m_maxHitpoints), m_dangerLevel(other.m_dangerLevel),
      m_exploded(other.m_exploded)
{
}

GameObject* FloatingExplosive::Clone() const
{
    return ENGINE_NEW FloatingExplosive(*this);
}

void FloatingExplosive::Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation)
{
    m_spawnTime = world ? world->GetWorldTime() : 0.0f;
    VisiblePhysicalObject::Initialize(id, world, position, rotation);
    // A draw of half RandomMax gives an angle of Pi / 2 and the direction (0, 1). Cosine and sine
    // make a unit vector, so the drift speed is 1.
    const float driftAngle = static_cast<float>(RandomNext()) / static_cast<float>(RandomMax) * Pi;
    m_driftDirection = Vector3(std::cos(driftAngle), std::sin(driftAngle), 0.0f);
    SetVelocity(m_driftDirection);
    SetRotation(static_cast<float>(RandomNext()) / static_cast<float>(RandomMax) * 2.0f * Pi);
    UpdateSpriteTransform();
    GameplayEvent spawned(GameplayEventType::DangerousObjectSpawned, this);
    spawned.world = world;
    spawned.amount = m_spawnTime;
    GameplayEventChannel::RaiseInGame(spawned);
    ActivateSensor();
}

void FloatingExplosive::Uninitialize()
{
    VisiblePhysicalObject::Uninitialize();
    DetachSensor();
}

void FloatingExplosive::Update(float dt)
{
    VisiblePhysicalObject::Update(dt);
    if (IsWorldPaused())
        return;
    if (m_hitpoints <= 0.0f && !m_exploded)
    {
        // Hit points stay at 0 afterwards, so this flag is what limits the branch to one run.
        m_exploded = true;
        Explode();
        if (GameWorld* world = GetWorld())
            world->DestroyObject(this);
    }
    UpdateSensorTransform();
    if (IsTriggered())
    {
        SetTriggered(false);
        // DestroyObject marks the object at once, so a trigger pending in the same update as the
        // death adds no second blast.
        if (!IsDestroyed())
            Explode();
    }
}

bool FloatingExplosive::CanExplodeOn(GameObject* object) const
{
    return dynamic_cast<BlockGridObject*>(object) != nullptr;
}

void FloatingExplosive::ApplyDamage(const DamageDesc& damage, const HitInfo& hit)
{
    const float amount = CalculateDamage(damage, m_armour, AttackTarget_Other);
    // Knockback comes before the amount test, so a hit that does no damage still pushes.
    if (damage.knockbackMagnitude > 0.0f)
        ApplyKnockback(hit.impactVelocity, damage.knockbackMagnitude);
    if (amount <= 0.0f)
        return;
    // A hit of 60 on 10 hit points gives -50, clamped to 0; the number shown is still 60. Death
    // waits for Update.
    m_hitpoints = Clamp(m_hitpoints - amount, 0.0f, m_maxHitpoints);
    if (GameEffectManager* effects = GameEffectManager::Find())
        effects->ShowValue(hit.hitPosition, amount, damage, GetId(), false, IntVector2(-1, -1));
}

void FloatingExplosive::ApplyDamage(const DamageDesc& damage, GameObject* source)
{
    HitInfo hit;
    hit.hitPosition = GetPosition();
    // Points from the source to this object: from (2, 0) to (5, 0) gives (3, 0), a push away from
    // the source.
    if (source)
        hit.impactVelocity = hit.hitPosition - source->GetPosition();
    hit.attackerId = source ? source->GetId() : InvalidGameObjectId;
    ApplyDamage(damage, hit);
}

void FloatingExplosive::ApplyKnockback(const Vector3& direction, float magnitude)
{
    if (magnitude <= 0.0f)
        return;
    // Normalising a copy leaves the strength of the impulse to the magnitude alone.
    Vector3 unit = direction;
    unit.Normalise();
    if (PhysicsController* controller = GetController())
        controller->ApplyLinearImpulse(unit * magnitude, GetPosition());
}
