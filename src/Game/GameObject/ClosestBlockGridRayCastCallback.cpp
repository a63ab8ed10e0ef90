#include "Game/GameObject/ClosestBlockGridRayCastCallback.h"

#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/PhysicalObject.h"

#include <box2d/b2_fixture.h>

float ClosestBlockGridRayCastCallback::ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                                                     float hitFraction)
{
    if (!fixture)
        return -1.0f;
    if (ignoredBody && fixture->GetBody() == ignoredBody)
        return -1.0f;
    if (fixture->IsSensor())
        return -1.0f;
    if ((fixture->GetFilterData().categoryBits & collisionMask) != 0)
        return -1.0f;
    if (!dynamic_cast<BlockGridObject*>(PhysicalObject::GetObjectOfFixture(fixture)))
        return -1.0f;
    // The world clips the ray at each answer, so later reports lie nearer; a report beyond
    // the kept hit (which the clipping should prevent) leaves the nearer one in place.
    if (hitFixture && hitFraction > fraction)
        return fraction;
    hitFixture = fixture;
    hitPoint = Vector2(point.x, point.y);
    hitNormal = Vector2(normal.x, normal.y);
    fraction = hitFraction;
    return hitFraction;
}
