#include "Game/GameObject/Pickups/PickupContactModifier.h"

#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Pickups/PickupObject.h"
#include "Game/GameObject/PhysicalObject.h"
#include "Game/World/GameWorld.h"

#include <box2d/b2_contact.h>

namespace
{
bool RidesGrid(const PickupObject& pickup, const GameObject* other)
{
    const BlockGridObject* grid = pickup.GetAnchoredGrid();
    return grid && static_cast<const GameObject*>(grid) == other;
}
} // namespace

bool PickupContactModifier::ModifyContact(b2Contact* contact)
{
    if (!contact)
        return true;
    GameObject* objectA = PhysicalObject::GetObjectOfFixture(contact->GetFixtureA());
    GameObject* objectB = PhysicalObject::GetObjectOfFixture(contact->GetFixtureB());
    PickupObject* a = dynamic_cast<PickupObject*>(objectA);
    PickupObject* b = dynamic_cast<PickupObject*>(objectB);
    // A pickup anchored to a grid rides it by position, as a kinematic body: solved against
    // that grid it would hold a moving ship still as an immovable weight on its deck.
    if (a && !b)
        return !RidesGrid(*a, objectB);
    if (b && !a)
        return !RidesGrid(*b, objectA);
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
