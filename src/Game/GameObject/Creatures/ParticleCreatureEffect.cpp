/*
 * Builds a creature effect around one optional particle controller and passes each restart, draw
 * and step on to it. The effect owns the controller: the table constructor creates it, a copy
 * clones its own and the destructor deletes it. No controller is a valid state that every method
 * checks for.
 */
#include "Game/GameObject/Creatures/ParticleCreatureEffect.h"

#include "Core/Memory/MemoryManager.h"
#include "Game/GameEffects/ParticleController.h"
#include "Game/GameObject/Creatures/Creature.h"
#include "Lua/ScriptTableAccessor.h"

ParticleCreatureEffect::ParticleCreatureEffect(CreatureEffectType type, ScriptTableAccessor& table)
    : CreatureEffect(type)
{
    m_stackable = table.GetBool("stackable", false, false);
    ScriptTableAccessor particles;
    // A missing table leaves the pointer null, and IsFinished then reports the end at once.
    if (table.GetTable("particleController", particles))
        m_particleController = ENGINE_NEW ParticleController(particles);
}

ParticleCreatureEffect::ParticleCreatureEffect(const ParticleCreatureEffect& other)
    : CreatureEffect(other), m_stackable(other.m_stackable)
{
    // Both effects delete their controller, so sharing the pointer would free it twice.
    if (other.m_particleController)
        m_particleController = other.m_particleController->Clone();
}

ParticleCreatureEffect::~ParticleCreatureEffect()
{
    delete m_particleController;
}

CreatureEffect* ParticleCreatureEffect::Clone() const
{
    return ENGINE_NEW ParticleCreatureEffect(*this);
}

void ParticleCreatureEffect::Refresh()
{
    if (m_particleController)
        m_particleController->Restart();
}

void ParticleCreatureEffect::Render(const Frustum& frustum, RenderQueue* queue)
{
    if (m_particleController)
        m_particleController->Render(frustum, queue);
}

void ParticleCreatureEffect::Update(float dt)
{
    if (!m_particleController)
        return;
    // Without an owner the particles keep their last transform but still run, so they can reach
    // their end.
    if (Creature* owner = GetOwner())
        m_particleController->SetTransform(owner->GetTransform());
    m_particleController->Update(dt);
}

bool ParticleCreatureEffect::IsFinished() const
{
    return !m_particleController || m_particleController->IsFinished();
}
