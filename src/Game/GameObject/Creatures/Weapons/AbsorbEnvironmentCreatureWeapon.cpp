/*
 * Takes one block at a time out of the block grid that a random ray strikes and sends a projectile
 * off from its place. Fire only notes the owner, the centre and a request; Update spends that
 * request, so the owner must call Fire before each Update to keep the weapon working. Update
 * either runs the delay down or lets AbsorbOnce try a single ray.
 */
#include "Game/GameObject/Creatures/Weapons/AbsorbEnvironmentCreatureWeapon.h"

#include "Box2D/Box2DManager.h"
#include "Core/Math/Random.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/ClosestObjectRayCastCallback.h"
#include "Game/GameObject/Creatures/Creature.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Projectile/Projectile.h"
#include "Lua/ScriptTableAccessor.h"

namespace
{
// The raster cells the absorbing ray stops at (solid and see-through solid).
constexpr uint8_t AbsorbRayMask = 17;
} // namespace

AbsorbEnvironmentCreatureWeapon::AbsorbEnvironmentCreatureWeapon(ScriptTableAccessor& table)
    : m_rayCategoryMask(ComputeRayCategoryMask())
{
    // Set before the table is read, so it stands when there is no damage table at all.
    m_damage.attackType = AttackType_Projectile;
    m_absorbRange = table.GetFloat("absorbRange", m_absorbRange, true);
    m_minAbsorbDelay = table.GetFloat("minAbsorbDelay", m_minAbsorbDelay, true);
    m_minProjectileSpeed = table.GetFloat("minProjectileSpeed", m_minProjectileSpeed, false);
    m_maxProjectileSpeed = table.GetFloat("maxProjectileSpeed", m_maxProjectileSpeed, false);
    ScriptTableAccessor damage;
    if (table.GetTable("damageDesc", damage))
        m_damage.Load(damage);
    m_projectilePrototype = LoadProjectilePrototype(table.GetWString("projectileFile", std::wstring(), true));
}

AbsorbEnvironmentCreatureWeapon::AbsorbEnvironmentCreatureWeapon(const AbsorbEnvironmentCreatureWeapon& other)
    : CreatureWeapon(other), m_absorbRange(other.m_absorbRange), m_minAbsorbDelay(other.m_minAbsorbDelay),
      m_minProjectileSpeed(other.m_minProjectileSpeed), m_maxProjectileSpeed(other.m_maxProjectileSpeed),
      m_damage(other.m_damage), m_rayCategoryMask(other.m_rayCategoryMask)
{
    // Each weapon deletes its own prototype, so a clone needs its own copy. The owner, the delay
    // and the request are not taken over: a clone starts idle and may absorb at its first request.
    if (other.m_projectilePrototype)
        m_projectilePrototype = dynamic_cast<Projectile*>(other.m_projectilePrototype->Clone());
}

AbsorbEnvironmentCreatureWeapon::~AbsorbEnvironmentCreatureWeapon()
{
    delete m_projectilePrototype;
}

uint16_t AbsorbEnvironmentCreatureWeapon::ComputeRayCategoryMask()
{
    // Asked once at construction and copied by clones; a weapon built while there is no physics
    // manager keeps 0.
    Box2DManager* physics = Box2DManager::Find();
    if (!physics)
        return 0;
    uint16_t bits = 0;
    for (const char* name : {"Dead", "Pickup", "Grenade", "Character", "Trigger"})
        bits |= physics->GetCollisionFilter(name).categoryBits;
    return bits;
}

CreatureWeapon* AbsorbEnvironmentCreatureWeapon::Clone() const
{
    return ENGINE_NEW AbsorbEnvironmentCreatureWeapon(*this);
}

void AbsorbEnvironmentCreatureWeapon::Render(const Frustum& frustum, RenderQueue* queue)
{
    (void)frustum;
    (void)queue;
}

void AbsorbEnvironmentCreatureWeapon::Fire(Creature* owner, const Vector3& position, const Vector3& target)
{
    (void)target;
    m_owner = owner;
    m_absorbCentre = position;
    m_fireRequested = true;
    m_active = true;
}

void AbsorbEnvironmentCreatureWeapon::Update(float dt)
{
    if (!m_fireRequested)
    {
        m_active = false;
        return;
    }
    // The delay runs down only on frames with a request.
    if (m_absorbDelayTimer > 0.0f)
        m_absorbDelayTimer -= dt;
    else
        AbsorbOnce();
    m_fireRequested = false;
}

bool AbsorbEnvironmentCreatureWeapon::AbsorbOnce()
{
    Box2DManager* physics = Box2DManager::Find();
    if (!physics)
        return false;
    const Vector2 direction = RandomUnitVector2();
    const Vector2 from(m_absorbCentre.x, m_absorbCentre.y);
    const Vector2 to = from + direction * m_absorbRange;
    ClosestObjectRayCastCallback callback(m_owner ? m_owner->GetController() : nullptr, m_rayCategoryMask);
    physics->RayCast(from, to, &callback, AbsorbRayMask, true);
    if (!callback.hitFixture)
        return false;
    // A hit on something other than a block grid ends the try; no second ray looks behind it.
    BlockGridObject* grid = dynamic_cast<BlockGridObject*>(PhysicalObject::GetObjectOfFixture(callback.hitFixture));
    if (!grid)
        return false;
    // The cell between the hit point and a point just beyond it along the ray.
    const Vector2 inside = callback.hitPoint + direction * 0.05f;
    // The hit lies on the block's edge, where the lookup could fall into the neighbouring cell. A
    // ray heading right that hits at x = 10 therefore looks up x = 10.05.
    IntVector2 cell;
    if (!grid->GetCellCoords(Vector3(inside.x, inside.y, 0.0f), cell))
        return false;
    if (grid->GetBlockInstance(cell).GetForegroundType() == IslandDreadnaughtType)
        return false;
    grid->DestroyBlock(cell, true, false);
    const Vector2 throwDirection = RandomUnitVector2();
    const float speed = RandomRange(m_minProjectileSpeed, m_maxProjectileSpeed);
    const Vector3 position = grid->GetCellCentre(cell) + grid->GetCollisionOffset();
    LaunchProjectile(m_projectilePrototype, grid->GetWorld() ? grid->GetWorld() : WorldOf(m_owner), position,
                     Vector3(throwDirection.x, throwDirection.y, 0.0f) * speed, nullptr, InvalidGameObjectId,
                     m_damage);
    // Only a taken block starts the delay, so after a miss the next request tries a new ray at
    // once. With a delay of 0.4 and steps of 0.25 the timer goes 0.4, 0.15, -0.1, and the third
    // update after the throw absorbs again.
    m_absorbDelayTimer = m_minAbsorbDelay;
    return true;
}
