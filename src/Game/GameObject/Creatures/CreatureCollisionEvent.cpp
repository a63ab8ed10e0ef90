#include "Game/GameObject/Creatures/CreatureCollisionEvent.h"

#include "Game/GameObject/Creatures/Creature.h"
#include "Game/World/GameWorld.h"

#include <box2d/b2_world_callbacks.h>

CreatureCollisionEvent::CreatureCollisionEvent(Creature* creatureA, Creature* creatureB, float impulse)
    : m_creatureA(creatureA),
      m_creatureB(creatureB),
      m_worldA(creatureA ? creatureA->GetWorld() : nullptr),
      m_worldB(creatureB ? creatureB->GetWorld() : nullptr),
      m_idA(creatureA ? creatureA->GetId() : InvalidGameObjectId),
      m_idB(creatureB ? creatureB->GetId() : InvalidGameObjectId),
      m_totalImpulse(impulse)
{
}

void CreatureCollisionEvent::AddContact(b2Contact*, const b2ContactImpulse* impulse, bool)
{
    if (impulse && impulse->count > 0)
        m_totalImpulse += impulse->normalImpulses[0];
}

bool CreatureCollisionEvent::IsStillThere(GameWorld* world, Creature* creature, GameObjectId id)
{
    // A creature deleted while the step's reports were delivered is no longer in its world's
    // map; the world outlives the steps of its objects.
    return creature && (!world || world->IsObjectAlive(id, creature));
}

void CreatureCollisionEvent::Process()
{
    if (m_totalImpulse == 0.0f)
        return;
    if (!IsStillThere(m_worldA, m_creatureA, m_idA) || !IsStillThere(m_worldB, m_creatureB, m_idB))
        return;
    m_creatureA->OnCreatureCollision(m_creatureB, m_totalImpulse);
    // A's reaction may have ended either life in the world.
    if (IsStillThere(m_worldA, m_creatureA, m_idA) && IsStillThere(m_worldB, m_creatureB, m_idB))
        m_creatureB->OnCreatureCollision(m_creatureA, m_totalImpulse);
}
