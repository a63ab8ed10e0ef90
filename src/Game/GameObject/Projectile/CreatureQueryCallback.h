#pragma once
// A box query of the physics world that keeps the first fixture whose owner is a creature
// and stops there.
//
//   CreatureQueryCallback query;
//   physics->QueryAABB(lower, upper, &query);
//   Creature* creature = query.GetCreature();
//
// QueryBox runs it around a point with the physics manager of the game.

#include "Core/Math/Vector3.h"

#include <box2d/b2_world_callbacks.h>

class Creature;

class CreatureQueryCallback : public b2QueryCallback
{
public:
    CreatureQueryCallback() {}
    ~CreatureQueryCallback() override {}

    bool ReportFixture(b2Fixture* fixture) override;

    Creature* GetCreature() const { return m_creature; }

    // The first creature met in the box centre ± (halfSize, halfSize); null without one or
    // without a physics world.
    static Creature* QueryBox(const Vector3& centre, float halfSize);

private:
    Creature* m_creature = nullptr;
};
