#include "Game/GameObject/Pickups/PickupContactModifier.h"

#include "Game/GameObject/Pickups/PickupObject.h"
#include "Game/GameObject/PhysicalObject.h"
#include "Game/World/GameWorld.h"

#include <box2d/b2_contact.h>

bool PickupContactModifier::ModifyContact(b2Contact* contact)
{
    if (!contact)
        return true;
    PickupObject* a = dynamic_cast<PickupObject*>(PhysicalObject::GetObjectOfFixture(contact->GetFixtureA()));
    PickupObject* b = dynamic_cast<PickupObject*>(PhysicalObject::GetObjectOfFixture(contact->GetFixtureB()));
    if (!a || !b)
        return true;
    // A pickup merged away earlier this frame is still in the physics world until the
    // world deletes it: it takes no part in further merges.
    if (a->GetState() == PickupStateCollected || b->GetState() == PickupStateCollected || a->IsDestroyed() ||
        b->IsDestroyed())
        return false;
    if (a->MergeInto(b))
    {
        a->SetState(PickupStateCollected);
        if (GameWorld* world = a->GetWorld())
            world->DestroyObject(a);
    }
    return false;
}
