#pragma once
// Sweeps its aim around the shooter while it shoots, whatever the target: bursts of a random
// length with the aim turning at a fixed speed from angle 0, then a random wait.
//
//   firingPattern = { objectType = "SpiralFiringPattern", minBurstTime = 2, maxBurstTime = 3,
//                     minWaitToBurstTime = 1, maxWaitToBurstTime = 2,
//                     shootingRadsPerSec = 180 }   -- degrees per second, despite the name

#include "Game/AI/Firing/FiringPattern.h"

#include <cstdint>

class ScriptTableAccessor;

class SpiralFiringPattern : public FiringPattern
{
public:
    enum State : int32_t
    {
        Waiting = 0,
        Shooting = 1,
    };
    // The aim point lies this far from the shooter while shooting.
    static constexpr float AimRadius = 100.0f;

    // Starts waiting for a random wait time.
    explicit SpiralFiringPattern(ScriptTableAccessor& table);

    FiringPattern* Clone() const override;
    void Start(const Vector3& target) override;
    void Update(bool allowed, const Vector3& target, const Vector3& shooter, float dt) override;

    int32_t GetState() const { return m_state; }
    void SetState(int32_t state) { m_state = state; }
    float GetTimer() const { return m_timer; }
    float GetAngle() const { return m_angle; }
    float GetTurnSpeed() const { return m_turnSpeed; }

private:
    SpiralFiringPattern(const SpiralFiringPattern&) = default;

    float m_minBurstTime = 1.0f;
    float m_maxBurstTime = 1.0f;
    float m_minWaitTime = 1.0f;
    float m_maxWaitTime = 1.0f;
    // Radians per second.
    float m_turnSpeed;
    int32_t m_state = Waiting;
    float m_timer = 0.0f;
    float m_angle = 0.0f;
};
