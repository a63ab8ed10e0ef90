#pragma once
// Questions put to a physical object's body about the contacts it has now. A grid ends its
// contacts with a body cell by cell, so an ended contact report says nothing of the grid
// until the body's other contacts are asked.

#include <functional>

class b2Contact;
class b2Fixture;
class GameObject;
class PhysicalObject;

class BodyContacts
{
public:
    // Chooses the contacts that count: the contact, the object's own fixture in it and the
    // other side's.
    using Filter = std::function<bool(b2Contact* contact, b2Fixture* mine, b2Fixture* theirs)>;

    // Whether a touching, enabled contact of the object's body still meets other through a
    // pair of fixtures the filter accepts. False for an object without a body.
    static bool StillTouches(const PhysicalObject& object, const GameObject* other, const Filter& accept);
};
