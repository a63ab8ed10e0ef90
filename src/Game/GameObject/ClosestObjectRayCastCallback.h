#pragma once
// Collects the nearest fixture along a ray. Every fixture is reported (the ray is never
// shortened), so the nearest one wins whatever order the world reports them in. The
// caster's own bodies, sensors and the fixtures of the masked categories are skipped.

#include "Core/Math/Vector2.h"

#include <box2d/b2_world_callbacks.h>

#include <cstdint>

class PhysicsController;

class ClosestObjectRayCastCallback : public b2RayCastCallback
{
public:
    // ignore: the caster's controller (or null); categoryMask: the categories to skip
    // (0 skips none).
    explicit ClosestObjectRayCastCallback(PhysicsController* ignoreController = nullptr, uint16_t mask = 0)
        : ignore(ignoreController), categoryMask(mask)
    {
    }
    ~ClosestObjectRayCastCallback() override {}

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override;

    PhysicsController* ignore;
    b2Fixture* hitFixture = nullptr;
    Vector2 hitPoint;
    Vector2 hitNormal;
    float closestFraction = 3.402823466e+38f;
    uint16_t categoryMask;
};
