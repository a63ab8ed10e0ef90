#include "Game/AI/Creatures/BasiliskAI.h"

#include "Box2D/Box2DManager.h"
#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/AI/AIQueries.h"
#include "Game/AI/CreatureBehaviourClasses.h"
#include "Game/AI/Firing/FiringPattern.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/ClosestObjectRayCastCallback.h"
#include "Game/GameObject/Creatures/OnGroundCreature.h"
#include "Lua/ScriptTableAccessor.h"

namespace
{
constexpr uint8_t SightRayMask = 17;
} // namespace

BasiliskAI::BasiliskAI(ScriptTableAccessor& table)
{
    m_maxSightRange = table.GetFloat("maxSightRange", m_maxSightRange, true);
    m_maxFireDist = table.GetFloat("maxFireDist", m_maxFireDist, true);
    m_weaponIndex = table.GetInt("weaponIndex", m_weaponIndex, false);
    m_canSeeThroughWalls = table.GetBool("canSeeThroughWalls", false, false);
    ScriptTableAccessor pattern;
    if (table.GetTable("firingPattern", pattern))
        m_firingPattern = CreatureBehaviourClasses::CreateFiringPattern(pattern);
    // A filter table without a ship category leaves nothing to look through.
    if (Box2DManager* physics = Box2DManager::Find())
        m_shipCategoryBits = physics->GetCollisionFilters().FindCategoryBits("ship");
    m_state = Idle;
}

BasiliskAI::BasiliskAI(const BasiliskAI& other)
    : OnGroundCreatureAI(other), m_maxSightRange(other.m_maxSightRange), m_maxFireDist(other.m_maxFireDist),
      m_weaponIndex(other.m_weaponIndex), m_canSeeThroughWalls(other.m_canSeeThroughWalls),
      m_shipCategoryBits(other.m_shipCategoryBits), m_state(other.m_state)
{
    if (other.m_firingPattern)
        m_firingPattern = other.m_firingPattern->Clone();
}

BasiliskAI::~BasiliskAI()
{
    delete m_firingPattern;
}

OnGroundCreatureAI* BasiliskAI::Clone() const
{
    return ENGINE_NEW BasiliskAI(*this);
}

bool BasiliskAI::IsTargeting(const GameObject* object) const
{
    return object && object == m_target;
}

bool BasiliskAI::IsAggressive() const
{
    switch (m_state)
    {
    case Dormant:
    case Idle:
    case Tamed:
    case Dead:
        return false;
    case Chase:
    case Attack:
        return true;
    default:
        if (m_state < 0 || m_state > Dead)
            LogError(L"Invalid behaviour state: %d", m_state);
        return false;
    }
}

void BasiliskAI::SetState(int32_t state)
{
    if (state == m_state)
        return;
    if (state < Dormant || state > Dead)
    {
        LogError(L"Invalid behaviour state: %d", state);
        return;
    }
    m_state = state;
    if (state == Attack && m_firingPattern && m_target)
        m_firingPattern->Start(m_target->GetAimPoint());
}

bool BasiliskAI::CanSeeTarget(float range) const
{
    OnGroundCreature* owner = GetOwner();
    if (!m_target || !owner)
        return false;
    const Vector3 from = owner->GetPosition();
    const Vector3 to = m_target->GetAimPoint();
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    if (dx * dx + dy * dy > range * range)
        return false;
    if (m_canSeeThroughWalls)
        return true;
    Box2DManager* physics = Box2DManager::Find();
    if (!physics)
        return false;
    ClosestObjectRayCastCallback callback(owner->GetController(), m_shipCategoryBits);
    physics->RayCast(Vector2(from.x, from.y), Vector2(to.x, to.y), &callback, SightRayMask, false);
    return !callback.hitFixture || PhysicalObject::GetObjectOfFixture(callback.hitFixture) == m_target;
}

void BasiliskAI::Update(float dt)
{
    OnGroundCreature* owner = GetOwner();
    if (!owner)
        return;
    if (m_state >= Dormant && m_state <= Tamed && !m_target)
        m_target = AIQueries::GetPlayerCharacter();
    switch (m_state)
    {
    case Dormant:
    case Chase:
    case Idle:
        UpdateIdle();
        break;
    case Attack:
        UpdateAttack(dt);
        break;
    case Tamed:
    case Dead:
        break;
    default:
        LogError(L"Invalid behaviour state: %d", m_state);
        break;
    }
    if (owner->IsDead())
        m_state = Dead;
}

void BasiliskAI::UpdateIdle()
{
    if (m_firingPattern && CanSeeTarget(m_maxFireDist))
        SetState(Attack);
    else if (m_state != Idle)
        SetState(Idle);
}

void BasiliskAI::UpdateAttack(float dt)
{
    OnGroundCreature* owner = GetOwner();
    if (!m_target || !m_firingPattern)
    {
        SetState(Idle);
        return;
    }
    const bool visible = CanSeeTarget(m_maxFireDist);
    m_firingPattern->Update(visible, m_target->GetAimPoint(), owner->GetPosition(), dt);
    if (m_firingPattern->IsFiring())
    {
        Vector3 firePosition;
        owner->GetWeaponFirePosition(firePosition, m_weaponIndex);
        owner->SetAimDirection(m_firingPattern->GetAimPoint() - firePosition);
        owner->FireWeapon(m_weaponIndex);
    }
    else if (!visible)
    {
        SetState(Idle);
    }
}
