#pragma once
// Fakes flight for a scripted scene: the grid stays where it is while the world's scenery
// drifts against a fake velocity. Without a pilot the ship "flies" its file's direction;
// with one, the movement actions steer it. Steers nothing real.
//
//   simulateFakeMovement = true
//   fakeMovementDirection = { 1, 0 }   -- required

#include "Game/Controllers/ShipController.h"

class ScriptTableAccessor;

class FakeMovementShipController : public ShipController
{
public:
    FakeMovementShipController(ConnectedComponentCluster* cluster, BlockGridObject* owner, ScriptTableAccessor& table);
    FakeMovementShipController(ConnectedComponentCluster* cluster, BlockGridObject* owner,
                               const Vector2& fakeMovementDirection);
    ~FakeMovementShipController() override {}

    void Update(float dt) override;
    Vector2 GetMoveDirection() const override { return m_moveDirection; }
    void SetMoveDirection(const Vector2& direction) override { m_moveDirection = direction; }

    const Vector2& GetFakeVelocity() const { return m_fakeVelocity; }
    const Vector2& GetFakeMovementDirection() const { return m_fakeMovementDirection; }
    void SetFalling(bool falling) { m_isFalling = falling; }

private:
    Vector2 m_fakeMovementDirection;
    Vector2 m_baseDirection = Vector2(0.0f, 0.35f);
    Vector2 m_steerVelocity;
    Vector2 m_moveDirection;
    Vector2 m_fakeVelocity;
    bool m_isFalling = false;
};
