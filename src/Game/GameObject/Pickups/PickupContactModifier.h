#pragma once
// Keeps pickups from colliding with each other: a contact between two pickups is never
// solved, and when the first can merge into the second (same item name, or both money),
// the first leaves the world and the second holds both. A pickup anchored to a grid rides
// it by position and is not solved against that grid either.

#include "Box2D/CollisionEvent.h"

class PickupContactModifier : public ContactModifier
{
public:
    PickupContactModifier() {}
    ~PickupContactModifier() override {}

    // True for every contact not between two pickups, nor between an anchored pickup and
    // its grid.
    bool ModifyContact(b2Contact* contact) override;
};
