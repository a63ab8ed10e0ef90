#pragma once
// Finds the nearest block grid (an island area or an airship) along a ray. Other objects,
// sensors, the ignored body and the masked categories are looked through.
//
//   ClosestBlockGridRayCastCallback callback(ownBody, maskBits);
//   Box2DManager::GetInstance()->RayCast(from, to, &callback, rasterMask, false);
//   if (callback.hitFixture) ... callback.hitPoint, callback.hitNormal, callback.fraction

#include "Core/Math/Vector2.h"

#include <box2d/b2_world_callbacks.h>

#include <cstdint>

class b2Body;

class ClosestBlockGridRayCastCallback : public b2RayCastCallback
{
public:
    // ignored: a body whose fixtures are skipped (or null); mask: the categories to skip
    // (0 skips none).
    explicit ClosestBlockGridRayCastCallback(b2Body* ignored = nullptr, uint16_t mask = 0)
        : ignoredBody(ignored), collisionMask(mask)
    {
    }
    ~ClosestBlockGridRayCastCallback() override {}

    // -1 (go on) for what is looked through; otherwise the hit is kept when it is the
    // nearest so far, and the ray is clipped at it.
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float hitFraction) override;

    b2Body* ignoredBody;
    uint16_t collisionMask;
    b2Fixture* hitFixture = nullptr;
    Vector2 hitPoint;
    Vector2 hitNormal;
    float fraction = 1.0f;
};
