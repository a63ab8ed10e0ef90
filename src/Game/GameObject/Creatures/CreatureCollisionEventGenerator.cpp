/*
 * Turns a physics contact between two creatures into the event that gathers their impulses, by
 * casting the owners of both fixtures.
 */
#include "Game/GameObject/Creatures/CreatureCollisionEventGenerator.h"

#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Creatures/Creature.h"
#include "Game/GameObject/Creatures/CreatureCollisionEvent.h"

#include <box2d/b2_contact.h>
#include <box2d/b2_world_callbacks.h>

CollisionEvent* CreatureCollisionEventGenerator::GenerateEvent(b2Contact* contact, const b2ContactImpulse* impulse)
{
    if (!contact)
        return nullptr;
    Creature* a = dynamic_cast<Creature*>(PhysicalObject::GetObjectOfFixture(contact->GetFixtureA()));
    if (!a)
        return nullptr;
    Creature* b = dynamic_cast<Creature*>(PhysicalObject::GetObjectOfFixture(contact->GetFixtureB()));
    if (!b || !GetMemoryManager().GetCurrentAllocator())
        return nullptr;
    // Without impulse data the total starts at 0; the event is still made, and its Process tells
    // nobody unless later contacts add to it.
    const float first = impulse && impulse->count > 0 ? impulse->normalImpulses[0] : 0.0f;
    return ENGINE_NEW CreatureCollisionEvent(a, b, first);
}
