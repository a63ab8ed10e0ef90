/*
 * Turns a move direction into a fake velocity and hands its opposite to the world as scenery
 * drift. The direction comes from one of three sources, tested in this order: falling, a pilot's
 * keys, or the scripted direction. Steering works in two stages, keys changing m_steerVelocity and
 * that changing m_moveDirection, and both are kept between frames.
 */
#include "Game/Controllers/FakeMovementShipController.h"

#include "Core/Math/MathUtils.h"
#include "Core/Math/Vector3.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptTableAccessor.h"

namespace
{
constexpr float SteerAcceleration = 100.0f;
constexpr float MaxSteerVelocity = 100.0f;
// Full thrust of 200 against a gravity of 70: the base direction's y of 0.35 gives 200 * 0.35 = 70
// and just holds the height.
constexpr float FakeSpeed = 200.0f;
constexpr float FakeGravity = 70.0f;
constexpr float MaxFakeSpeed = 100.0f;

// Limits each axis on its own, so the direction can turn: (2, 0.5) with a limit of 1 becomes (1,
// 0.5).
Vector2 ClampEach(const Vector2& v, float limit)
{
    return Vector2(Clamp(v.x, -limit, limit), Clamp(v.y, -limit, limit));
}
} // namespace

FakeMovementShipController::FakeMovementShipController(ConnectedComponentCluster* cluster, BlockGridObject* owner,
                                                       ScriptTableAccessor& table)
    : ShipController(owner, cluster)
{
    m_fakeMovementDirection = table.GetVector2("fakeMovementDirection", Vector2(), true);
    m_steerVelocity = m_fakeMovementDirection * 100.0f;
}

FakeMovementShipController::FakeMovementShipController(ConnectedComponentCluster* cluster, BlockGridObject* owner,
                                                       const Vector2& fakeMovementDirection)
    : ShipController(owner, cluster), m_fakeMovementDirection(fakeMovementDirection),
      m_steerVelocity(fakeMovementDirection * 100.0f)
{
}

void FakeMovementShipController::Update(float dt)
{
    if (m_isFalling)
    {
        // Falling ignores the pilot: the steering velocity sinks until it drags the move
        // direction's y down to -1.
        m_steerVelocity.y -= 50.0f * dt;
        m_steerVelocity = ClampEach(m_steerVelocity, MaxSteerVelocity);
        m_moveDirection = ClampEach(m_moveDirection + m_steerVelocity * dt, 1.0f);
    }
    else if (GetPilot())
    {
        const bool up = IsActionActive(ActionMoveUp);
        const bool down = IsActionActive(ActionMoveDown);
        const bool left = IsActionActive(ActionMoveLeft);
        const bool right = IsActionActive(ActionMoveRight);
        if (up || down || left || right)
        {
            const Vector2 acceleration = StartSteering(up, down, left, right, SteerAcceleration, dt, m_baseDirection,
                                                       m_steerVelocity, m_moveDirection);
            m_steerVelocity = ClampEach(m_steerVelocity + acceleration * dt, MaxSteerVelocity);
            m_moveDirection = ClampEach(m_moveDirection + m_steerVelocity * dt, 1.0f);
        }
        else
        {
            m_steerVelocity = Vector2();
            // Without keys the thrust only balances gravity. Nothing slows the fake velocity, so
            // the ship coasts on.
            m_moveDirection = m_baseDirection;
        }
    }
    else
    {
        m_steerVelocity = Vector2();
        // A scripted { 1, 0 } becomes (1, 0.35): level flight that gains 200 per second and, from
        // rest, reaches the limit of 100 after half a second.
        m_moveDirection = ClampEach(m_fakeMovementDirection + m_baseDirection, 1.0f);
    }
    m_fakeVelocity += Vector2(m_moveDirection.x * FakeSpeed, m_moveDirection.y * FakeSpeed - FakeGravity) * dt;
    // Limits the length, not each axis, so the heading is kept.
    m_fakeVelocity = ClampLength(m_fakeVelocity, 0.0f, MaxFakeSpeed);
    // The world scrolls the other way.
    if (GameWorld* world = GetOwner() ? GetOwner()->GetWorld() : nullptr)
        world->SetSceneryDrift(true, Vector3(-m_fakeVelocity.x, -m_fakeVelocity.y, 0.0f));
}
