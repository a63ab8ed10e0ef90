/*
 * Takes over projectiles that hit a creature's shield and hands them to its owner, and switches
 * the shield's body and particles between raised and lowered. Both constructors end lowered,
 * Initialize places the body and the effect, and SetRaised then changes the collision category
 * that decides what the body meets. OnProjectileHit does the takeover and asks GetLiveOwner
 * whether the creature can still receive the shot. The particles and both modifiers belong to the
 * shield; the owner is only borrowed.
 */
#include "Game/GameObject/Creatures/Weapons/CreatureShield.h"

#include "Box2D/PhysicsController.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameEffects/PositionalGameEffect.h"
#include "Game/GameObject/Creatures/Creature.h"
#include "Game/GameObject/Projectile/Projectile.h"
#include "Game/GameObject/Projectile/ProjectileBehaviourModifier.h"
#include "Game/GameObject/Projectile/ProjectileCollisionModifier.h"
#include "Game/GameObject/Projectile/ProjectileModifierRegistry.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptTableAccessor.h"

CreatureShield::CreatureShield(ScriptTableAccessor& table) : PhysicalObject(table)
{
    ScriptTableAccessor particles;
    if (table.GetTable("particles", particles))
        m_particles = ENGINE_NEW PositionalGameEffect(particles);
    ScriptTableAccessor behaviour;
    if (table.GetTable("behaviourModifier", behaviour))
        m_behaviourModifier = ProjectileModifierRegistry::CreateBehaviourModifier(behaviour);
    ScriptTableAccessor collision;
    if (table.GetTable("collisionModifier", collision))
        m_collisionModifier = ProjectileModifierRegistry::CreateCollisionModifier(collision);
    FinishConstruction();
}

// The initialized flag, raised flag and owner are not copied, so the clone of a shield in use
// still needs its own Initialize and SetOwner.
CreatureShield::CreatureShield(const CreatureShield& other)
    : PhysicalObject(other), m_capturedRange(other.m_capturedRange)
{
    if (other.m_particles)
        m_particles = dynamic_cast<PositionalGameEffect*>(other.m_particles->Clone());
    if (other.m_behaviourModifier)
        m_behaviourModifier = other.m_behaviourModifier->Clone();
    if (other.m_collisionModifier)
        m_collisionModifier = other.m_collisionModifier->Clone();
    FinishConstruction();
}

CreatureShield::~CreatureShield()
{
    delete m_particles;
    delete m_behaviourModifier;
    delete m_collisionModifier;
}

void CreatureShield::FinishConstruction()
{
    if (PhysicsController* controller = GetController())
    {
        controller->SetAllowRotation(false);
        controller->SetCollisionCategory(LoweredCollisionCategory);
    }
    if (m_particles)
    {
        // The shield keeps its particles for good; they never leave on their own.
        m_particles->SetDestroyWhenFinished(false);
        m_particles->StopControllers();
    }
    // Set directly because SetRaised(false) returns early on a shield that is already lowered,
    // leaving category and particles untouched.
    m_raised = false;
}

GameObject* CreatureShield::Clone() const
{
    return ENGINE_NEW CreatureShield(*this);
}

void CreatureShield::Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation)
{
    PhysicalObject::Initialize(id, world, position, rotation);
    m_initialized = true;
    if (!m_particles)
        return;
    m_particles->Initialize(InvalidGameObjectId, world, position, rotation);
    m_particles->Activate();
    // SetRaised may have been called before the body was placed, so the effect is stopped again
    // only if the shield is still lowered.
    if (!m_raised)
        m_particles->StopControllers();
}

void CreatureShield::AddToRenderQueue(const Frustum& frustum, RenderQueue* queue)
{
    PhysicalObject::AddToRenderQueue(frustum, queue);
    if (m_particles)
        m_particles->AddToRenderQueue(frustum, queue);
}

void CreatureShield::Update(float dt)
{
    if (!m_particles)
        return;
    m_particles->SetPosition(GetPosition());
    m_particles->Update(dt);
}

void CreatureShield::SetRaised(bool raised)
{
    // The weapon calls this on each update; without the test a held shield would restart its
    // particles every frame.
    if (raised == m_raised)
        return;
    if (raised)
    {
        if (m_particles)
        {
            m_particles->Restart();
            m_particles->Activate();
        }
    }
    else if (m_particles)
    {
        m_particles->StopControllers();
    }
    if (PhysicsController* controller = GetController())
        controller->SetCollisionCategory(raised ? RaisedCollisionCategory : LoweredCollisionCategory);
    m_raised = raised;
}

void CreatureShield::SetOwner(Creature* owner)
{
    m_owner = owner;
    // Stored now so that GetLiveOwner need not read the id through m_owner, which can point to a
    // creature that has since died.
    m_ownerId = owner ? owner->GetId() : InvalidGameObjectId;
}

Creature* CreatureShield::GetLiveOwner() const
{
    GameWorld* world = GetWorld();
    if (!m_owner || !world || !world->IsObjectAlive(m_ownerId, m_owner))
        return nullptr;
    return m_owner;
}

void CreatureShield::OnProjectileHit(GameObject* object, const Vector3& a, const Vector3& b, const Vector3& c,
                                     bool* continueDefault, bool* result)
{
    (void)a;
    (void)b;
    (void)c;
    if (continueDefault)
        *continueDefault = false;
    if (result)
        *result = false;
    Projectile* projectile = dynamic_cast<Projectile*>(object);
    // Age is life time minus time left: with 5 s of life and 4.95 s left a shot is 0.05 s old,
    // under the 0.1 s minimum, and flies on unchanged.
    if (!projectile || projectile->GetLifeTime() - projectile->GetTimeLeft() < MinCaptureAge)
        return;
    Creature* owner = GetLiveOwner();
    PhysicalObject* side = owner ? static_cast<PhysicalObject*>(owner) : this;
    // The id written below marks a shot as taken, so repeated hits stop here; shots the owner
    // fired carry the same id and are left alone too.
    if (projectile->GetOwnerId() == side->GetId())
        return; // captured already
    projectile->SetOwnerBody(side->GetController());
    projectile->SetOwnerId(side->GetId());
    projectile->SetMaxRange(m_capturedRange);
    // Shots get clones because the shield keeps its own modifiers for later captures and deletes
    // them in its destructor.
    if (m_behaviourModifier)
        projectile->SetBehaviourModifier(m_behaviourModifier->Clone());
    if (m_collisionModifier)
        projectile->SetCollisionModifier(m_collisionModifier->Clone());
}
