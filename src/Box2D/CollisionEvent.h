#pragma once
// The hooks the game registers with the contact listener: modifiers that may veto a contact
// before it is solved, and generators of collision events that gather a whole frame of solved
// contacts of one pair of bodies and act on them after the step.

class b2Contact;
struct b2ContactImpulse;

class CollisionEvent
{
public:
    virtual ~CollisionEvent() {}
    // Another solved contact of the pair; swapped when the contact's fixtures come in the
    // opposite order to the pair the event was made for.
    virtual void AddContact(b2Contact* contact, const b2ContactImpulse* impulse, bool swapped) = 0;
    // Acts on everything gathered; runs once, after the frame's last step.
    virtual void Process() = 0;
};

class CollisionEventGenerator
{
public:
    virtual ~CollisionEventGenerator() {}
    // A new event for the contact's pair (having recorded this contact), or null when the
    // generator is not interested.
    virtual CollisionEvent* GenerateEvent(b2Contact* contact, const b2ContactImpulse* impulse) = 0;
};

class ContactModifier
{
public:
    virtual ~ContactModifier() {}
    // False: the contact must not be solved this step.
    virtual bool ModifyContact(b2Contact* contact) = 0;
};
