#include "Game/Items/GrapplingHook/GrapplingHookItem.h"

#include "Game/GameObject/GameObject.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptTableAccessor.h"

#include <algorithm>

void GrapplingHookSetupInfo::Load(ScriptTableAccessor& table)
{
    latchRange = table.GetFloat("latchRange", latchRange, true);
    throwRange = table.GetFloat("throwRange", throwRange, true);
}

GrapplingHookItem::GrapplingHookItem(const std::wstring& name, const InventorySetupInfo& setupInfo)
    : WeaponItem(name, setupInfo)
{
}

void GrapplingHookItem::ApplySetupInfo(const GrapplingHookSetupInfo& setup)
{
    m_latchRange = setup.latchRange;
    m_throwRange = setup.throwRange;
}

void GrapplingHookItem::Latch(const Vector3& position, GameObject* object, GameObjectId objectId, GameObject* user)
{
    m_state = GrapplingHook_Latched;
    m_hookPosition = position;
    m_latched = ObjectReference(objectId, object);
    m_latchedObjectId = object ? objectId : InvalidGameObjectId;
    m_user = user;
    m_ropeLength = user ? std::min((position - user->GetPosition()).Length(), m_latchRange) : m_latchRange;
    m_ropeLength = std::max(m_ropeLength, MinRopeLength);
    m_releaseLocked = true;
}

void GrapplingHookItem::ReelRope(float direction, float dt)
{
    if (!IsLatched())
        return;
    m_ropeLength = std::min(std::max(m_ropeLength + direction * ReelSpeed * dt, MinRopeLength), m_latchRange);
    m_releaseLocked = false;
}

Vector3 GrapplingHookItem::GetPullDirection() const
{
    if (!IsLatched() || !m_user)
        return Vector3();
    Vector3 direction = m_hookPosition - m_user->GetPosition();
    direction.z = 0.0f;
    const float length = direction.Length();
    return length > 1e-6f ? direction * (1.0f / length) : Vector3();
}

GameObject* GrapplingHookItem::GetLatchedObject() const
{
    if (!IsLatched() || !m_latched.object || !m_user)
        return nullptr;
    // Asked through the user's world: the object itself may be gone.
    GameWorld* world = m_user->GetWorld();
    return world && world->IsObjectAlive(m_latched) ? m_latched.object : nullptr;
}

void GrapplingHookItem::ReleaseWithSound()
{
    Reset();
}

void GrapplingHookItem::Reset()
{
    m_state = GrapplingHook_Held;
    m_latched = ObjectReference();
    m_latchedObjectId = InvalidGameObjectId;
    m_user = nullptr;
    m_ropeLength = 0.0f;
    m_releaseLocked = false;
}
