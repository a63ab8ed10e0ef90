/*
 * Turns a touch on a sensor body into a blast in two separate steps. The contact callback filters
 * what touched the sensor and raises a flag; the owner's update later reads the flag, calls
 * Explode and clears it, as Explode leaves it set. The sensor is a second body beside the owner's,
 * so its transform has to be copied over whenever the owner moves.
 */
#include "Game/GameObject/Explosion/ContactExplosive.h"

#include "Box2D/Box2DController.h"
#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Explosion/Explosion.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/SerializeObject.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptTableAccessor.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

ContactExplosive::ContactExplosive(ScriptTableAccessor& table, PhysicsOwner* physicsOwner)
{
    m_damage.attackType = AttackType_Explosion;
    ScriptTableAccessor physics;
    if (table.GetTable("explosiveSensor", physics))
    {
        m_sensor = ENGINE_NEW Box2DController(this, physicsOwner);
        if (m_sensor)
            m_sensor->Load(physics, Vector2(0.0f, 0.0f), 0.0f);
        // Read only along with a sensor, since the id selects among that sensor's fixtures.
        m_explosiveFixtureId = table.GetInt("explosiveFixtureId", 0, true);
    }
    m_explosiveEffect = table.GetWString("explosiveEffect", L"", true);
    m_splashRadius = table.GetFloat("splashRadius", 0.0f, true);
    ScriptTableAccessor damage;
    if (table.GetTable("damage", damage))
        m_damage.Load(damage);
}

// The triggered flag is not copied, so a copy of an explosive that has been touched still waits
// for its own contact. The sensor is cloned with this object as its listener.
ContactExplosive::ContactExplosive(const ContactExplosive& other, PhysicsOwner* physicsOwner)
    : ObjectContactListener(), m_explosiveFixtureId(other.m_explosiveFixtureId),
      m_explosiveEffect(other.m_explosiveEffect), m_splashRadius(other.m_splashRadius), m_damage(other.m_damage)
{
    if (other.m_sensor)
        m_sensor = static_cast<Box2DController*>(other.m_sensor->Clone(this, physicsOwner));
}

ContactExplosive::~ContactExplosive()
{
    delete m_sensor;
    m_sensor = nullptr;
}

// Only raises the flag, because Box2D locks its world during contact callbacks and bodies cannot
// be created there.
void ContactExplosive::OnContactBegin(const ContactReport& report)
{
    if (!report.otherFixture)
    {
        ASSERT(false, L"GetGameObjectFromFixture does not suppor NULL fixtures.");
        return;
    }
    GameObject* owner = GetOwner();
    GameObject* other = SerializeObject::OwnerOf(report.otherController);
    if (!other || other == owner)
        return;
    GameWorld* world = owner ? owner->GetWorld() : nullptr;
    if (world && other == world->GetCurrentArea())
        return;
    if (CanExplodeOn(other))
        m_triggered = true;
}

Vector3 ContactExplosive::GetExplosionPosition() const
{
    if (!m_sensor)
        return Vector3(0.0f, 0.0f, 0.0f);
    GameObject* owner = GetOwner();
    const float z = owner ? owner->GetPosition().z : 0.0f;
    b2Body* body = m_sensor->GetBody();
    b2Fixture* chosen = nullptr;
    for (b2Fixture* fixture = body ? body->GetFixtureList() : nullptr; fixture; fixture = fixture->GetNext())
    {
        chosen = fixture;
        // The id is the low 16 bits of the user data read as a signed number, so 0x0003FFFF gives
        // -1. If no fixture matches, the last one in the list remains chosen.
        if (static_cast<int16_t>(fixture->GetUserData().pointer & 0xFFFFu) == m_explosiveFixtureId)
            break;
    }
    if (!chosen)
    {
        const Vector3 at = m_sensor->GetPosition();
        return Vector3(at.x, at.y, z);
    }
    b2AABB box;
    // A disabled Box2D body has no broad-phase proxies to read a box from, so the box is computed
    // from the shape and the body's transform.
    if (body->IsEnabled())
        box = chosen->GetAABB(0);
    else
        chosen->GetShape()->ComputeAABB(&box, body->GetTransform(), 0);
    const b2Vec2 centre = box.GetCenter();
    return Vector3(centre.x, centre.y, z);
}

void ContactExplosive::Explode()
{
    OnBeforeExplode();
    const Vector3 at = GetExplosionPosition();
    GameObject* owner = GetOwner();
    GameWorld* world = owner ? owner->GetWorld() : nullptr;
    if (!m_explosiveEffect.empty() && world)
    {
        if (Explosion* explosion = world->CreateObjectOfType<Explosion>(m_explosiveEffect, &at, 0.0f))
        {
            // Source, radius and damage must be in place before Activate, which may set the blast
            // off at once. An explosion the world does not accept is discarded here.
            explosion->SetSource(Vector3(0.0f, 1.0f, 0.0f), owner->GetId());
            explosion->SetSplashRadius(m_splashRadius);
            explosion->SetDamage(m_damage);
            if (world->AddObject(explosion))
                explosion->Activate();
            else
                GameWorld::DiscardObject(explosion);
        }
    }
    OnAfterExplode();
}

Vector3 ContactExplosive::GetSensorPosition() const
{
    GameObject* owner = GetOwner();
    return owner ? owner->GetPosition() : Vector3(0.0f, 0.0f, 0.0f);
}

void ContactExplosive::UpdateSensorTransform()
{
    GameObject* owner = GetOwner();
    if (!m_sensor || !owner)
        return;
    m_sensor->SetPosition(GetSensorPosition());
    m_sensor->SetAngle(owner->GetRotation());
}

void ContactExplosive::ActivateSensor()
{
    if (!m_sensor)
        return;
    // Placed before it is activated, so that it does not enter the world at an outdated position
    // and touch things there.
    UpdateSensorTransform();
    m_sensor->Activate();
}

void ContactExplosive::DeactivateSensor()
{
    if (m_sensor)
        m_sensor->RemoveFromWorld();
}

void ContactExplosive::DetachSensor()
{
    if (m_sensor)
        m_sensor->Detach();
}
