#pragma once
// Collects the nearest block-grid fixture along a ray: like ClosestObjectRayCastCallback
// (the caster's body, sensors and masked categories skipped, every fixture looked at), but
// fixtures of anything that is not a block grid are passed over, and the grid hit is kept.

#include "Game/GameObject/ClosestObjectRayCastCallback.h"

class BlockGridObject;

class ClosestBlockGridRayCastCallback : public ClosestObjectRayCastCallback
{
public:
    explicit ClosestBlockGridRayCastCallback(PhysicsController* ignoreController = nullptr, uint16_t mask = 0)
        : ClosestObjectRayCastCallback(ignoreController, mask)
    {
    }

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override;

    // The grid of the nearest hit; null without one.
    BlockGridObject* hitGrid = nullptr;
};
