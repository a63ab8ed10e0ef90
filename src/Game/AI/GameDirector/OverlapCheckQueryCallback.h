#pragma once
// A box query of the physics world that tells whether anything would be in the way of an
// object placed in the box. Fixtures without a game object are passed over; a block grid
// counts only where it has a solid, intact cell the box reaches into (a cell the box only
// touches along an edge does not count); any other object counts.
// The query stops at the first thing that counts.
//
//   OverlapCheckQueryCallback query(box);
//   physics->QueryAABB(Vector2(box.min.x, box.min.y), Vector2(box.max.x, box.max.y), &query);
//   if (!query.IsOverlapping()) ...

#include "Core/Math/AABB.h"

#include <box2d/b2_world_callbacks.h>

class OverlapCheckQueryCallback : public b2QueryCallback
{
public:
    explicit OverlapCheckQueryCallback(const AABB& box);
    ~OverlapCheckQueryCallback() override {}

    bool ReportFixture(b2Fixture* fixture) override;

    bool IsOverlapping() const { return m_overlapping; }

private:
    // The box as the grids' cell test takes it: every cell the box reaches into.
    AABB m_cellBox;
    bool m_overlapping = false;
};
