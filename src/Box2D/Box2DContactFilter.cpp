/*
 * Turns down a raster paired with a circle, whichever of the two fixtures comes first, and leaves
 * other pairs to the base class.
 */
#include "Box2D/Box2DContactFilter.h"

#include <box2d/b2_fixture.h>
#include <box2d/b2_shape.h>

bool Box2DContactFilter::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB)
{
    const b2Shape::Type typeA = fixtureA->GetType();
    const b2Shape::Type typeB = fixtureB->GetType();
    if ((typeA == b2Shape::e_raster && typeB == b2Shape::e_circle) ||
        (typeA == b2Shape::e_circle && typeB == b2Shape::e_raster))
        return false;
    return b2ContactFilter::ShouldCollide(fixtureA, fixtureB);
}
