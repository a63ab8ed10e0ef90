/*
 * Deals one blast around a point, then throws projectiles and drops loot if configured. Activate
 * or the first active Update leads to Explode, which runs once per object: it gathers everything
 * in a square box, damages loose objects by line of sight and grids cell by cell with falloff, and
 * finishes with the burst and the loot. The two kinds of target follow different rules: a loose
 * object takes full or zero damage whatever its distance, while a grid cell takes less the further
 * out it lies. SetSource has to come before the blast, as the damage, the burst and the loot all
 * read what it stores.
 */
#include "Game/GameObject/Explosion/Explosion.h"

#include "Box2D/Box2DManager.h"
#include "Box2D/PhysicsController.h"
#include "Core/Math/AABB.h"
#include "Core/Math/MathUtils.h"
#include "Core/Math/Random.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/Assert.h"
#include "Game/GameObject/ClosestObjectRayCastCallback.h"
#include "Game/GameObject/Creatures/Creature.h"
#include "Game/GameObject/Explosion/DamageableObjectQuery.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/PhysicalObject.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/GameObject/Projectile/Projectile.h"
#include "Game/World/GameWorld.h"
#include "Game/World/WorldLoot.h"
#include "Lua/ScriptTableAccessor.h"

#include <algorithm>
#include <cmath>

namespace
{
// Gathers the falloffs of the cells that belong to one placeable, so that it can be damaged once
// by their mean.
struct ObjectHitRecord
{
    PlaceableObject* object;
    float totalFalloff;
    int32_t hitCount;
};

// Cells with falloffs 0.8 and 0.4 for the same object leave one record with total 1.2 and count 2,
// a mean of 0.6.
void AccumulateObjectHit(Vector<ObjectHitRecord>& records, PlaceableObject* object, float value)
{
    for (ObjectHitRecord& record : records)
    {
        if (record.object == object)
        {
            record.totalFalloff += value;
            ++record.hitCount;
            return;
        }
    }
    records.push_back(ObjectHitRecord{object, value, 1});
}

// The knockback is worked out again from the unscaled damage, so the result does not depend on how
// ScaleDamageDesc treats it.
DamageDesc Scaled(const DamageDesc& damage, float factor, bool keepKnockback)
{
    DamageDesc scaled = ScaleDamageDesc(damage, factor);
    scaled.knockbackMagnitude = keepKnockback ? damage.knockbackMagnitude * factor : 0.0f;
    return scaled;
}

// A lenient boolean: a missing or non-boolean value keeps the default.
bool ReadFlag(ScriptTableAccessor& table, const char* key, bool current)
{
    return table.GetBool(key, current, false);
}

// The limit itself is a permitted result, because the callers use these values as exclusive loop
// ends as well as starts.
int32_t ClampCell(int32_t value, int32_t limit)
{
    return std::max(0, std::min(value, limit));
}
} // namespace

Explosion::Explosion(ScriptTableAccessor& table) : PositionalGameEffect(table)
{
    // The attack types are set before the tables are loaded, so they stand as defaults when a
    // table is absent.
    m_damage.attackType = AttackType_Explosion;
    m_explodeProjectileDamageDesc.attackType = AttackType_Projectile;
    m_splashRadius = table.GetFloat("splashRadius", 1.0f, false);
    m_delayExplosionUntilUpdate = ReadFlag(table, "delayExplosionUntilUpdate", false);
    ScriptTableAccessor damage;
    if (table.GetTable("damage", damage))
        m_damage.Load(damage);
    m_dropLoot = ReadFlag(table, "dropLoot", false);
    m_explodeProjectile = table.GetWString("explodeProjectile", std::wstring(), false);
    m_explodeNumProjectiles = table.GetInt("explodeNumProjectiles", 0, false);
    m_explodeProjectileSpeed = table.GetFloat("explodeProjectileSpeed", 0.0f, false);
    m_explodeProjectileSpeedVariance = table.GetFloat("explodeProjectileSpeedVariance", 0.0f, false);
    // Given in degrees and kept in radians: 90 becomes about 1.571.
    m_explodeProjectileAccuracy = table.GetFloat("explodeProjectileAccuracyDegs", 0.0f, false) * Pi / 180.0f;
    ScriptTableAccessor burstDamage;
    if (table.GetTable("explodeProjectileDamageDesc", burstDamage))
        m_explodeProjectileDamageDesc.Load(burstDamage);
}

// The source id and the exploded flag are not carried over, so a copy can go off itself and needs
// its own SetSource call.
Explosion::Explosion(const Explosion& other)
    : PositionalGameEffect(other), m_position(other.m_position),
      m_delayExplosionUntilUpdate(other.m_delayExplosionUntilUpdate), m_splashRadius(other.m_splashRadius),
      m_direction(other.m_direction), m_damage(other.m_damage), m_dropLoot(other.m_dropLoot),
      m_explodeProjectile(other.m_explodeProjectile), m_explodeNumProjectiles(other.m_explodeNumProjectiles),
      m_explodeProjectileSpeed(other.m_explodeProjectileSpeed),
      m_explodeProjectileSpeedVariance(other.m_explodeProjectileSpeedVariance),
      m_explodeProjectileAccuracy(other.m_explodeProjectileAccuracy),
      m_explodeProjectileDamageDesc(other.m_explodeProjectileDamageDesc)
{
}

Explosion::~Explosion() {}

GameObject* Explosion::Clone() const
{
    return ENGINE_NEW Explosion(*this);
}

void Explosion::Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation)
{
    // Without a position, the one taken over from the copied object stays.
    if (position)
        m_position = *position;
    // The base would set the blast off here, before the spawner has named its source.
    const bool activateOnInit = GetActivateOnInit();
    SetActivateOnInit(false);
    PositionalGameEffect::Initialize(id, world, position, rotation);
    // Put back once the base has finished, so the configured setting is not lost.
    SetActivateOnInit(activateOnInit);
}

void Explosion::Activate()
{
    PositionalGameEffect::Activate();
    if (!m_delayExplosionUntilUpdate)
        Explode();
}

void Explosion::Deactivate()
{
    PositionalGameEffect::Deactivate();
}

void Explosion::Update(float dt)
{
    PositionalGameEffect::Update(dt);
    if (IsActive() && m_delayExplosionUntilUpdate)
    {
        // Cleared first, so later updates do not ask for the blast again.
        m_delayExplosionUntilUpdate = false;
        Explode();
    }
}

void Explosion::SetSource(const Vector3& direction, GameObjectId source)
{
    m_direction = direction;
    m_sourceId = source;
}

void Explosion::Explode()
{
    if (m_exploded)
        return;
    // Set before any damage is dealt, so that a call coming back here through that damage ends at
    // the check above.
    m_exploded = true;
    const float r = m_splashRadius;
    Box2DManager* physics = Box2DManager::Find();
    if (physics)
    {
        DamageableObjectQuery query;
        // The box is a square and loose objects get no distance check afterwards. With r = 3, an
        // object at an offset of (2.9, 2.9) is about 4.1 away and is still damaged. Hits are
        // collected first and damaged after the query, so the bodies do not change while Box2D is
        // walking them.
        physics->QueryAABB(Vector2(m_position.x - r, m_position.y - r), Vector2(m_position.x + r, m_position.y + r),
                           &query);
        // Line of sight skips pick-ups.
        const uint16_t pickupBits = query.GetObjects().empty() ? 0 : physics->GetCollisionFilter("Pickup").categoryBits;
        for (const DamageableObjectQuery::ObjectRecord& record : query.GetObjects())
            DamageObject(record.object, record.fixtureId, pickupBits);
        for (const DamageableObjectQuery::GridRecord& record : query.GetGrids())
            DamageGrid(record.grid);
    }
    // The burst and the loot do not depend on the physics manager, so they happen even when none
    // was found.
    ThrowBurst();
    if (m_dropLoot)
        SpawnLoot(GetName(), m_position + m_direction * 1.0f);
}

// Casts one ray from the blast to the target's centre and gives full damage if the way is clear. A
// blocked target still receives its ApplyDamage call, with the damage scaled by zero.
void Explosion::DamageObject(PhysicalObject* object, int32_t fixtureId, uint16_t pickupBits)
{
    // An object whose box is not known yet (not updated since it was made) is aimed at by
    // its position.
    const AABB box = object->GetAABB();
    const Vector3 centre = box.IsValid() ? box.GetCentre() : object->GetPosition();
    Box2DManager* physics = Box2DManager::Find();
    ClosestObjectRayCastCallback callback(nullptr, pickupBits);
    if (physics)
        physics->RayCast(Vector2(m_position.x, m_position.y), Vector2(centre.x, centre.y), &callback,
                         Projectile::BaseRayMask, false);
    GameObject* met = callback.hitFixture ? PhysicalObject::GetObjectOfFixture(callback.hitFixture) : nullptr;
    // A ray that meets nothing counts as clear. A fixture that belongs to no object blocks,
    // because a null result differs from the target.
    const bool blocked = callback.hitFixture && met != object;
    const float factor = blocked ? 0.0f : 1.0f;

    DamageDesc damage = Scaled(m_damage, factor, true);
    damage.creatureEffect = NoEffect;
    damage.dismantleOnDestroy = false;

    HitInfo hit;
    // This is the plain offset from blast to target, not a unit vector, so it is longer for
    // targets further away.
    hit.impactVelocity = Vector3(centre.x - m_position.x, centre.y - m_position.y, 0.0f);
    hit.hitPosition = Vector3(centre.x, centre.y, 0.0f);
    if (callback.hitFixture && met == object)
    {
        // When the ray reached the target, the point and normal on its surface replace the centre
        // used as a fallback.
        hit.hitPosition = Vector3(callback.hitPoint.x, callback.hitPoint.y, 0.0f);
        hit.hitNormal = Vector3(callback.hitNormal.x, callback.hitNormal.y, 0.0f);
    }
    hit.showDamageEffect = true;
    hit.hitFixtureId = fixtureId;
    hit.attackerId = m_sourceId;

    // No creature is a placeable, so the cheap cast to the common kind goes first.
    if (Creature* creature = dynamic_cast<Creature*>(object))
    {
        creature->ApplyDamage(damage, hit);
        return;
    }
    if (PlaceableObject* placeable = dynamic_cast<PlaceableObject*>(object))
    {
        placeable->ApplyDamage(damage, hit);
        return;
    }
    GameWorld* world = GetWorld();
    // This overload takes the attacker as an object instead of an id, and gets null when there is
    // no world to look it up in.
    object->ApplyDamage(damage, world ? world->FindObjectById(m_sourceId) : nullptr);
}

// Works in three passes: plain blocks are damaged as the cells are visited, placeables are damaged
// afterwards once each, and finally the whole grid gets a single push. The count and the sums
// gathered in the first pass supply the push.
void Explosion::DamageGrid(BlockGridObject* grid)
{
    const float r = m_splashRadius;
    IntVector2 lower, upper;
    grid->GetCellCoords(Vector3(m_position.x - r, m_position.y - r, 0.0f), lower);
    grid->GetCellCoords(Vector3(m_position.x + r, m_position.y + r, 0.0f), upper);
    // Every cell the box overlaps, the cells holding its far edges included.
    const int32_t width = grid->GetWidth(), height = grid->GetHeight();
    // Turns the corner cells into a half-open range inside the grid. With width 20, lower.x = -2
    // and upper.x = 7 give columns 0 up to but not including 8, and upper.x = 25 gives an end of
    // 20. A box wholly beside the grid leaves an empty range.
    const int32_t firstX = ClampCell(lower.x, width), firstY = ClampCell(lower.y, height);
    const int32_t endX = ClampCell(upper.x < width ? upper.x + 1 : width, width);
    const int32_t endY = ClampCell(upper.y < height ? upper.y + 1 : height, height);

    // A cell's centre is its column's x and its row's y, so each is worked out once: the
    // rows' up front (as far as the buffer holds them), the column's at the column.
    const Vector3& offset = grid->GetCollisionOffset();
    const int32_t MaxKeptRows = 64;
    float rowCentres[MaxKeptRows];
    // Rows beyond the first 64 are not kept; the loop below works out their centres as it reaches
    // them.
    const int32_t keptRows = std::min(std::max(endY - firstY, 0), MaxKeptRows);
    for (int32_t i = 0; i < keptRows; ++i)
        rowCentres[i] = grid->GetCellCentre(IntVector2(firstX, firstY + i)).y + offset.y;

    // Cells take the damage without the push: the grid as a whole is pushed below.
    DamageDesc unpushed = m_damage;
    unpushed.knockbackMagnitude = 0.0f;
    HitInfo hit;
    hit.attackerId = m_sourceId;
    Vector<ObjectHitRecord> placeables;
    int32_t count = 0;
    Vector3 centreSum;
    float falloffSum = 0.0f;
    const float reach = r * r;
    for (int32_t x = firstX; x < endX; ++x)
    {
        const float columnCentre = grid->GetCellCentre(IntVector2(x, firstY)).x + offset.x;
        const float dx = columnCentre - m_position.x;
        for (int32_t y = firstY; y < endY; ++y)
        {
            // Where the cell's body is, as the blasts of the grid's own processors place them.
            const int32_t row = y - firstY;
            const float rowCentre =
                row < keptRows ? rowCentres[row] : grid->GetCellCentre(IntVector2(x, y)).y + offset.y;
            const float dy = rowCentre - m_position.y;
            const float squared = dx * dx + dy * dy;
            // Comparing squares spares the square root for cells outside the circle. The second
            // test, on d itself, keeps rounding at the rim from producing a negative falloff.
            if (squared > reach)
                continue;
            const float d = std::sqrt(squared);
            if (d > r)
                continue;
            const IntVector2 coords(x, y);
            const BlockInstance cell = grid->GetBlockInstance(coords);
            if (!cell.IsOccupied())
                continue;
            const Vector3 centre(columnCentre, rowCentre, 0.0f + offset.z);
            // Falls in a straight line from 1 at the blast point to 0 at the rim: with r = 4, a
            // cell at d = 1 gets 0.75. With a zero radius, only a cell centred exactly on the
            // blast gets this far, and it takes the full value.
            const float u = r > 0.0f ? 1.0f - d / r : 1.0f;
            // Counted before the cell's kind is looked at, so cells of placeables contribute to
            // the grid's push as much as blocks do.
            ++count;
            centreSum = centreSum + centre;
            falloffSum += u;
            if (cell.IsPlaceableCell())
            {
                if (PlaceableObject* placeable = grid->GetPlaceableSlots().GetAt(coords))
                    AccumulateObjectHit(placeables, placeable, u);
                // Skips DamageBlock, since the placeable is damaged as a whole after the loop.
                continue;
            }
            hit.hitPosition = centre;
            grid->DamageBlock(coords, ScaleDamageDesc(unpushed, u), hit);
        }
    }

    for (const ObjectHitRecord& record : placeables)
    {
        if (record.hitCount <= 0)
        {
            ASSERT(false, L"Invalid number of damaged blocks: %d", record.hitCount);
            continue;
        }
        HitInfo hit;
        hit.hitPosition = record.object->GetPosition();
        hit.attackerId = m_sourceId;
        // Using the mean keeps a large placeable from being hit once for each cell it covers. It
        // gets no knockback of its own, as the push goes to the grid.
        record.object->ApplyDamage(Scaled(m_damage, record.totalFalloff / static_cast<float>(record.hitCount), false),
                                   hit);
    }

    if (count > 0)
    {
        const float n = static_cast<float>(count);
        const Vector3 centroid = centreSum * (1.0f / n);
        // The push scales with the mean falloff: cells at 0.75 and 0.25 with a knockback of 10
        // give a strength of 5, however many cells were reached.
        const float strength = m_damage.knockbackMagnitude * (falloffSum / n);
        Vector3 direction(centroid.x - m_position.x, centroid.y - m_position.y, 0.0f);
        const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
        // A blast exactly on the centroid has no direction to push in, so the impulse becomes zero
        // instead of dividing by zero.
        direction = length > 0.0f ? direction * (1.0f / length) : Vector3();
        // Applied at the centroid of the cells reached, so a blast off to one side can turn the
        // grid as well as move it.
        if (PhysicsController* controller = grid->GetController())
            controller->ApplyLinearImpulse(direction * strength, centroid);
    }
}

void Explosion::ThrowBurst()
{
    GameWorld* world = GetWorld();
    if (m_explodeProjectile.empty() || !world)
        return;
    const bool still = m_direction.x == 0.0f && m_direction.y == 0.0f;
    // Without a direction the burst is centred on angle 0, which the cosine and sine below turn
    // into the positive x axis.
    const float baseAngle = still ? 0.0f : SafeAtan2(m_direction.x, m_direction.y);
    PhysicsController* ownerBody = nullptr;
    // The source may have left the world by now; the projectiles then carry its id but a null
    // owner body.
    if (PhysicalObject* source = world->GetObjectAs<PhysicalObject>(m_sourceId, true))
        ownerBody = source->GetController();
    for (int32_t i = 0; i < m_explodeNumProjectiles; ++i)
    {
        const float angle = RandomCentredFloat() * m_explodeProjectileAccuracy + baseAngle;
        const float spread = static_cast<float>(RandomNext()) / static_cast<float>(RandomMax);
        // Spreads the speed evenly around its base value. With speed 20 and variance 5, a spread
        // of 0 gives 15, 0.5 gives 20 and 1 gives 25.
        const float speed = m_explodeProjectileSpeed + (spread * 2.0f - 1.0f) * m_explodeProjectileSpeedVariance;
        Projectile* projectile = world->CreateObjectOfType<Projectile>(m_explodeProjectile, &m_position, angle);
        // A projectile that could not be created is passed over, and the rest of the burst still
        // goes out.
        if (!projectile)
            continue;
        projectile->SetAimLayer(3);
        projectile->SetAimDistance(0.0f);
        projectile->SetAimTarget(PickingInfo());
        projectile->SetTravelled(0.0f);
        projectile->SetVelocity(Vector3(std::cos(angle), std::sin(angle), 0.0f) * speed);
        projectile->SetDamage(m_explodeProjectileDamageDesc);
        projectile->SetOwnerBody(ownerBody);
        projectile->SetOwnerId(m_sourceId);
        // Added only after its velocity, damage and owner are set, so the world receives a
        // complete projectile; one it refuses is discarded here.
        if (!world->AddObject(projectile))
            GameWorld::DiscardObject(projectile);
    }
}
