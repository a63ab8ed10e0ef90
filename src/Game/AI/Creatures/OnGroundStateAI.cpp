/*
 * Instantiates the shared state skeleton for on-ground creatures and answers its virtual death
 * check through the static HasDied, which needs no AI instance.
 */
#include "Game/AI/Creatures/OnGroundStateAI.h"

#include "Game/GameObject/Creatures/OnGroundCreature.h"

template class CreatureStateAI<OnGroundCreatureAI, OnGroundCreature>;

bool OnGroundStateAI::HasDied(const OnGroundCreature& creature)
{
    return creature.IsDying() || creature.IsDead() || creature.GetState() == OnGroundCreatureState_Dead;
}

bool OnGroundStateAI::OwnerHasDied(const OnGroundCreature& creature) const
{
    return HasDied(creature);
}
