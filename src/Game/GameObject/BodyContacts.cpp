/*
 * Walks the contact list Box2D keeps for the object's body and stops at the first contact that is
 * touching, enabled, leads to the given object and passes the caller's filter.
 */
#include "Game/GameObject/BodyContacts.h"

#include "Box2D/Box2DController.h"
#include "Game/GameObject/PhysicalObject.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

bool BodyContacts::StillTouches(const PhysicalObject& object, const GameObject* other, const Filter& accept)
{
    Box2DController* box = dynamic_cast<Box2DController*>(object.PhysicalObject::GetController());
    b2Body* body = box ? box->GetBody() : nullptr;
    for (b2ContactEdge* edge = body ? body->GetContactList() : nullptr; edge; edge = edge->next)
    {
        b2Contact* contact = edge->contact;
        if (!contact->IsTouching() || !contact->IsEnabled())
            continue;
        // Box2D may put either body's fixture in slot A, so the sides are sorted out before the
        // filter sees them.
        const bool mineIsA = contact->GetFixtureA()->GetBody() == body;
        b2Fixture* mine = mineIsA ? contact->GetFixtureA() : contact->GetFixtureB();
        b2Fixture* theirs = mineIsA ? contact->GetFixtureB() : contact->GetFixtureA();
        if (PhysicalObject::GetObjectOfFixture(theirs) == other && accept(contact, mine, theirs))
            return true;
    }
    return false;
}
