/*
 * Runs a timed cycle of reacting, bursting and waiting while turning the aim point towards the
 * target at a limited angular speed. Start sets the aim and the reaction time; each Update then
 * lowers the timer, sets the firing flag for the current state, lets Track turn the aim, and only
 * then decides whether to change state. A burst can begin only with the aim on target, but once
 * begun it runs for its drawn time even if the target escapes the aim.
 */
#include "Game/AI/Firing/BurstFiringPattern.h"

#include "Core/Assert.h"
#include "Core/Math/MathUtils.h"
#include "Core/Math/Random.h"
#include "Core/Memory/MemoryManager.h"
#include "Lua/ScriptTableAccessor.h"

#include <cmath>

namespace
{
constexpr float DegreesToRadians = Pi / 180.0f;
// So fast that the aim in effect snaps to the target: at 60 frames a second it allows about 1667
// degrees per frame, far more than the half turn that is ever needed.
constexpr float DefaultTrackingDegrees = 99999.0f;
} // namespace

BurstFiringPattern::BurstFiringPattern(ScriptTableAccessor& table)
    : m_waitingTrackingSpeed(DefaultTrackingDegrees * DegreesToRadians),
      m_firingTrackingSpeed(DefaultTrackingDegrees * DegreesToRadians)
{
    m_minReactTime = table.GetFloat("minReactTime", m_minReactTime, true);
    m_maxReactTime = table.GetFloat("maxReactTime", m_maxReactTime, true);
    m_minBurstTime = table.GetFloat("minBurstTime", m_minBurstTime, true);
    m_maxBurstTime = table.GetFloat("maxBurstTime", m_maxBurstTime, true);
    m_minWaitTime = table.GetFloat("minWaitToBurstTime", m_minWaitTime, true);
    m_maxWaitTime = table.GetFloat("maxWaitToBurstTime", m_maxWaitTime, true);
    m_waitingTrackingSpeed =
        table.GetFloat("waitingTrackingSpeedDegsPerSec", DefaultTrackingDegrees, true) * DegreesToRadians;
    m_firingTrackingSpeed =
        table.GetFloat("firingTrackingSpeedDegsPerSec", DefaultTrackingDegrees, true) * DegreesToRadians;
}

FiringPattern* BurstFiringPattern::Clone() const
{
    return ENGINE_NEW BurstFiringPattern(*this);
}

// The firing flag and the on-target flag keep their old values until the next Update, which sets
// both before it reads them.
void BurstFiringPattern::Start(const Vector3& target)
{
    m_aimPoint = target;
    m_state = Reacting;
    m_timer = RandomRange(m_minReactTime, m_maxReactTime);
}

void BurstFiringPattern::Track(const Vector3& target, const Vector3& shooter, float speed, float dt)
{
    float tx = target.x - shooter.x;
    float ty = target.y - shooter.y;
    const float length = std::sqrt(tx * tx + ty * ty);
    if (length != 0.0f)
    {
        tx /= length;
        ty /= length;
    }
    float ax = m_aimPoint.x - shooter.x;
    float ay = m_aimPoint.y - shooter.y;
    const float aimLength = std::sqrt(ax * ax + ay * ay);
    if (aimLength != 0.0f)
    {
        ax /= aimLength;
        ay /= aimLength;
    }
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives no
    // number.
    const float angle = std::acos(Clamp(ax * tx + ay * ty, -1.0f, 1.0f));
    const float maxTurn = speed * dt;
    if (angle <= maxTurn)
    {
        m_onTarget = true;
        m_aimPoint = target;
        return;
    }
    // The sign of the cross product picks the shorter way round: aim (1, 0) and target (0, 1) give
    // 1, a counterclockwise turn. An exactly opposite target gives 0 and turns clockwise.
    const float turn = (ty * ax - tx * ay > 0.0f ? 1.0f : -1.0f) * maxTurn;
    const float c = std::cos(turn);
    const float s = std::sin(turn);
    const float rx = ax * c - ay * s;
    const float ry = ax * s + ay * c;
    // The turned aim is placed at the target's distance, so only its direction lags behind.
    m_aimPoint = Vector3(shooter.x + rx * length, shooter.y + ry * length, 0.0f);
    // Judged by the angle left after this turn: 65 degrees off with a 9 degree step leaves 56,
    // which is within the 60 allowed.
    m_onTarget = angle - maxTurn <= OnTargetAngle;
}

void BurstFiringPattern::Update(bool allowed, const Vector3& target, const Vector3& shooter, float dt)
{
    (void)allowed; // bursts follow their own timing
    if (m_timer > 0.0f)
        m_timer -= dt;
    switch (m_state)
    {
    case Reacting:
        m_firing = false;
        Track(target, shooter, m_waitingTrackingSpeed, dt);
        if (m_timer <= 0.0f)
        {
            // An aim still off target goes to Waiting, which costs a full wait time before the
            // next chance to burst.
            if (m_onTarget)
            {
                m_state = Bursting;
                m_timer = RandomRange(m_minBurstTime, m_maxBurstTime);
            }
            else
            {
                m_state = Waiting;
                m_timer = RandomRange(m_minWaitTime, m_maxWaitTime);
            }
        }
        break;
    case Bursting:
        m_firing = true;
        Track(target, shooter, m_firingTrackingSpeed, dt);
        if (m_timer <= 0.0f)
        {
            m_state = Waiting;
            m_timer = RandomRange(m_minWaitTime, m_maxWaitTime);
        }
        break;
    case Waiting:
        m_firing = false;
        Track(target, shooter, m_waitingTrackingSpeed, dt);
        // The timer stays spent while the aim is off, so the burst starts in the first update that
        // brings it on target.
        if (m_timer <= 0.0f && m_onTarget)
        {
            m_state = Bursting;
            m_timer = RandomRange(m_minBurstTime, m_maxBurstTime);
        }
        break;
    default:
        LogError(L"Invalid burst firing state: %d", m_state);
        break;
    }
}
