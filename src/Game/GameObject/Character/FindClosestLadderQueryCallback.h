#pragma once
// A box query of the physics world that finds the ladder nearest to a point: for every
// block grid whose body the box touches, the grid cells under the box are looked at, and
// of the cells that belong to a ladder placeable the one whose centre (with the grid's
// collision offset) lies nearest to the reference point wins. The query always runs to
// the end.
//
//   FindClosestLadderQueryCallback query(box, reference);
//   physics->QueryAABB(lower, upper, &query);
//   PlaceableObject* ladder = query.GetBestLadder();

#include "Core/Math/AABB.h"
#include "Core/Math/Vector3.h"

#include <box2d/b2_world_callbacks.h>

class BlockGridObject;
class PlaceableObject;

class FindClosestLadderQueryCallback : public b2QueryCallback
{
public:
    FindClosestLadderQueryCallback(const AABB& box, const Vector3& reference) : m_box(box), m_reference(reference) {}
    ~FindClosestLadderQueryCallback() override {}

    bool ReportFixture(b2Fixture* fixture) override;

    // Looks at the cells of one grid under the box.
    void SearchGrid(const BlockGridObject& grid);

    PlaceableObject* GetBestLadder() const { return m_bestLadder; }
    float GetBestDistance() const { return m_bestDistance; }

private:
    AABB m_box;
    Vector3 m_reference;
    PlaceableObject* m_bestLadder = nullptr;
    float m_bestDistance = 3.402823466e+38f;
};
