/*
 * Keeps a projectile circling an object on an ellipse until it may fly off at the first player.
 * SetProjectile must run first, with the projectile already in a world: it finds the centre and
 * fixes the starting offset and the half-axes. Update then asks ComputeMotion for a velocity
 * relative to the centre, moves the offset by it and places the projectile, until the direction of
 * motion is close enough to the player and it is released.
 */
#include "Game/GameObject/Projectile/ObjectGravitationModifier.h"

#include "Core/Assert.h"
#include "Core/Math/AABB.h"
#include "Core/Math/MathUtils.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/GameObject.h"
#include "Game/GameObject/Projectile/Projectile.h"
#include "Game/World/GameWorld.h"
#include "Game/World/WorldPlayer.h"
#include "Lua/ScriptTableAccessor.h"

#include <cmath>

namespace
{
const WorldPlayer* FirstPlayer(const GameWorld* world)
{
    if (!world || world->GetPlayers().empty())
        return nullptr;
    return world->GetPlayers()[0];
}
} // namespace

ObjectGravitationModifier::ObjectGravitationModifier(ScriptTableAccessor& table)
{
    m_gravitateAroundOwner = table.GetBool("gravitateAroundOwner", false, false);
    // Read only when needed, so the expected key is not asked for when circling the owner.
    if (!m_gravitateAroundOwner)
        m_gravitateObjName = table.GetWString("gravitateObjName", std::wstring(), true);
    m_ellipseExtension = table.GetFloat("ellipseExtension", 10.0f, true);
    m_minSpeed = table.GetFloat("minSpeed", 30.0f, true);
    m_maxSpeed = table.GetFloat("maxSpeed", 30.0f, true);
    m_distForNormalDir = table.GetFloat("distForNormalDir", 100.0f, true);
    m_timeToAllowFireAtPlayer = table.GetFloat("timeToAllowFireAtPlayer", 0.0f, false);
    const float degrees = table.GetFloat("maxAngDegsToFireAtPlayer", 0.0f, true);
    // Stored as a cosine to be compared with a dot product: 60 degrees gives 0.5, and 0 degrees
    // gives 1, which demands an exact aim.
    m_cosFireAngle = std::cos(degrees * 3.14159265358979f / 180.0f);
}

// The centre, the offset and the half-axes are not copied; they belong to one projectile and come
// from SetProjectile.
ObjectGravitationModifier::ObjectGravitationModifier(const ObjectGravitationModifier& other)
    : ProjectileBehaviourModifier(other), m_gravitateAroundOwner(other.m_gravitateAroundOwner),
      m_gravitateObjName(other.m_gravitateObjName), m_ellipseExtension(other.m_ellipseExtension),
      m_minSpeed(other.m_minSpeed), m_maxSpeed(other.m_maxSpeed), m_distForNormalDir(other.m_distForNormalDir),
      m_timeToAllowFireAtPlayer(other.m_timeToAllowFireAtPlayer), m_cosFireAngle(other.m_cosFireAngle)
{
}

ProjectileBehaviourModifier* ObjectGravitationModifier::Clone() const
{
    return ENGINE_NEW ObjectGravitationModifier(*this);
}

void ObjectGravitationModifier::SetProjectile(Projectile* projectile)
{
    ProjectileBehaviourModifier::SetProjectile(projectile);
    // Cleared before the early returns, so a failed lookup leaves no old centre behind and Update
    // takes its path for a lost one.
    m_centre = ObjectReference();
    GameWorld* world = projectile ? projectile->GetWorld() : nullptr;
    if (!world)
        return;
    GameObject* centre = nullptr;
    if (m_gravitateAroundOwner)
        centre = world->FindObjectById(projectile->GetOwnerId());
    else
        centre = world->FindAnyObjectByName(m_gravitateObjName);
    if (!centre)
        return;
    m_centre = ObjectReference(centre->GetId(), centre);
    m_offset = projectile->GetPosition() - centre->GetPosition();
    const AABB box = centre->GetAABB();
    // Half the box plus the extension: a box 20 wide with an extension of 10 gives 20. Measured
    // once, so later changes of the box do not alter the orbit.
    m_a = (box.max.x - box.min.x) * 0.5f + m_ellipseExtension;
    m_b = (box.max.y - box.min.y) * 0.5f + m_ellipseExtension;
}

Vector3 ObjectGravitationModifier::EllipsePoint(float angle, float a, float b)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float denominator = std::sqrt(b * b * c * c + a * a * s * s);
    // Distance from the centre to the ellipse in the given direction. With a = 20 and b = 10,
    // angle 0 gives 200 / 10 = 20 and a right angle gives 200 / 20 = 10. Two zero half-axes give
    // the centre itself.
    const float scale = denominator > 0.0f ? a * b / denominator : 0.0f;
    return Vector3(c * scale, s * scale, 0.0f);
}

void ObjectGravitationModifier::ComputeMotion(const Vector3& centre, Vector3& direction, Vector3& velocity) const
{
    direction = Vector3();
    velocity = Vector3();
    const WorldPlayer* player = FirstPlayer(m_projectile->GetWorld());
    if (!player)
        return;
    const Vector3 playerCentre = player->GetCentrePosition();
    const Vector3 r = playerCentre - centre;
    // True when the player is inside the ellipse. The projectile then holds its offset while the
    // waiting time runs, and afterwards heads straight for the player.
    if ((r.x * r.x) / (m_a * m_a) + (r.y * r.y) / (m_b * m_b) <= 1.0f)
    {
        if (m_timeToAllowFireAtPlayer > 0.0f)
            return;
        direction = playerCentre - m_projectile->GetPosition();
        direction.Normalise();
        velocity = direction * m_maxSpeed;
        return;
    }
    const float theta = SafeAtan2(m_offset.x, m_offset.y);
    const Vector3 onEllipse = EllipsePoint(theta, m_a, m_b);
    // The tangent is approximated by a small step along the ellipse toward growing angles.
    Vector3 tangent = EllipsePoint(theta + 0.01f, m_a, m_b) - onEllipse;
    tangent.Normalise();
    Vector3 back = onEllipse - m_offset;
    const float d = back.Normalise();
    // The further off the ellipse, the more the path turns back to it and the closer the speed
    // comes to m_minSpeed. With distForNormalDir 100, a distance of 25 gives t = 0.25; speeds of
    // 10 and 30 then give 30 - 20 * 0.25 = 25.
    const float t = m_distForNormalDir != 0.0f ? Clamp(d / m_distForNormalDir, 0.0f, 1.0f) : 1.0f;
    direction = Lerp(tangent, back, t);
    direction.Normalise();
    velocity = direction * (m_maxSpeed + (m_minSpeed - m_maxSpeed) * t);
}

void ObjectGravitationModifier::Update(float dt)
{
    if (!m_projectile)
    {
        LogError(L"ObjectGravitationModifier not initialized.");
        return;
    }
    GameWorld* world = m_projectile->GetWorld();
    if (!world || !world->IsObjectAlive(m_centre))
    {
        m_projectile->SetVelocity(Vector3(0.0f, 25.0f, 0.0f));
        return;
    }
    if (m_orbiting)
    {
        const Vector3 centre = m_centre.object->GetPosition();
        Vector3 direction, velocity;
        ComputeMotion(centre, direction, velocity);
        // The offset is relative to the centre, so the orbit travels along when the centre moves.
        m_offset += velocity * dt;
        m_projectile->SetPosition(centre + m_offset);
        bool fire = false;
        const WorldPlayer* player = FirstPlayer(world);
        if (m_timeToAllowFireAtPlayer <= 0.0f && player)
        {
            Vector3 toPlayer = player->GetCentrePosition() - m_projectile->GetPosition();
            toPlayer.Normalise();
            fire = Vector3::Dot(direction, toPlayer) >= m_cosFireAngle;
        }
        if (fire)
        {
            m_orbiting = false;
            // From here on the projectile flies by its own velocity. Until then its position is
            // set directly and the velocity held at zero, so that the two do not add up.
            m_projectile->SetVelocity(velocity);
        }
        else
            m_projectile->SetVelocity(Vector3());
    }
    // Counted down after the motion, so the update in which it runs out still cannot release the
    // projectile.
    if (m_timeToAllowFireAtPlayer > 0.0f)
        m_timeToAllowFireAtPlayer -= dt;
}
