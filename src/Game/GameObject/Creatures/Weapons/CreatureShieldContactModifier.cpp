#include "Game/GameObject/Creatures/Weapons/CreatureShieldContactModifier.h"

#include "Game/GameObject/Creatures/Creature.h"
#include "Game/GameObject/Creatures/Weapons/CreatureShield.h"
#include "Game/GameObject/PhysicalObject.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

namespace
{
// The shield of a fixture's body; null for anything else. Shields are kinematic, so the
// type test spares the lookup for nearly every contact.
CreatureShield* ShieldOf(b2Fixture* fixture)
{
    if (!fixture || fixture->GetBody()->GetType() != b2_kinematicBody)
        return nullptr;
    return dynamic_cast<CreatureShield*>(PhysicalObject::GetObjectOfFixture(fixture));
}

bool Allowed(CreatureShield* shield, b2Fixture* other)
{
    if (!shield->IsRaised())
        return false;
    Creature* owner = shield->GetOwner();
    return !owner || PhysicalObject::GetObjectOfFixture(other) != owner;
}
} // namespace

bool CreatureShieldContactModifier::ModifyContact(b2Contact* contact)
{
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    if (CreatureShield* shield = ShieldOf(a))
        if (!Allowed(shield, b))
            return false;
    if (CreatureShield* shield = ShieldOf(b))
        if (!Allowed(shield, a))
            return false;
    return true;
}
