#pragma once
// One side of a contact between two physics bodies, queued during the world step and handed
// to the object's contact listener after the frame's last step. Every callback of the world
// makes two reports: one for each side, the second the mirror of the first.

#include "Box2D/Box2DObjectDestructionListener.h"
#include "Box2D/ObjectContactListener.h"

#include <box2d/b2_math.h>

#include <cstdint>

class b2Fixture;
class PhysicsController;

enum ContactReportKind : int32_t
{
    ContactBegin = 1,
    ContactPreSolve = 2,
    ContactPostSolve = 3,
    ContactEnd = 4,
};

struct ContactReport
{
    int32_t kind = 0;
    PhysicsController* thisController = nullptr;
    // Null when the fixture was destroyed (with its body) before the report was delivered.
    b2Fixture* thisFixture = nullptr;
    int32_t thisCellX = 0;
    int32_t thisCellY = 0;
    // Null when the other controller was deleted before the report was delivered.
    PhysicsController* otherController = nullptr;
    b2Fixture* otherFixture = nullptr;
    int32_t otherCellX = 0;
    int32_t otherCellY = 0;
    // World contact normal from this side towards the other side; zero when the contact
    // has no manifold points (sensors, contacts ending after their fixtures separated).
    b2Vec2 normal = b2Vec2(0.0f, 0.0f);
    b2Vec2 points[2] = {b2Vec2(0.0f, 0.0f), b2Vec2(0.0f, 0.0f)};
    // Normal impulses of points 0 and 1 (post-solve reports only).
    float impulses[2] = {0.0f, 0.0f};
    int32_t pointCount = 0;
};
