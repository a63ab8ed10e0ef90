#pragma once
// The state skeleton of an on-ground creature's AI (CreatureStateAI over the on-ground
// creature): a creature counts as dead once it is dying, dead, or in its dead movement state.

#include "Game/AI/Creatures/CreatureStateAI.h"
#include "Game/AI/Creatures/OnGroundCreatureAI.h"

class OnGroundCreature;

// Made once, in OnGroundStateAI.cpp.
extern template class CreatureStateAI<OnGroundCreatureAI, OnGroundCreature>;

class OnGroundStateAI : public CreatureStateAI<OnGroundCreatureAI, OnGroundCreature>
{
public:
    // Whether the creature is dying or dead, which ends every behaviour.
    static bool HasDied(const OnGroundCreature& creature);

protected:
    using CreatureStateAI::CreatureStateAI;
    OnGroundStateAI(const OnGroundStateAI& other) : CreatureStateAI(other) {}

    bool OwnerHasDied(const OnGroundCreature& creature) const override;

private:
    OnGroundStateAI& operator=(const OnGroundStateAI&) = delete;
};
