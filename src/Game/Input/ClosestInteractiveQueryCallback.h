#pragma once
// The box query of the player's closest-object search: every object whose body the box
// touches is a candidate, and on a block grid every placeable with a cell under the box.
// Each candidate goes to the controller's test, which keeps the nearest one in reach. The
// query always runs to the end.
//
//   ClosestInteractiveQueryCallback query(controller, box);
//   physics->QueryAABB(lower, upper, &query);

#include "Core/Math/AABB.h"

#include <box2d/b2_world_callbacks.h>

class BlockGridObject;
class UserCharacterController;

class ClosestInteractiveQueryCallback : public b2QueryCallback
{
public:
    ClosestInteractiveQueryCallback(UserCharacterController& controller, const AABB& box)
        : m_controller(controller), m_box(box)
    {
    }
    ~ClosestInteractiveQueryCallback() override {}

    bool ReportFixture(b2Fixture* fixture) override;

    // The placeables of one grid under the box.
    void SearchGrid(const BlockGridObject& grid);

private:
    ClosestInteractiveQueryCallback& operator=(const ClosestInteractiveQueryCallback&) = delete;

    UserCharacterController& m_controller;
    AABB m_box;
};
