#include "Game/GameObject/Creatures/CreatureCollisionEvent.h"

#include "Game/GameObject/Creatures/Creature.h"
#include "Game/World/GameWorld.h"

#include <box2d/b2_world_callbacks.h>

CreatureCollisionEvent::CreatureCollisionEvent(Creature* creatureA, Creature* creatureB, float impulse)
    : m_creatureA(creatureA),
      m_creatureB(creatureB),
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

bool CreatureCollisionEvent::IsStillThere(Creature* creature, GameObjectId id)
{
    if (!creature)
        return false;
    // The world is read from the pointer only while the creature's record is checked: the
    // world outlives the physics step of its own objects.
    GameWorld* world = creature->GetWorld();
    return !world || world->IsObjectAlive(id, creature);
}

void CreatureCollisionEvent::Process()
{
    if (m_totalImpulse == 0.0f)
        return;
    if (!IsStillThere(m_creatureA, m_idA) || !IsStillThere(m_creatureB, m_idB))
        return;
    m_creatureA->OnCreatureCollision(m_creatureB, m_totalImpulse);
    // A's reaction may have ended B's life in the world.
    if (IsStillThere(m_creatureB, m_idB) && IsStillThere(m_creatureA, m_idA))
        m_creatureB->OnCreatureCollision(m_creatureA, m_totalImpulse);
}
