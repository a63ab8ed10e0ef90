#include "Game/GameObject/Ship/Components/PropulsionShipComponent.h"

#include "Box2D/Box2DManager.h"
#include "Box2D/PhysicsController.h"
#include "Core/Assert.h"
#include "Core/Math/AABB.h"
#include "Core/Math/MathUtils.h"
#include "Core/Math/Random.h"
#include "Game/GameObject/Creatures/Creature.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/PhysicalObject.h"
#include "Game/GameObject/Placeable/PlaceableCluster.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/Sprite.h"
#include "Render/SpriteCollection.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include <cmath>

namespace
{
// The raster cells a force-field ray stops at.
constexpr uint8_t ForceFieldRayMask = 17;
constexpr float NoChopStrength = 1e-6f;
// The physics body type that forces and impulses move.
constexpr int DynamicBodyType = 2;


// The objects in the chop box. Box2D's area query answers every fixture whose enlarged
// bounds reach the box, up to a good part of a cell beyond it; a fixture that is not a
// block grid's counts only when its own shape's bounds overlap the box. (Grids are
// damaged by the cells inside the box alone.)
class ChopBoxQueryCallback : public OverlappingObjectsQueryCallback
{
public:
    ChopBoxQueryCallback(const BlockGridObject* ownGrid, const Vector2& lower, const Vector2& upper)
        : OverlappingObjectsQueryCallback(ownGrid), m_lower(lower), m_upper(upper)
    {
    }
    bool ReportFixture(b2Fixture* fixture) override
    {
        const b2Shape* shape = fixture->GetShape();
        if (shape->GetType() != b2Shape::e_raster)
        {
            const b2Transform& transform = fixture->GetBody()->GetTransform();
            bool overlaps = false;
            for (int32 child = 0; child < shape->GetChildCount() && !overlaps; ++child)
            {
                b2AABB bounds;
                shape->ComputeAABB(&bounds, transform, child);
                overlaps = bounds.lowerBound.x < m_upper.x && bounds.upperBound.x > m_lower.x &&
                           bounds.lowerBound.y < m_upper.y && bounds.upperBound.y > m_lower.y;
            }
            if (!overlaps)
                return true;
        }
        return OverlappingObjectsQueryCallback::ReportFixture(fixture);
    }

private:
    Vector2 m_lower;
    Vector2 m_upper;
};
} // namespace

float PropulsionFalloffFunction::GetWeight(const Vector3& position) const
{
    (void)position;
    return m_component.GetChopStrength();
}

float ForceFieldRayCastCallback::ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                                               float fraction)
{
    if (fixture->IsSensor())
        return -1.0f;
    if (grid && PhysicalObject::GetObjectOfFixture(fixture) == static_cast<const GameObject*>(grid))
        touchedOwnGrid = true;
    if (fraction < closestFraction)
    {
        hitFixture = fixture;
        hitPoint = Vector2(point.x, point.y);
        hitNormal = Vector2(normal.x, normal.y);
        closestFraction = fraction;
    }
    // Never shorten the ray: an own block anywhere along it obstructs the component.
    return 1.0f;
}

bool OverlappingObjectsQueryCallback::ReportFixture(b2Fixture* fixture)
{
    GameObject* object = PhysicalObject::GetObjectOfFixture(fixture);
    if (!object || object == static_cast<const GameObject*>(grid))
        return true;
    for (GameObject* listed : objects)
        if (listed == object)
            return true;
    objects.push_back(object);
    return true;
}

PropulsionShipComponent::PropulsionShipComponent(ScriptTableAccessor& table, int32_t componentType)
    : PoweredShipComponent(table, componentType)
{
    m_damagePerChop.attackType = AttackType_Melee;
    // Anything but a real boolean is reported and leaves chopping off.
    if (table.IsTable("applyChopDamage") || table.IsString("applyChopDamage") || table.IsNumber("applyChopDamage"))
        m_applyChopDamage = table.GetBool("applyChopDamage", false, true);
    else
        m_applyChopDamage = table.GetBool("applyChopDamage", false, false);
    m_damageSensorHalfExtent = table.GetVector2("damageSensorHalfExtent", m_damageSensorHalfExtent, false);
    m_damageSensorOffset = table.GetFloat("damageSensorOffset", m_damageSensorOffset, false);
    ScriptTableAccessor chop;
    if (table.IsTable("damagePerChop") && table.GetTable("damagePerChop", chop))
        m_damagePerChop.Load(chop);
    m_knockBackImpulse = table.GetFloat("knockBackImpulse", m_knockBackImpulse, false);
    m_minChopDelay = table.GetFloat("minChopDelay", m_minChopDelay, false);
    m_maxChopDelay = table.GetFloat("maxChopDelay", m_maxChopDelay, false);
    m_numForceFieldRays = table.GetInt("numForceFieldRays", m_numForceFieldRays, false);
    m_forceFieldLength = table.GetFloat("forceFieldLength", m_forceFieldLength, false);
    m_forceFieldWidth = table.GetFloat("forceFieldWidth", m_forceFieldWidth, false);
    m_forceFieldOffset = table.GetFloat("forceFieldOffset", m_forceFieldOffset, false);
    m_forceFieldMaxForce = table.GetFloat("forceFieldMaxForce", m_forceFieldMaxForce, false);
}

PropulsionShipComponent::PropulsionShipComponent(const PropulsionShipComponent& other)
    : PoweredShipComponent(other), m_axis(other.m_axis), m_setupInfo(other.m_setupInfo),
      m_obstruction(other.m_obstruction), m_applyChopDamage(other.m_applyChopDamage),
      m_damageSensorHalfExtent(other.m_damageSensorHalfExtent), m_damageSensorOffset(other.m_damageSensorOffset),
      m_damagePerChop(other.m_damagePerChop), m_knockBackImpulse(other.m_knockBackImpulse),
      m_minChopDelay(other.m_minChopDelay), m_maxChopDelay(other.m_maxChopDelay), m_chopTimer(other.m_chopTimer),
      m_numForceFieldRays(other.m_numForceFieldRays), m_forceFieldLength(other.m_forceFieldLength),
      m_forceFieldWidth(other.m_forceFieldWidth), m_forceFieldOffset(other.m_forceFieldOffset),
      m_forceFieldMaxForce(other.m_forceFieldMaxForce), m_choppedThisUpdate(other.m_choppedThisUpdate)
{
}

PropulsionShipComponent::~PropulsionShipComponent()
{
}

void PropulsionShipComponent::Activate()
{
    PoweredShipComponent::Activate();
    UpdateRayOrigins();
}

void PropulsionShipComponent::Update(float dt)
{
    GameWorld* world = GetWorld();
    if (world && world->IsPaused())
        return;
    PoweredShipComponent::Update(dt);
    UpdateChop(dt);
    UpdateForceField();
}

void PropulsionShipComponent::SetPosition(const Vector3& position)
{
    PoweredShipComponent::SetPosition(position);
    UpdateRayOrigins();
}

void PropulsionShipComponent::SetRotation(float rotation)
{
    PoweredShipComponent::SetRotation(rotation);
    UpdateRayOrigins();
}

void PropulsionShipComponent::ApplyItemSetupInfo()
{
    const PropulsionObjectItemCreateInfo* item = FindItemCreateInfo<PropulsionObjectItemCreateInfo>();
    if (!item)
        return;
    SetSharedInfo(GetNameString(), item->GetPlaceableInfo());
    m_setupInfo.maxForce = item->GetComponentSetup().maxForce;
    m_setupInfo.responsiveness = item->GetComponentSetup().responsiveness;
}

void PropulsionShipComponent::PlaceOnGrid(const IntVector2& coords, const Vector2& normal, BlockGridObject* grid,
                                          float depth, bool allowResize)
{
    PoweredShipComponent::PlaceOnGrid(coords, normal, grid, depth, allowResize);
    m_axis = normal;
    BuildForceFieldRays();
}

bool PropulsionShipComponent::RestoreOnGrid(BlockGridObject* grid)
{
    m_axis = GetNormal();
    const bool restored = PoweredShipComponent::RestoreOnGrid(grid);
    BuildForceFieldRays();
    return restored;
}

float PropulsionShipComponent::GetAvailableForce() const
{
    if (GetHealthState() != Intact)
        return 0.0f;
    return m_setupInfo.maxForce * GetPowerFraction();
}

Vector3 PropulsionShipComponent::GetPictureOrigin() const
{
    // Where the placeable's update puts its first sprite: the sprite's offset, then the
    // set's place from the object's position, worked out here so that it holds at once
    // after a move.
    SpriteCollection* sprites = GetCurrentSprites();
    if (!sprites || !sprites->GetFirstSprite())
        return Vector3();
    Matrix44 world;
    world.SetScaleRotationTranslation(GetScale(), GetPosition() + GetSpriteOffset(), Vector3(0.0f, 0.0f, 1.0f),
                                      GetRotation());
    Matrix44::Multiply(world, sprites->GetEntries()[0].offset);
    return Matrix44::GetTranslation(world);
}

void PropulsionShipComponent::BuildForceFieldRays()
{
    m_forceFieldRays.clear();
    m_hasForceField = true;
    const int32_t n = m_numForceFieldRays;
    if (n <= 0)
        return;
    m_forceFieldRays.resize(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i)
    {
        ForceFieldRay& ray = m_forceFieldRays[static_cast<size_t>(i)];
        // The fan starts at the left edge; the last ray lies one spacing short of the right.
        ray.localOffset = Vector2(-m_forceFieldWidth * 0.5f + static_cast<float>(i) * m_forceFieldWidth / n,
                                  m_forceFieldOffset);
        ray.length = m_forceFieldLength;
        ray.grid = GetGrid();
        ray.direction = m_axis;
    }
    UpdateRayOrigins();
}

void PropulsionShipComponent::UpdateRayOrigins()
{
    if (m_forceFieldRays.empty())
        return;
    const Vector3 picture = GetPictureOrigin();
    const Vector2 origin(picture.x, picture.y);
    const Vector2 across(m_axis.y, -m_axis.x);
    for (ForceFieldRay& ray : m_forceFieldRays)
    {
        ray.origin = origin + across * ray.localOffset.x + m_axis * ray.localOffset.y;
        ray.direction = m_axis;
    }
}

void PropulsionShipComponent::UpdateForceField()
{
    if (!GetGrid() || !m_hasForceField)
        return;
    const int32_t n = m_numForceFieldRays;
    if (n <= 0 || m_forceFieldRays.empty())
    {
        m_obstruction = 0.0f;
        return;
    }
    const float perRay = GetMaxForce() * GetForceFieldStrength() / static_cast<float>(n);
    int32_t blocked = 0;
    for (const ForceFieldRay& ray : m_forceFieldRays)
        if (!CastForceFieldRay(ray, perRay))
            ++blocked;
    m_obstruction = static_cast<float>(blocked) / static_cast<float>(n);
}

bool PropulsionShipComponent::CastForceFieldRay(const ForceFieldRay& ray, float force)
{
    if (!ray.grid)
    {
        ASSERT(false, L"Force field ray hasn't been initialized.");
        return true;
    }
    // The wind starts at the part, where the update has just put it with its grid: led on by
    // the grid's velocity over the frame it started a frame's travel away from the hull it is
    // tested against, and a ship moving against its wind at a low frame rate found its own
    // deck in it, so its propellers lost their thrust, the hover brake with it, and a ship
    // knocked upwards went on rising. So the cast needs no frame length.
    const Vector2 start = ray.origin;
    const Vector2 end = start + ray.direction * ray.length;
    ForceFieldRayCastCallback callback(ray.grid);
    if (Box2DManager* physics = Box2DManager::Find())
        physics->RayCast(start, end, &callback, ForceFieldRayMask, false);
    if (!callback.hitFixture)
        return true;
    GameObject* hit = PhysicalObject::GetObjectOfFixture(callback.hitFixture);
    PhysicalObject* object = dynamic_cast<PhysicalObject*>(hit);
    if (!object)
        return !callback.touchedOwnGrid;
    if (hit == static_cast<GameObject*>(ray.grid))
        return false;
    // Nearer objects are pushed harder; the sign of the force is the sign of the push,
    // the direction's parts only choose the axis.
    const float s = std::sqrt(Clamp(1.0f - callback.closestFraction, 0.0f, 1.0f)) * force;
    const Vector3 push(std::fabs(ray.direction.x) * s, std::fabs(ray.direction.y) * s, 0.0f);
    const Vector3 at(callback.hitPoint.x, callback.hitPoint.y, 0.0f);
    if (PhysicsController* body = object->GetController())
    {
        body->ApplyLinearImpulse(push, at);
        // What the wind draws towards the own ship the ship takes back: a walker sucked up
        // against the hull of a ship braking downwards otherwise lifted it on a push from
        // nowhere, the brake spun the blades harder, and both went up out of sight. A push
        // away from the ship stays with the object and whatever holds it: taken back, a crumb
        // of earth pressed into the ground under a lifting propeller threw a ship that could
        // not hold itself up into the air. (Only from a body the push moves: the ground takes
        // the wind without giving.)
        PhysicsController* own = ray.grid->GetController();
        const float away = push.x * ray.direction.x + push.y * ray.direction.y;
        if (own && body->GetBodyType() == DynamicBodyType && away < 0.0f)
            own->ApplyLinearImpulse(push * -1.0f, at);
    }
    return !callback.touchedOwnGrid;
}

void PropulsionShipComponent::GetChopBox(Vector3& centre, Vector2& halfSize) const
{
    const Vector3 picture = GetPictureOrigin();
    centre = Vector3(picture.x + m_axis.x * m_damageSensorOffset, picture.y + m_axis.y * m_damageSensorOffset, 0.0f);
    const float hx = m_damageSensorHalfExtent.x, hy = m_damageSensorHalfExtent.y;
    halfSize = Vector2(std::fabs(hx * m_axis.y - hy * m_axis.x), std::fabs(hx * m_axis.x + hy * m_axis.y));
}

void PropulsionShipComponent::UpdateChop(float dt)
{
    m_choppedThisUpdate = false;
    if (!m_applyChopDamage || !GetGrid())
        return;
    m_chopTimer += dt;
    const float strength = GetChopStrength();
    if (strength < NoChopStrength)
        return;
    const float delay = m_maxChopDelay + strength * (m_minChopDelay - m_maxChopDelay);
    if (m_chopTimer < delay)
        return;
    m_chopTimer = 0.0f;

    Vector3 centre;
    Vector2 half;
    GetChopBox(centre, half);
    Box2DManager* physics = Box2DManager::Find();
    if (!physics)
        return;
    const Vector2 lower(centre.x - half.x, centre.y - half.y);
    const Vector2 upper(centre.x + half.x, centre.y + half.y);
    ChopBoxQueryCallback query(GetGrid(), lower, upper);
    physics->QueryAABB(lower, upper, &query);
    if (query.objects.empty())
        return;
    const AABB area(Vector3(centre.x - half.x, centre.y - half.y, 0.0f), Vector3(centre.x + half.x, centre.y + half.y, 0.0f));
    for (GameObject* object : query.objects)
    {
        if (BlockGridObject* grid = dynamic_cast<BlockGridObject*>(object))
        {
            ChopBlockGrid(grid, area, centre);
            m_choppedThisUpdate = true;
        }
        else if (PhysicalObject* physical = dynamic_cast<PhysicalObject*>(object))
        {
            const Creature* creature = dynamic_cast<const Creature*>(physical);
            if (creature && !MayHarm(*creature))
                continue;
            ChopObject(physical, centre);
            m_choppedThisUpdate = true;
        }
    }
}

void PropulsionShipComponent::ChopBlockGrid(BlockGridObject* grid, const AABB& area, const Vector3& centre)
{
    if (!grid || grid == GetGrid())
        return;
    DamageDesc attack = m_damagePerChop;
    attack.knockbackMagnitude = m_knockBackImpulse;
    HitInfo hit;
    const Vector2 random = RandomUnitVector2();
    hit.impactVelocity = Vector3(random.x, random.y, 0.0f);
    hit.hitPosition = centre;
    GameObject* responsible = GetResponsibleObject();
    hit.attackerId = responsible ? responsible->GetId() : InvalidGameObjectId;
    const PropulsionFalloffFunction falloff(*this);
    grid->DamageBlocksInArea(area, attack, hit, &falloff);
}

void PropulsionShipComponent::ChopObject(PhysicalObject* object, const Vector3& centre)
{
    const float strength = GetChopStrength();
    PlaceableCluster* cluster = GetCluster();
    if (!object || strength <= 0.0f || !cluster)
        return;
    GameObject* pilot = cluster->GetPilotObject();
    const GameObjectId attackerId = pilot ? pilot->GetId() : InvalidGameObjectId;
    // The pilot is never chopped.
    if (object->GetId() == attackerId)
        return;
    const float knockback = strength * m_knockBackImpulse;
    DamageDesc attack = m_damagePerChop;
    attack.knockbackMagnitude = knockback;
    const Vector3 target = object->GetAABB().GetCentre();
    Vector3 direction(target.x - centre.x, target.y - centre.y, 0.0f);
    direction.Normalise();
    HitInfo hit;
    hit.impactVelocity = direction;
    hit.hitPosition = target;
    hit.hitNormal = direction;
    hit.attackerId = attackerId;
    if (Creature* creature = dynamic_cast<Creature*>(object))
        creature->ApplyDamage(attack, hit);
    else if (PlaceableObject* placeable = dynamic_cast<PlaceableObject*>(object))
        placeable->ApplyDamage(attack, hit);
    else
        object->ApplyDamage(attack, pilot);
    // The own ship is pushed back.
    BlockGridObject* grid = GetGrid();
    if (PhysicsController* body = grid ? grid->GetController() : nullptr)
        body->ApplyForce(direction * -knockback, body->GetPosition());
}
