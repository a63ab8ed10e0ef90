/*
 * Steers a projectile around a centre point while it is no higher than that point: sideways when
 * near, straight up when far. SetProjectile has to come before Update, which works with the
 * projectile and the speed stored there.
 */
#include "Game/GameObject/Projectile/FlowAroundObstacleModifier.h"

#include "Core/Assert.h"
#include "Core/Math/MathUtils.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Projectile/Projectile.h"
#include "Lua/ScriptTableAccessor.h"

#include <cmath>

FlowAroundObstacleModifier::FlowAroundObstacleModifier(ScriptTableAccessor& table)
{
    m_flowCenter = table.GetVector3("flowCenter", Vector3(), true);
    m_minDist = table.GetFloat("minDist", 0.0f, true);
    m_maxDist = table.GetFloat("maxDist", 1000.0f, true);
    m_influencePower = table.GetFloat("influencePower", 1.0f, true);
}

FlowAroundObstacleModifier::FlowAroundObstacleModifier(const FlowAroundObstacleModifier& other)
    : ProjectileBehaviourModifier(other), m_flowCenter(other.m_flowCenter), m_minDist(other.m_minDist),
      m_maxDist(other.m_maxDist), m_influencePower(other.m_influencePower), m_speed(other.m_speed)
{
}

ProjectileBehaviourModifier* FlowAroundObstacleModifier::Clone() const
{
    return ENGINE_NEW FlowAroundObstacleModifier(*this);
}

// The speed is measured once, here, so the projectile needs its launch velocity before it is
// attached.
void FlowAroundObstacleModifier::SetProjectile(Projectile* projectile)
{
    ProjectileBehaviourModifier::SetProjectile(projectile);
    if (projectile)
        m_speed = projectile->GetVelocity().Length();
}

void FlowAroundObstacleModifier::Update(float dt)
{
    (void)dt;
    if (!m_projectile)
    {
        LogError(L"FlowAroundObstacleModifier not initialized.");
        return;
    }
    const Vector3 position = m_projectile->GetPosition();
    // Above the centre the projectile keeps the velocity it has.
    if (position.y > m_flowCenter.y)
        return;
    Vector3 d = position - m_flowCenter;
    const float dist = d.Normalise();
    // The perpendicular is chosen to point away from the centre line and not downwards: d (0.6,
    // -0.8) gives (0.8, 0.6), and d (-0.6, -0.8) gives (-0.8, 0.6).
    const Vector3 side = d.x > 0.0f ? Vector3(-d.y, d.x, 0.0f) : Vector3(d.y, -d.x, 0.0f);
    // Equal distances would divide by zero and count as near. With minDist 2 and maxDist 10, a
    // distance of 6 gives 0.5, which an influencePower of 2 turns into 0.25.
    const float t = m_maxDist == m_minDist ? 0.0f : Clamp((dist - m_minDist) / (m_maxDist - m_minDist), 0.0f, 1.0f);
    // The usual powers without the general (and slow) one.
    float weight = t;
    if (m_influencePower == 2.0f)
        weight = t * t;
    else if (m_influencePower != 1.0f)
        weight = std::pow(t, m_influencePower);
    m_projectile->SetVelocity(Lerp(side, Vector3(0.0f, 1.0f, 0.0f), weight) * m_speed);
}
