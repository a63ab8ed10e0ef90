#pragma once
// What a physics controller belongs to: the object whose bodies it moves. The physics
// layer only carries it, so that a contact report leads from the other body's controller
// back to that object; the game's objects derive from it and turn it back into
// themselves.

class PhysicsOwner
{
protected:
    PhysicsOwner() = default;
    PhysicsOwner(const PhysicsOwner&) = default;
    PhysicsOwner& operator=(const PhysicsOwner&) = default;
    ~PhysicsOwner() = default;
};
