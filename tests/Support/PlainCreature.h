#pragma once
// The least creature that can be made: it answers the two questions every creature class
// must answer (standing on something, attacking) from flags the test sets. Complete it with
// TestObjectOf<PlainCreature> for an object the world can make and update.

#include "Game/GameObject/Creatures/Creature.h"

class PlainCreature : public Creature
{
public:
    using Creature::Creature;

    bool IsGrounded() const override { return m_grounded; }
    bool IsAggressive() const override { return m_aggressive; }

    void SetGrounded(bool grounded) { m_grounded = grounded; }
    void SetAggressive(bool aggressive) { m_aggressive = aggressive; }

private:
    bool m_grounded = false;
    bool m_aggressive = false;
};
