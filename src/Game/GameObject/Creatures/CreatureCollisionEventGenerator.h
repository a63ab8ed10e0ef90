#pragma once
// Makes the collision event of two creatures that touch: one event per pair and step,
// which the contact listener feeds the pair's further contacts and processes after the
// step. The game registers one with the physics world's contact listener at start-up.

#include "Box2D/CollisionEvent.h"

class CreatureCollisionEventGenerator : public CollisionEventGenerator
{
public:
    CreatureCollisionEventGenerator() {}
    ~CreatureCollisionEventGenerator() override {}

    // A new event holding the contact's first normal impulse when both fixtures belong to
    // creatures and the memory manager has a current allocator; null otherwise.
    CollisionEvent* GenerateEvent(b2Contact* contact, const b2ContactImpulse* impulse) override;

private:
    CreatureCollisionEventGenerator(const CreatureCollisionEventGenerator&) = delete;
    CreatureCollisionEventGenerator& operator=(const CreatureCollisionEventGenerator&) = delete;
};
