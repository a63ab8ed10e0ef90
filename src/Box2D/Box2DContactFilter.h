#pragma once
// The physics world's pair filter. Block grids (raster shapes) have contacts against
// polygons and against other grids only: a circle beside a grid is never paired with it,
// so it passes through the grid's cells. Every other pair goes through the library's own
// grouping and category test.

#include <box2d/b2_world_callbacks.h>

class Box2DContactFilter : public b2ContactFilter
{
public:
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
};
