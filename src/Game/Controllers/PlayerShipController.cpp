#include "Game/Controllers/PlayerShipController.h"

#include "Box2D/PhysicsController.h"
#include "Core/Math/MathUtils.h"
#include "Core/Math/Random.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/GameObject/Ship/ConnectedComponentCluster.h"
#include "Game/World/GameWorld.h"
#include "Game/World/WorldPlayer.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float SteerAcceleration = 1000.0f;
constexpr float MaxSteerVelocity = 100.0f;
constexpr float NoThrust = 1e-6f;

float RandomPhase()
{
    return static_cast<float>(RandomNext()) / static_cast<float>(RandomMax) * 2.0f - 1.0f;
}

// Clamps each component to [-1, 1].
Vector2 ClampDirection(const Vector2& direction)
{
    return Vector2(Clamp(direction.x, -1.0f, 1.0f), Clamp(direction.y, -1.0f, 1.0f));
}

// The brake's fade-in after the keys of an axis were released.
float ReleaseFactor(float releaseTime)
{
    const float e = Clamp(releaseTime * 0.5f, 0.0f, 1.0f);
    return e * e * e * e;
}

// The player character of the world: the first of its players.
GameObject* FindPlayer(GameWorld* world)
{
    if (!world || world->GetPlayers().empty() || !world->GetPlayers()[0])
        return nullptr;
    return world->GetPlayers()[0]->GetPlayerObject();
}
} // namespace

PlayerShipController::PlayerShipController(BlockGridObject* owner, ConnectedComponentCluster* cluster)
    : ShipController(owner, cluster), m_ownerIsAirship(dynamic_cast<Airship*>(owner) != nullptr)
{
    // Only an airship drifts. A building's network draws nothing: world generation makes
    // buildings as it goes, and a draw here would change every later draw of the seed.
    if (!m_ownerIsAirship)
        return;
    m_driftPhase.x = RandomPhase();
    m_driftPhase.y = RandomPhase();
}

Vector3 PlayerShipController::GetOwnerVelocity() const
{
    PhysicsController* body = GetOwner() ? GetOwner()->GetController() : nullptr;
    return body ? body->GetLinearVelocity() : Vector3();
}

float PlayerShipController::GetSurplus() const
{
    const ConnectedComponentCluster* cluster = GetCluster();
    return cluster ? std::max(cluster->GetWeight() - cluster->GetLift(), 0.0f) : 0.0f;
}

void PlayerShipController::OnOwnerPutDown()
{
    // The held place is a point of the area the ship was left in: kept after the ship was
    // carried into another area, it would draw the ship across the new one towards a
    // place that means nothing there.
    if (GetOwner())
        m_holdPosition = GetOwner()->GetPosition();
}

void PlayerShipController::Update(float dt)
{
    // The brake is a velocity over the frame time: no time, no new direction.
    if (!(dt > 0.0f))
        return;
    m_mass = GetOwner() ? GetOwner()->GetMassSum() : 0.0f;
    m_isCounterSteering = false;
    Character* pilot = GetPilot();
    if (pilot && pilot == FindPlayer(pilot->GetWorld()))
    {
        UpdatePlayerSteering(dt);
        m_wasPilotedByPlayer = true;
    }
    else
        UpdateAutoHover(dt);
}

void PlayerShipController::ComputeNeutralDirection(float dt, float horizontalBrake, float verticalBrake,
                                                   float downRate, float upRate, bool useIntegral, bool drain)
{
    if (!m_ownerIsAirship)
    {
        m_neutralDirection = m_moveDirection;
        return;
    }
    const Vector3 velocity = GetOwnerVelocity();
    const Vector2 brake(-velocity.x / dt * m_mass * horizontalBrake, -velocity.y / dt * m_mass * verticalBrake);
    const ConnectedComponentCluster* cluster = GetCluster();
    float liftDemand = 0.0f;
    if (cluster && cluster->IsGravityEnabled())
    {
        const float surplus = GetSurplus();
        if (useIntegral)
        {
            float rate = 0.0f;
            if (velocity.y > 0.1f || drain)
                rate = -m_mass * downRate;
            else if (velocity.y < -0.1f)
                rate = m_mass * upRate;
            m_hoverIntegral = std::max(m_hoverIntegral + rate * dt, 0.0f);
            liftDemand = surplus + m_hoverIntegral;
        }
        else
            liftDemand = surplus;
    }
    const Vector2 demand(brake.x, brake.y + liftDemand);
    const float horizontalThrust = cluster ? cluster->GetHorizontalAvailableForce() : 0.0f;
    // Only the parts that push answer the demand: a balloon's lift is already in the surplus.
    const float verticalThrust = cluster ? cluster->GetVerticalPushingForce() : 0.0f;
    Vector2 neutral;
    neutral.x = std::fabs(horizontalThrust) < NoThrust ? 0.0f : demand.x / horizontalThrust;
    neutral.y = std::fabs(verticalThrust) < NoThrust ? 1.0f : demand.y / verticalThrust;
    m_neutralDirection = ClampDirection(neutral);
}

void PlayerShipController::UpdatePlayerSteering(float dt)
{
    const bool up = IsActionActive(ActionMoveUp);
    const bool down = IsActionActive(ActionMoveDown);
    const bool left = IsActionActive(ActionMoveLeft);
    const bool right = IsActionActive(ActionMoveRight);
    m_isSteering = up || down || left || right;

    // The horizontal brake stays off while the player steers; the vertical one fades in
    // over two seconds after the vertical keys are released.
    const float horizontalBrake = 0.0f;
    if (left || right)
        m_horizontalReleaseTime = 0.0f;
    else
        m_horizontalReleaseTime += dt;
    float verticalBrake = 0.0f;
    if (up || down)
        m_verticalReleaseTime = 0.0f;
    else
    {
        m_verticalReleaseTime += dt;
        verticalBrake = ReleaseFactor(m_verticalReleaseTime);
    }
    ComputeNeutralDirection(dt, horizontalBrake, verticalBrake, 1.0f, 4.0f, true, up || down);

    if (!m_isSteering)
    {
        m_steerVelocity = Vector2();
        m_moveDirection = m_neutralDirection;
        return;
    }
    // An axis that turns round (or has no key) starts again from the hover assist.
    const Vector2 acceleration = StartSteering(up, down, left, right, SteerAcceleration, dt, m_neutralDirection,
                                               m_steerVelocity, m_moveDirection);
    const Vector3 velocity = GetOwnerVelocity();
    m_isCounterSteering = (velocity.x > 0.0f && left) || (velocity.x < 0.0f && right) ||
                          (velocity.y > 0.0f && down) || (velocity.y < 0.0f && up);
    m_steerVelocity.x = Clamp(m_steerVelocity.x + acceleration.x * dt, -MaxSteerVelocity, MaxSteerVelocity);
    m_steerVelocity.y = Clamp(m_steerVelocity.y + acceleration.y * dt, -MaxSteerVelocity, MaxSteerVelocity);
    m_moveDirection = ClampDirection(m_moveDirection + m_steerVelocity * dt);
}

void PlayerShipController::UpdateAutoHover(float dt)
{
    const Vector3 position = GetOwner() ? GetOwner()->GetPosition() : Vector3();
    if (m_wasPilotedByPlayer)
    {
        m_holdPosition = position;
        m_wasPilotedByPlayer = false;
    }
    // An anchored ship (one held at its dock because it cannot fly) is held by its anchor:
    // nothing is asked of its parts. Asked to hold the ship up, a ship that lost its lift spun
    // its lifting propellers at full for as long as it waited, blowing and chopping at
    // whatever stood under them.
    const Airship* ship = dynamic_cast<const Airship*>(GetOwner());
    if (ship && ship->IsAnchored())
    {
        m_hoverIntegral = 0.0f;
        m_neutralDirection = Vector2();
        m_moveDirection = Vector2();
        m_isSteering = false;
        m_horizontalReleaseTime = 0.0f;
        m_verticalReleaseTime = 0.0f;
        return;
    }
    ComputeNeutralDirection(dt, 1.0f, 1.0f, 0.0f, 0.0f, false, false);
    m_moveDirection = m_neutralDirection;
    GameWorld* world = GetOwner() ? GetOwner()->GetWorld() : nullptr;
    if (m_ownerIsAirship)
    {
        const float time = world ? world->GetWorldTime() : 0.0f;
        Vector2 drift(0.5f * std::sin(0.5f * time + m_driftPhase.x), 0.5f * std::sin(2.0f * time + m_driftPhase.y));
        const float verticalThrust = GetCluster() ? GetCluster()->GetVerticalPushingForce() : 0.0f;
        const float surplus = GetSurplus();
        // A heavy ship drifts up less.
        if (verticalThrust > 0.0f && drift.y > 0.0f)
            drift.y *= std::max(0.0f, (verticalThrust - surplus) / (verticalThrust + surplus));
        // Only drift back towards the place the ship was left at: at that place itself any
        // drift would take it further away.
        if ((position.x - m_holdPosition.x) * drift.x >= 0.0f)
            drift.x = 0.0f;
        if ((position.y - m_holdPosition.y) * drift.y >= 0.0f)
            drift.y = 0.0f;
        m_moveDirection = ClampDirection(m_moveDirection + drift);
    }
    m_isSteering = false;
    m_horizontalReleaseTime = 0.0f;
    m_verticalReleaseTime = 0.0f;
}
