/*
 * Filters the fixtures Box2D reports along a ray and remembers the eligible hit with the smallest
 * fraction; a hitFixture still null after the cast means nothing eligible was met.
 */
#include "Game/GameObject/ClosestObjectRayCastCallback.h"

#include "Box2D/PhysicsController.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

float ClosestObjectRayCastCallback::ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                                                  float fraction)
{
    PhysicsController* owner = reinterpret_cast<PhysicsController*>(fixture->GetBody()->GetUserData().pointer);
    if (ignore && owner == ignore)
        return -1.0f;
    if (fixture->IsSensor())
        return -1.0f;
    if ((fixture->GetFilterData().categoryBits & categoryMask) != 0)
        return -1.0f;
    // The comparison is strict, so of two hits at the same fraction the first reported one stays.
    if (fraction < closestFraction)
    {
        hitFixture = fixture;
        hitPoint = Vector2(point.x, point.y);
        hitNormal = Vector2(normal.x, normal.y);
        closestFraction = fraction;
    }
    // Never shorten the ray: every fixture along it is looked at, and the nearest wins.
    return 1.0f;
}
