#pragma once
// Makes the collision events of block grids: grid against grid, and grid against a
// physical object that asks for grid collisions. The game registers one with the physics
// world's contact listener at start-up.

#include "Box2D/CollisionEvent.h"

class BlockGridCollisionEventGenerator : public CollisionEventGenerator
{
public:
    BlockGridCollisionEventGenerator() {}
    ~BlockGridCollisionEventGenerator() override {}

    // A new event holding the contact, or null when neither body belongs to a grid or the
    // other object does not take grid collisions.
    CollisionEvent* GenerateEvent(b2Contact* contact, const b2ContactImpulse* impulse) override;
};
