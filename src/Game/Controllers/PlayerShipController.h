#pragma once
// Steers a real airship: from the movement actions while the player pilots it, and by
// itself otherwise. Its neutral direction is the hover assist, the steering that cancels
// the ship's velocity and carries what its lift does not. Unpiloted, it holds the ship
// where the player left it, with a slight drift back towards that place; a ship put down
// elsewhere (carried into another area) holds where it was put.
//
// A frame of no length (dt <= 0) changes nothing: the brake divides by it.

#include "Core/Math/Vector3.h"
#include "Game/Controllers/ShipController.h"

class PlayerShipController : public ShipController
{
public:
    PlayerShipController(BlockGridObject* owner, ConnectedComponentCluster* cluster);
    ~PlayerShipController() override {}

    void Update(float dt) override;
    // The place the ship holds becomes where it now is.
    void OnOwnerPutDown() override;
    Vector2 GetMoveDirection() const override { return m_moveDirection; }
    void SetMoveDirection(const Vector2& direction) override { m_moveDirection = direction; }
    bool IsSteering() const override { return m_isSteering; }
    bool IsCounterSteering() const override { return m_isCounterSteering; }

    const Vector2& GetNeutralDirection() const { return m_neutralDirection; }
    const Vector2& GetSteerVelocity() const { return m_steerVelocity; }
    float GetHoverIntegral() const { return m_hoverIntegral; }
    const Vector3& GetHoldPosition() const { return m_holdPosition; }
    float GetVerticalReleaseTime() const { return m_verticalReleaseTime; }
    const Vector2& GetDriftPhase() const { return m_driftPhase; }
    void SetDriftPhase(const Vector2& phase) { m_driftPhase = phase; }

private:
    // Player steering and the hover assist.
    void UpdatePlayerSteering(float dt);
    void UpdateAutoHover(float dt);
    // neutralDirection from the brake factors, the lift demand and the thrust capacity.
    void ComputeNeutralDirection(float dt, float horizontalBrake, float verticalBrake, float downRate, float upRate,
                                 bool useIntegral, bool drain);
    Vector3 GetOwnerVelocity() const;
    // The weight the lift leaves to the thrust in the network's last update.
    float GetSurplus() const;

    Vector2 m_steerVelocity;
    Vector2 m_moveDirection;
    Vector2 m_neutralDirection;
    float m_hoverIntegral = 0.0f;
    float m_mass = 0.0f;
    bool m_ownerIsAirship = false;
    float m_horizontalReleaseTime = 0.0f;
    float m_verticalReleaseTime = 0.0f;
    bool m_isSteering = false;
    Vector2 m_driftPhase;
    Vector3 m_holdPosition;
    bool m_wasPilotedByPlayer = true;
    bool m_isCounterSteering = false;
};
