/*
 * Pulls a projectile toward a named object or the first player by changing its velocity a little
 * each update. The target is looked up anew every time, so no reference to it is kept that could
 * go stale.
 */
#include "Game/GameObject/Projectile/HomingBehaviourModifier.h"

#include "Core/Assert.h"
#include "Core/Math/AABB.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/GameObject.h"
#include "Game/GameObject/Projectile/Projectile.h"
#include "Game/World/GameWorld.h"
#include "Game/World/WorldPlayer.h"
#include "Lua/ScriptTableAccessor.h"

HomingBehaviourModifier::HomingBehaviourModifier(ScriptTableAccessor& table)
{
    m_homingObject = table.GetWString("homingObject", std::wstring(), false);
    m_accelAmount = table.GetFloat("accelAmount", 50.0f, true);
    m_maxSpeed = table.GetFloat("maxSpeed", 30.0f, true);
}

HomingBehaviourModifier::HomingBehaviourModifier(const HomingBehaviourModifier& other)
    : ProjectileBehaviourModifier(other), m_homingObject(other.m_homingObject), m_accelAmount(other.m_accelAmount),
      m_maxSpeed(other.m_maxSpeed)
{
}

ProjectileBehaviourModifier* HomingBehaviourModifier::Clone() const
{
    return ENGINE_NEW HomingBehaviourModifier(*this);
}

void HomingBehaviourModifier::Update(float dt)
{
    if (!m_projectile)
    {
        LogError(L"HomingBehaviourModifier not initialized.");
        return;
    }
    GameWorld* world = m_projectile->GetWorld();
    if (!world)
        return;
    GameObject* target = nullptr;
    if (!m_homingObject.empty())
        target = world->FindAnyObjectByName(m_homingObject);
    else if (!world->GetPlayers().empty() && world->GetPlayers()[0])
        target = world->GetPlayers()[0]->GetPlayerObject();
    // Without a target the projectile keeps its present velocity.
    if (!target)
        return;
    Vector3 toTarget = target->GetAABB().GetCentre() - m_projectile->GetPosition();
    toTarget.Normalise();
    // The pull is added to the existing velocity, so the projectile curves round instead of
    // turning on the spot. With accelAmount 50 and a step of 0.02 it gains 1 unit per second
    // toward the target, and the sum is then cut to m_maxSpeed.
    m_projectile->SetVelocity(ClampLength(m_projectile->GetVelocity() + toTarget * (m_accelAmount * dt), 0.0f, m_maxSpeed));
}
