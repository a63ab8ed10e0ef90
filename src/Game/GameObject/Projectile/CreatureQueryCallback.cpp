/*
 * Looks for a creature in a square by having the physics world report fixtures until one belongs
 * to a Creature.
 */
#include "Game/GameObject/Projectile/CreatureQueryCallback.h"

#include "Box2D/Box2DManager.h"
#include "Core/Math/Vector2.h"
#include "Game/GameObject/Creatures/Creature.h"
#include "Game/GameObject/PhysicalObject.h"

// Box2D goes on while this returns true and ends the query on false, so the result is the first
// creature reported, not necessarily the nearest.
bool CreatureQueryCallback::ReportFixture(b2Fixture* fixture)
{
    Creature* creature = dynamic_cast<Creature*>(PhysicalObject::GetObjectOfFixture(fixture));
    if (!creature)
        return true;
    m_creature = creature;
    return false;
}

Creature* CreatureQueryCallback::QueryBox(const Vector3& centre, float halfSize)
{
    Box2DManager* physics = Box2DManager::Find();
    if (!physics)
        return nullptr;
    CreatureQueryCallback query;
    physics->QueryAABB(Vector2(centre.x - halfSize, centre.y - halfSize), Vector2(centre.x + halfSize, centre.y + halfSize),
                       &query);
    return query.GetCreature();
}
