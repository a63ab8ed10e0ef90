/*
 * Adds a lightning attack to the inherited squid behaviour. The base update runs first, then the
 * firing pattern is advanced and says whether a bolt may leave, and range and faction checks can
 * still hold it back. The pattern is optional and owned by this object, so without one the squid
 * acts as its base class does.
 */
#include "Game/AI/Creatures/MammonAI.h"

#include "Core/Math/Random.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/AI/AIQueries.h"
#include "Game/AI/CreatureBehaviourClasses.h"
#include "Game/AI/Firing/FiringPattern.h"
#include "Game/GameObject/Creatures/GiantSquid.h"
#include "Game/GameObject/Creatures/Weapons/CreatureWeapon.h"
#include "Lua/ScriptTableAccessor.h"

MammonAI::MammonAI(ScriptTableAccessor& table) : NormalSquidAI(table)
{
    m_maxLightningRange = table.GetFloat("maxLightningRange", m_maxLightningRange, true);
    ScriptTableAccessor pattern;
    if (table.GetTable("firingPattern", pattern))
        m_firingPattern = CreatureBehaviourClasses::CreateFiringPattern(pattern);
}

// The pattern is cloned, not shared, because each copy deletes its own in the destructor.
MammonAI::MammonAI(const MammonAI& other)
    : NormalSquidAI(other), m_maxLightningRange(other.m_maxLightningRange),
      m_firingPattern(other.m_firingPattern ? other.m_firingPattern->Clone() : nullptr)
{
}

MammonAI::~MammonAI()
{
    delete m_firingPattern;
}

SquidAI* MammonAI::Clone() const
{
    return ENGINE_NEW MammonAI(*this);
}

void MammonAI::SetOwner(GiantSquid* squid)
{
    NormalSquidAI::SetOwner(squid);
    if (m_firingPattern)
        m_firingPattern->Start(Vector3());
}

void MammonAI::Update(float dt)
{
    NormalSquidAI::Update(dt);
    if (m_owner && m_firingPattern)
        LightningStep(dt);
}

void MammonAI::LightningStep(float dt)
{
    const AABB& box = GetTargetBox();
    const Vector3 target = (box.min + box.max) * 0.5f;
    const Vector3 origin = m_owner->GetFirePosition();
    // Advanced before the range test, so the pattern still receives its time while the target is
    // too far away.
    m_firingPattern->Update(true, target, origin, dt);
    // Range is measured to the box centre, not to the random aim point: with 150 the squared
    // distance must be below 22500.
    if (!m_firingPattern->IsFiring() || !((target - origin).LengthSquared() < m_maxLightningRange * m_maxLightningRange))
        return;
    // No bolt from beyond the screen's edge: the player sees the squid before it strikes.
    if (!AIQueries::MayFireFrom(m_owner->GetFaction(), origin))
        return;
    const Vector3 aim(RandomRange(box.min.x, box.max.x), RandomRange(box.min.y, box.max.y), 0.0f);
    Vector3 direction = aim - origin;
    direction.Normalise();
    const Vector<GiantSquid::WeaponEntry>& weapons = m_owner->GetWeapons();
    if (!weapons.empty() && weapons[0].weapon)
        weapons[0].weapon->Fire(m_owner, m_owner->GetFirePosition(), direction);
}
