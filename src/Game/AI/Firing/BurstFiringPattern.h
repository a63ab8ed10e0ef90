#pragma once
// Fires in bursts: after a reaction time it bursts when its aim is on the target, waits, and
// bursts again once the aim is back on the target. The aim turns towards the target at a
// limited speed, slower or faster while firing:
//
//   firingPattern = { objectType = "BurstFiringPattern", minReactTime = 0.5, maxReactTime = 1,
//                     minBurstTime = 1, maxBurstTime = 1.5, minWaitToBurstTime = 1,
//                     maxWaitToBurstTime = 2, waitingTrackingSpeedDegsPerSec = 90,
//                     firingTrackingSpeedDegsPerSec = 45 }

#include "Game/AI/Firing/FiringPattern.h"

#include <cstdint>

class ScriptTableAccessor;

class BurstFiringPattern : public FiringPattern
{
public:
    enum State : int32_t
    {
        Reacting = 0,
        Bursting = 1,
        Waiting = 2,
    };
    // The aim counts as on target within this angle of it (radians).
    static constexpr float OnTargetAngle = 3.14159265f / 3.0f;

    explicit BurstFiringPattern(ScriptTableAccessor& table);

    FiringPattern* Clone() const override;
    void Start(const Vector3& target) override;
    void Update(bool allowed, const Vector3& target, const Vector3& shooter, float dt) override;

    int32_t GetState() const { return m_state; }
    // For tests of the invalid-state report.
    void SetState(int32_t state) { m_state = state; }
    float GetTimer() const { return m_timer; }
    bool IsOnTarget() const { return m_onTarget; }
    float GetWaitingTrackingSpeed() const { return m_waitingTrackingSpeed; }
    float GetFiringTrackingSpeed() const { return m_firingTrackingSpeed; }

private:
    BurstFiringPattern(const BurstFiringPattern&) = default;

    // Turns the aim towards the target by at most speed x dt radians.
    void Track(const Vector3& target, const Vector3& shooter, float speed, float dt);

    float m_minReactTime = 0.5f;
    float m_maxReactTime = 0.5f;
    float m_minBurstTime = 0.5f;
    float m_maxBurstTime = 0.5f;
    float m_minWaitTime = 0.5f;
    float m_maxWaitTime = 0.5f;
    // Radians per second.
    float m_waitingTrackingSpeed;
    float m_firingTrackingSpeed;
    int32_t m_state = Reacting;
    float m_timer = 0.0f;
    bool m_onTarget = false;
};
