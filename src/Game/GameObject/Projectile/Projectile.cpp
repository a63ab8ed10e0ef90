/*
 * Moves a shot through the world without a physics body and turns what its path meets into damage.
 * Launch copies a prototype and fills in the shooter's data, after which the copy lives on Update:
 * modifiers and gravity change the velocity, the position advances, and a ray cast over that step
 * goes through HitTest, CastAndHandle and HandleHit. The answer passed back up says whether the
 * flight ends; if so, Update spawns the explosion and calls Finish. The pass-through budget and
 * the last target are shared between steps, so a target met by consecutive rays is charged once.
 * After Finish, Update only plays out the trail.
 */
#include "Game/GameObject/Projectile/Projectile.h"

#include "Box2D/Box2DManager.h"
#include "Core/Math/AABB.h"
#include "Core/Math/MathUtils.h"
#include "Core/Math/Matrix44.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameEffects/PositionalGameEffect.h"
#include "Game/GameObject/ClosestObjectRayCastCallback.h"
#include "Game/GameObject/Creatures/Creature.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/PhysicalObject.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/GameObject/Projectile/ProjectileBehaviourModifier.h"
#include "Game/GameObject/Projectile/ProjectileCollisionModifier.h"
#include "Game/GameObject/Projectile/ProjectileModifierRegistry.h"
#include "Game/GameObject/Projectile/PrototypeLaunch.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/Sprite.h"

#include <box2d/b2_fixture.h>

#include <cmath>

namespace
{
// The categories a projectile never hits.
uint16_t DefaultIgnoredCategories()
{
    // Without a physics manager the mask is 0. The mask is taken when a prototype is built from
    // its table and then copied to each clone, so the manager has to exist by that time for the
    // names to take effect.
    Box2DManager* physics = Box2DManager::Find();
    if (!physics)
        return 0;
    uint16_t bits = 0;
    for (const char* name : {"Dead", "Pickup", "Grenade", "Trigger", "Barrier"})
        bits |= physics->GetCollisionFilter(name).categoryBits;
    return bits;
}

float Length2D(const Vector3& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y);
}
} // namespace

Projectile::Projectile(ScriptTableAccessor& table) : WorldProjectile(table)
{
    // Set before the optional table is loaded, so a projectile without a "damage" table still
    // carries the projectile attack type.
    m_damage.attackType = AttackType_Projectile;
    ScriptTableAccessor sprite;
    if (table.GetTable("sprite", sprite))
        m_sprite = ENGINE_NEW Sprite(sprite);
    ScriptTableAccessor particles;
    if (table.GetTable("particles", particles))
    {
        // The projectile owns its particles and deletes them in its destructor, so they must not
        // destroy themselves when they run out; Update also asks them afterwards whether they are
        // finished.
        m_particles = ENGINE_NEW PositionalGameEffect(particles);
        if (m_particles)
            m_particles->SetDestroyWhenFinished(false);
    }
    ScriptTableAccessor damage;
    if (table.GetTable("damage", damage))
        m_damage.Load(damage);
    m_gravity = table.GetFloat("gravity", 0.0f, true);
    m_maxSpeed = table.GetFloat("maxSpeed", m_maxSpeed, false);
    m_collisionWidth = table.GetFloat("collisionWidth", 0.0f, false);
    m_explosionFile = table.GetWString("explosionFile", std::wstring(), false);
    m_maxRange = table.GetFloat("maxRange", 400.0f, false);
    ScriptTableAccessor behaviour;
    if (table.GetTable("behaviourModifier", behaviour))
        m_behaviourModifier = ProjectileModifierRegistry::CreateBehaviourModifier(behaviour);
    ScriptTableAccessor collision;
    if (table.GetTable("collisionModifier", collision))
        m_collisionModifier = ProjectileModifierRegistry::CreateCollisionModifier(collision);
    m_numPassThroughs = table.GetInt("numPassThroughs", 0, false);
    m_collisionExtension = table.GetFloat("collisionExtension", 0.0f, false);
    m_lifeTime = table.GetFloat("lifeTime", 60.0f, false);
    m_timeLeft = m_lifeTime;
    m_ignoredCategories = DefaultIgnoredCategories();
}

// Velocity, position, owner, aim, distance travelled and the finished flag are not in the list and
// start from their member defaults. The pass-through budget, last target and time left are taken
// over as the source has them now, so cloning a projectile in flight gives one with the same time
// remaining.
Projectile::Projectile(const Projectile& other)
    : WorldProjectile(other), m_gravity(other.m_gravity), m_maxSpeed(other.m_maxSpeed),
      m_collisionWidth(other.m_collisionWidth), m_damage(other.m_damage), m_explosionFile(other.m_explosionFile),
      m_ignoredCategories(other.m_ignoredCategories), m_maxRange(other.m_maxRange),
      m_collisionExtension(other.m_collisionExtension), m_numPassThroughs(other.m_numPassThroughs),
      m_lastHitId(other.m_lastHitId), m_lastHitX(other.m_lastHitX), m_lastHitY(other.m_lastHitY),
      m_lifeTime(other.m_lifeTime), m_timeLeft(other.m_timeLeft)
{
    if (other.m_sprite)
        m_sprite = ENGINE_NEW Sprite(*other.m_sprite);
    if (other.m_particles)
    {
        m_particles = static_cast<PositionalGameEffect*>(other.m_particles->Clone());
        if (m_particles)
            m_particles->SetDestroyWhenFinished(false);
    }
    // The copied modifier has no projectile yet, since the base copy constructor leaves that
    // pointer null. SetProjectile must run before its first Update, which Launch takes care of.
    if (other.m_behaviourModifier)
        m_behaviourModifier = other.m_behaviourModifier->Clone();
    if (other.m_collisionModifier)
        m_collisionModifier = other.m_collisionModifier->Clone();
}

Projectile::~Projectile()
{
    delete m_behaviourModifier;
    m_behaviourModifier = nullptr;
    delete m_collisionModifier;
    m_collisionModifier = nullptr;
    delete m_sprite;
    m_sprite = nullptr;
    delete m_particles;
    m_particles = nullptr;
}

void Projectile::AddToRenderQueue(const Frustum& frustum, RenderQueue* queue)
{
    // The sprite vanishes as soon as the flight ends, while the particles are still drawn until
    // they have faded.
    if (m_sprite && !m_finished)
        m_sprite->AddToRenderQueue(frustum, queue);
    if (m_particles)
        m_particles->AddToRenderQueue(frustum, queue);
}

GameObject* Projectile::Clone() const
{
    return ENGINE_NEW Projectile(*this);
}

void Projectile::SetBehaviourModifier(ProjectileBehaviourModifier* modifier)
{
    // Setting the modifier already held must do nothing: otherwise it would be deleted and then
    // stored again as a dangling pointer. Null is accepted and removes the steering.
    if (modifier == m_behaviourModifier)
        return;
    delete m_behaviourModifier;
    m_behaviourModifier = modifier;
    if (m_behaviourModifier)
        m_behaviourModifier->SetProjectile(this);
}

Projectile* Projectile::Launch(GameWorld& world, const LaunchSettings& settings) const
{
    // Apart from the damage, each setting is written even when the shooter left it at its default,
    // so the copy never keeps an owner or aim of its own.
    return LaunchCopyOf(*this, world, settings.position, settings.angle, [&settings](Projectile& projectile) {
        projectile.SetVelocity(settings.velocity);
        if (settings.damage)
            projectile.SetDamage(*settings.damage);
        projectile.SetOwnerBody(settings.ownerBody);
        projectile.SetOwnerId(settings.ownerId);
        projectile.SetAimLayer(settings.aimLayer);
        projectile.SetAimDistance(settings.aimDistance);
        projectile.SetAimTarget(settings.aimTarget);
        projectile.SetTravelled(settings.travelled);
        // The modifier steers from the first step on, its projectile's velocity and owner set.
        if (projectile.m_behaviourModifier)
            projectile.m_behaviourModifier->SetProjectile(&projectile);
    });
}

void Projectile::SetCollisionModifier(ProjectileCollisionModifier* modifier)
{
    // The same guard against deleting the modifier being set. No projectile is handed over here,
    // because a collision modifier receives it as an argument on each call.
    if (modifier == m_collisionModifier)
        return;
    delete m_collisionModifier;
    m_collisionModifier = modifier;
}

void Projectile::Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation)
{
    GameObject::Initialize(id, world, position, rotation);
    if (position)
        m_position = *position;
    m_rotation = rotation;
    if (m_particles)
    {
        // The particles get the invalid id because they are not registered in the world: this
        // projectile updates, draws and deletes them itself.
        m_particles->Initialize(InvalidGameObjectId, world, position, rotation);
        m_particles->Activate();
    }
}

AABB Projectile::GetAABB() const
{
    return AABB(m_position, m_position);
}

void Projectile::Update(float dt)
{
    GameWorld* world = GetWorld();
    if (world && world->IsPaused())
        return;
    if (m_finished)
    {
        // The projectile stays in the world as a carrier for its trail and asks to be destroyed
        // only once the particles report that they are finished.
        if (m_particles && !m_particles->IsFinished())
            m_particles->Update(dt);
        else if (world)
            world->DestroyObject(this);
        return;
    }

    // Taken before the modifiers run, so that any displacement they cause is part of the step, is
    // covered by the ray and counts towards the range.
    const Vector3 previous = m_position;
    if (m_collisionModifier)
    {
        m_collisionModifier->Update(this, dt);
        // A fuse may end the flight.
        if (m_finished || IsDestroyed())
            return;
    }
    if (m_behaviourModifier)
        m_behaviourModifier->Update(dt);
    // Gravity comes after the steering and before the cap, so neither can push the speed past
    // m_maxSpeed, and the new velocity already moves this step. With gravity 10 and dt 0.1 the
    // vertical speed drops by 1. The default cap is the largest float, whose square overflows to
    // infinity, so the comparison fails and the speed is unlimited.
    m_velocity.y -= m_gravity * dt;
    // Only a speed over the cap costs a square root.
    if (m_velocity.LengthSquared() > m_maxSpeed * m_maxSpeed)
        m_velocity = ClampLength(m_velocity, 0.0f, m_maxSpeed);
    m_position = m_position + m_velocity * dt;

    const Vector3 step = m_position - previous;
    // A projectile that did not move casts no ray and so hits nothing, but its lifetime still runs
    // below.
    if (step.x != 0.0f || step.y != 0.0f || step.z != 0.0f)
    {
        const float length = Length2D(step);
        m_travelled += length;
        Vector3 point, normal;
        if (HitTest(previous, m_position, length, point, normal))
        {
            // The explosion sits at the ray's hit point, not at m_position, which is already at
            // the end of the step and may lie behind the surface. Ending by range or lifetime
            // spawns no explosion.
            SpawnExplosion(point, normal);
            Finish();
            return;
        }
    }

    if (m_sprite)
    {
        // Only a steered or falling projectile can curve, so only then is the angle taken from the
        // step; a straight flight keeps its launch angle.
        if (m_behaviourModifier || m_gravity != 0.0f)
            m_rotation = SafeAtan2(step.x, step.y);
        Matrix44 transform;
        transform.SetRotation('z', m_rotation);
        transform.m[12] = m_position.x;
        transform.m[13] = m_position.y;
        transform.m[14] = m_position.z;
        m_sprite->SetTransform(transform);
        m_sprite->Update(dt);
    }
    if (m_particles)
    {
        m_particles->SetRotation(m_rotation);
        m_particles->SetPosition(m_position);
        m_particles->Update(dt);
    }

    // The distance starts at the value given by the shooter, not at zero. Launched with 2 already
    // travelled and a range of 400, the projectile flies 398 more.
    if (m_travelled >= m_maxRange)
    {
        Finish();
        return;
    }
    // The timer is tested before it is reduced, so the end comes one update after it runs out:
    // with 0.05 left and dt 0.1 it falls to -0.05 now, and the next update finishes. A lifetime of
    // 0 still allows one step.
    if (m_timeLeft > 0.0f)
        m_timeLeft -= dt;
    else
        Finish();
}

void Projectile::Finish()
{
    // Makes repeated calls harmless: the world is not asked twice to destroy the object, nor are
    // the emitters stopped again.
    if (m_finished)
        return;
    if (!m_particles || m_particles->IsFinished())
    {
        m_finished = true;
        if (GameWorld* world = GetWorld())
            world->DestroyObject(this);
        return;
    }
    m_particles->StopControllers();
    // A looping trail restarts its emitters on every update and would never finish.
    m_particles->SetLooping(false);
    m_finished = true;
}

void Projectile::CastRay(const Vector2& from, const Vector2& to, uint8_t rasterMask,
                         ClosestObjectRayCastCallback& callback)
{
    if (Box2DManager* physics = Box2DManager::Find())
        physics->RayCast(from, to, &callback, rasterMask, false);
}

GameObject* Projectile::FindAimTarget() const
{
    // The target is looked up by id each time rather than held as a pointer, so one destroyed
    // during the flight gives null. An index of -1 means the object itself was picked; an index on
    // anything but a grid is ignored.
    GameWorld* world = GetWorld();
    GameObject* object = world && !m_aimTarget.IsEmpty() ? world->FindObjectById(m_aimTarget.objectId) : nullptr;
    if (!object || m_aimTarget.placeableIndex == -1)
        return object;
    if (BlockGridObject* grid = dynamic_cast<BlockGridObject*>(object))
        return grid->GetPlaceableSlots().Get(m_aimTarget.placeableIndex);
    return object;
}

uint8_t Projectile::LayerMask() const
{
    // Each mask is BaseRayMask, 0x11, plus one bit: 0x02 for layer 0, 0x04 for layer 1 and 0x08
    // for layer 2.
    switch (m_aimLayer)
    {
    case 0:
        return FurnitureRayMask;
    case 1:
        return SupportRayMask;
    case 2:
        return PlatformRayMask;
    default:
        return BaseRayMask;
    }
}

bool Projectile::HitTest(const Vector3& start, const Vector3& end, float length, Vector3& point, Vector3& normal)
{
    Vector2 s(start.x, start.y);
    Vector2 e(end.x, end.y);
    Vector2 d(e.x - s.x, e.y - s.y);
    // Makes d a unit vector. The check avoids dividing by zero when the step runs along z only; d
    // then stays zero and the extension below adds nothing.
    if (length > 0.0f)
        d = Vector2(d.x / length, d.y / length);
    // Lengthens the ray at both ends: a step from x = 0 to x = 2 with an extension of 0.5 is cast
    // from -0.5 to 2.5. Consecutive rays then overlap and can meet the same target twice, which
    // CountTarget does not charge again.
    if (m_collisionExtension > 0.0f)
    {
        s = Vector2(s.x - d.x * m_collisionExtension, s.y - d.y * m_collisionExtension);
        e = Vector2(e.x + d.x * m_collisionExtension, e.y + d.y * m_collisionExtension);
    }

    bool hit = false;
    // A layer outside 0 to 2 means that nothing was aimed at, so the whole flight uses the base
    // mask.
    if (m_aimLayer == NoAimLayer || m_aimLayer < 0 || m_aimLayer > NoAimLayer)
        return CastAndHandle(s, e, BaseRayMask, hit, point, normal);

    float switchDistance = m_aimDistance;
    if (m_aimLayer == 0 && m_travelled <= m_aimDistance)
    {
        // Furniture under the cursor: switch where the path enters its box.
        if (GameObject* target = FindAimTarget())
        {
            const Vector3 along(d.x * m_travelled, d.y * m_travelled, 0.0f);
            Vector3 entry;
            float t = 0.0f;
            if (AABB::IntersectRay(m_position, target->GetAABB(), m_position + along, entry, t) && t >= 0.0f &&
                t <= 1.0f)
                switchDistance = m_travelled + t * m_travelled;
        }
    }

    if (m_travelled < switchDistance)
        return CastAndHandle(s, e, BaseRayMask, hit, point, normal);
    if (m_travelled > switchDistance)
        return CastAndHandle(s, e, LayerMask(), hit, point, normal);
    const float toSwitch = m_aimDistance - m_travelled;
    const Vector2 m(s.x + d.x * toSwitch, s.y + d.y * toSwitch);
    const bool stopped = CastAndHandle(s, m, BaseRayMask, hit, point, normal);
    if (hit)
        return stopped;
    return CastAndHandle(m, Vector2(m_position.x, m_position.y), LayerMask(), hit, point, normal);
}

// Handles at most one fixture per cast, the one the callback kept. Point and normal are written
// only when something was met, with z set to 0. A hit that does not stop the projectile gives hit
// = true and a false result, so callers have to look at both.
bool Projectile::CastAndHandle(const Vector2& from, const Vector2& to, uint8_t mask, bool& hit, Vector3& point,
                               Vector3& normal)
{
    ClosestObjectRayCastCallback callback(m_ownerBody, m_ignoredCategories);
    CastRay(from, to, mask, callback);
    hit = callback.hitFixture != nullptr;
    if (!hit)
        return false;
    point = Vector3(callback.hitPoint.x, callback.hitPoint.y, 0.0f);
    normal = Vector3(callback.hitNormal.x, callback.hitNormal.y, 0.0f);
    return HandleHit(callback, point, normal);
}

void Projectile::CountTarget(GameObjectId id, int32_t cellX, int32_t cellY)
{
    // Only the latest target is remembered, so the order A, A, B costs two pass-throughs but A, B,
    // A costs three. Grid cells count separately through their coordinates; other targets pass -1,
    // -1.
    if (id == m_lastHitId && cellX == m_lastHitX && cellY == m_lastHitY)
        return;
    m_lastHitId = id;
    m_lastHitX = cellX;
    m_lastHitY = cellY;
    // The callers stop the projectile once this is below zero. With a budget of 1 the first target
    // brings it to 0 and the flight goes on; the second brings it to -1 and ends it. With 0 the
    // first target stops it.
    --m_numPassThroughs;
}

bool Projectile::HandleHit(ClosestObjectRayCastCallback& callback, const Vector3& point, const Vector3& normal)
{
    HitInfo hit;
    hit.impactVelocity = m_velocity;
    hit.hitPosition = point;
    hit.hitNormal = normal;
    // Keeps the low 16 bits of the fixture's user data as a signed number: 0x10005 gives 5, and
    // 0xFFFF gives -1.
    hit.hitFixtureId = static_cast<int16_t>(callback.hitFixture->GetUserData().pointer & 0xFFFFu);
    hit.attackerId = m_ownerId;

    GameObject* object = PhysicalObject::GetObjectOfFixture(callback.hitFixture);
    if (!object)
        return false;

    // The struck object has the first say, ahead of the collision modifier. Its stop flag counts
    // only if it also clears continueDefault; otherwise the type branches below decide.
    if (PhysicalObject* physical = dynamic_cast<PhysicalObject*>(object))
    {
        bool continueDefault = true;
        bool stop = false;
        physical->OnProjectileHit(this, point, normal, Vector3(static_cast<float>(hit.hitFixtureId), 0.0f, 0.0f),
                                  &continueDefault, &stop);
        if (!continueDefault)
            return stop;
    }

    if (BlockGridObject* grid = dynamic_cast<BlockGridObject*>(object))
    {
        bool continueDefault = true;
        // Here stop starts as true, unlike above. A modifier that lets the default handling go on
        // can still clear it, and the projectile then flies on even with its pass-throughs used
        // up.
        bool stop = true;
        if (m_collisionModifier)
        {
            m_collisionModifier->OnHitBlockGrid(this, grid, point, normal, &continueDefault, &stop);
            if (!continueDefault)
                return stop;
        }
        IntVector2 cell;
        // The hit point lies on the boundary between cells, so it is moved half a unit against the
        // normal to land inside the struck one: a hit at x = 3 with normal (-1, 0) looks up x =
        // 3.5. If no cell is found there, nothing is damaged or counted.
        if (grid->GetCellCoords(point - normal * 0.5f, cell))
        {
            grid->DamageBlock(cell, m_damage, hit);
            CountTarget(grid->GetId(), cell.x, cell.y);
        }
        return m_numPassThroughs < 0 && stop;
    }
    if (Creature* creature = dynamic_cast<Creature*>(object))
    {
        bool continueDefault = true;
        bool stop = true;
        if (m_collisionModifier)
        {
            m_collisionModifier->OnHitObject(this, creature, point, normal, &continueDefault, &stop);
            if (!continueDefault)
                return stop;
        }
        creature->ApplyDamage(m_damage, hit);
        if (creature->GetId() != m_lastHitId)
            CountTarget(creature->GetId(), -1, -1);
        return m_numPassThroughs < 0 && stop;
    }
    if (PlaceableObject* placeable = dynamic_cast<PlaceableObject*>(object))
    {
        placeable->ApplyDamage(m_damage, hit);
        CountTarget(placeable->GetId(), -1, -1);
        return m_numPassThroughs < 0;
    }
    // The general case stands last, so that an object which also matches a narrower type above
    // gets that type's treatment.
    if (PhysicalObject* physical = dynamic_cast<PhysicalObject*>(object))
    {
        GameWorld* world = GetWorld();
        // The attacker is found by id at the moment of the hit, and null is passed when there is
        // no world to search.
        physical->ApplyDamage(m_damage, world ? world->FindObjectById(m_ownerId) : nullptr);
        CountTarget(physical->GetId(), -1, -1);
        return m_numPassThroughs < 0;
    }
    return false;
}

void Projectile::SpawnExplosion(const Vector3& point, const Vector3& normal)
{
    GameWorld* world = GetWorld();
    if (m_explosionFile.empty() || !world)
        return;
    // Lifts the explosion slightly off the surface on the side the shot came from: a hit at y = 5
    // with an upward normal puts it at 5.1.
    const Vector3 at = point + normal * 0.1f;
    // Created (and initialised) through the world; an explosion goes off only once told
    // where the blow came from and who struck it.
    PositionalGameEffect* explosion = world->CreateObjectOfType<PositionalGameEffect>(m_explosionFile, &at, 0.0f);
    if (!explosion)
        return;
    explosion->SetSource(normal, m_ownerId);
    explosion->Activate();
    // An effect the world refuses is still this function's to dispose of, so it is discarded here
    // instead of leaking.
    if (!world->AddObject(explosion))
        GameWorld::DiscardObject(explosion);
}
