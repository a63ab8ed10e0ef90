/*
 * Chooses the collision event for a Box2D contact from the game objects behind its two fixtures.
 * Two grids get a grid event; a single grid, on either side, goes through MakeObjectEvent, which
 * asks the other object first. An event that is made already holds the contact that caused it.
 */
#include "Game/GameObject/Island/BlockGridCollisionEventGenerator.h"

#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Island/BlockGridCollisionEvent.h"
#include "Game/GameObject/Island/BlockGridNonBlockGridCollisionEvent.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/PhysicalObject.h"

#include <box2d/b2_contact.h>

namespace
{
// An event of the grid against the other object, when that object takes grid collisions.
CollisionEvent* MakeObjectEvent(BlockGridObject* grid, GameObject* other)
{
    // A null object gives a null cast, so a fixture without a game object ends here with no event.
    PhysicalObject* physical = dynamic_cast<PhysicalObject*>(other);
    if (!physical || !physical->WantsBlockGridCollisionEvents())
        return nullptr;
    return ENGINE_NEW BlockGridNonBlockGridCollisionEvent(grid, physical);
}
} // namespace

CollisionEvent* BlockGridCollisionEventGenerator::GenerateEvent(b2Contact* contact, const b2ContactImpulse* impulse)
{
    GameObject* objectA = PhysicalObject::GetObjectOfFixture(contact->GetFixtureA());
    GameObject* objectB = PhysicalObject::GetObjectOfFixture(contact->GetFixtureB());
    BlockGridObject* gridA = dynamic_cast<BlockGridObject*>(objectA);
    BlockGridObject* gridB = dynamic_cast<BlockGridObject*>(objectB);

    CollisionEvent* event = nullptr;
    if (gridA && gridB)
        event = ENGINE_NEW BlockGridCollisionEvent(gridA, gridB);
    else if (gridA)
        event = MakeObjectEvent(gridA, objectB);
    else if (gridB)
        event = MakeObjectEvent(gridB, objectA);
    // With two grids, gridA was taken from fixture A, so the contact's cells are already in the
    // event's order and need no swap.
    if (event)
        event->AddContact(contact, impulse, false);
    return event;
}
