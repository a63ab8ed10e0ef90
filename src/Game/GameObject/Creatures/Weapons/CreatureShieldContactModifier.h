#pragma once
// Keeps a creature's shield from pushing: before a contact of a shield's body is solved it
// is switched off when the other side is the shield's owner, and with everyone while the
// shield is lowered. A lowered shield is in a category projectiles look through, but by
// category alone it would still shove whoever walks into it.

#include "Box2D/CollisionEvent.h"

class b2Contact;

class CreatureShieldContactModifier : public ContactModifier
{
public:
    bool ModifyContact(b2Contact* contact) override;
};
