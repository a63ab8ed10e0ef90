/*
 * Steers an airship by a flat heading, which holds at zero, wanders at random or leans toward the
 * player's aim point. The moving behaviours pick a new heading when a random timer runs out, and
 * in between they keep adjusting the old one. Each steering pass first bends the heading around
 * obstacle points gathered by random rays, then mirrors it at the area's edges, and only then
 * writes it to the ship's cluster. The heading, the timer and a ring of obstacle points persist
 * between updates, so a deflected heading is the next pass's starting point.
 */
#include "Game/AI/Ships/EnemyShipAI.h"

#include "Box2D/Box2DController.h"
#include "Box2D/Box2DManager.h"
#include "Core/Assert.h"
#include "Core/Math/Random.h"
#include "Game/AI/AIQueries.h"
#include "Game/GameObject/ClosestBlockGridRayCastCallback.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/GameObject/Ship/ConnectedComponentCluster.h"
#include "Game/World/GameWorld.h"

#include <algorithm>

namespace
{
// The rays stop at the cells of these raster layers.
constexpr uint8_t ObstacleRayMask = 31;

Vector3 RandomDirection()
{
    const Vector2 direction = RandomUnitVector2();
    return Vector3(direction.x, direction.y, 0.0f);
}

AABB Widened(const AABB& box, float margin)
{
    return AABB(box.min - Vector3(margin, margin, 0.0f), box.max + Vector3(margin, margin, 0.0f));
}
} // namespace

void EnemyShipAI::Update(float dt)
{
    RunBehaviour(dt);
}

bool EnemyShipAI::RunState(int32_t state, float dt)
{
    switch (state)
    {
    case EnemyShipBehaviour_Hold:
        // Written without Steer, so nearby obstacles cannot push a holding ship into motion.
        m_heading = Vector3();
        WriteSteering(m_heading);
        return true;
    case EnemyShipBehaviour_Wander:
        if (m_changeTimer > 0.0f)
            m_changeTimer -= dt;
        else
        {
            SetHeadingToward(RandomDirection());
            m_changeTimer = RandomRange(m_minChangeTime, m_maxChangeTime);
        }
        Steer();
        return true;
    case EnemyShipBehaviour_Approach:
        if (m_changeTimer > 0.0f)
            m_changeTimer -= dt;
        else
        {
            Vector3 target;
            AIQueries::GetPlayerAimPoint(target);
            const Vector3 centre = m_airship ? m_airship->GetWorldAABB().GetCentre() : Vector3();
            Vector3 toward = target - centre;
            // Height is dropped before the length test, so a player directly above or below also
            // counts as being at the centre.
            toward.z = 0.0f;
            const Vector3 random = RandomDirection();
            const float share = RandomRange(0.0f, 1.0f);
            // The player at the centre gives no pull: the previous heading stays.
            if (toward.Length() >= MinDirectionLength)
            {
                toward.Normalise();
                // A share of 0 gives the random direction, 1 the straight line to the player. With
                // random (0, 1), toward (1, 0) and share 0.75 the sum is (0.75, 0.25), normalised
                // to about (0.95, 0.32).
                SetHeadingToward(random + (toward - random) * share);
            }
            m_changeTimer = RandomRange(m_minChangeTime, m_maxChangeTime);
        }
        Steer();
        return true;
    default:
        return false;
    }
}

void EnemyShipAI::Steer()
{
    AvoidObstacles();
    WriteSteering(m_heading);
}

// Only the cluster's direction is zeroed; the heading, timer and obstacle points stay as they
// were.
void EnemyShipAI::Reset()
{
    WriteSteering(Vector3());
}

// Keeps the heading flat and of unit length; a vector too short to normalise leaves the previous
// heading in place.
void EnemyShipAI::SetHeadingToward(const Vector3& v)
{
    Vector3 direction(v.x, v.y, 0.0f);
    if (direction.Length() < MinDirectionLength)
        return;
    direction.Normalise();
    m_heading = direction;
}

void EnemyShipAI::AddObstaclePoint(const Vector3& point)
{
    if (m_pointCount == MaxObstaclePoints)
    {
        // A full ring gives up its oldest point, so the slot written below is always free.
        m_firstPoint = (m_firstPoint + 1) % MaxObstaclePoints;
        --m_pointCount;
    }
    m_points[(m_firstPoint + m_pointCount) % MaxObstaclePoints] = Vector3(point.x, point.y, 0.0f);
    ++m_pointCount;
}

void EnemyShipAI::AvoidObstacles()
{
    if (!m_airship)
        return;
    const AABB ship = m_airship->GetWorldAABB();
    const Vector3 centre = ship.GetCentre();
    // Half the box's diagonal reaches its corners from the centre: a flat 6 by 8 box gives 5 plus
    // Clearance.
    const float radius = (ship.max - ship.min).Length() * 0.5f + Clearance;
    if (m_pointCount > 0)
    {
        // One old point is forgotten per pass, so without new hits five points are gone after five
        // passes.
        m_firstPoint = (m_firstPoint + 1) % MaxObstaclePoints;
        --m_pointCount;
    }
    CastObstacleRays(centre, radius);
    SteerAroundObstacles(centre, radius);
    const GameWorld* world = m_airship->GetWorld();
    if (const WorldArea* area = world ? world->GetCurrentArea() : nullptr)
        TurnAtAreaEdges(Widened(ship, Clearance), area->GetBoundsWithBorder());
}

void EnemyShipAI::CastObstacleRays(const Vector3& centre, float radius)
{
    Box2DManager* physics = Box2DManager::Find();
    if (!physics)
        return;
    Box2DController* body = dynamic_cast<Box2DController*>(m_airship->GetController());
    const Vector2 from(centre.x, centre.y);
    for (int32_t ray = 0; ray < RaysPerUpdate; ++ray)
    {
        const Vector2 direction = RandomUnitVector2();
        // Only grids are kept: creatures and other bodies are looked through.
        ClosestBlockGridRayCastCallback callback(body ? body->GetBody() : nullptr, 0);
        physics->RayCast(from, from + direction * radius, &callback, ObstacleRayMask, false);
        if (callback.hitFixture)
            AddObstaclePoint(Vector3(callback.hitPoint.x, callback.hitPoint.y, 0.0f));
    }
}

void EnemyShipAI::SteerAroundObstacles(const Vector3& centre, float radius)
{
    if (m_pointCount == 0)
        return;
    Vector3 average;
    for (size_t i = 0; i < m_pointCount; ++i)
        average += GetObstaclePoint(i);
    average /= static_cast<float>(m_pointCount);
    // Despite its name this points from the ship toward the averaged obstacle, hence the
    // subtractions below.
    Vector3 away = average - centre;
    away.z = 0.0f;
    const float distance = away.Length();
    // A point at the centre has no side to be pushed from.
    if (distance < MinDirectionLength)
        return;
    away /= distance;
    Vector3 slide = m_heading - away * Vector3::Dot(m_heading, away);
    // A heading straight at the point has no side to slide to: only the push is left (and
    // without a push the heading stays as it was).
    if (slide.Length() >= MinDirectionLength)
        slide.Normalise();
    else
        slide = Vector3();
    // The push is 0 at the radius or beyond and 1 once the point is Clearance inside it. Heading
    // (0.6, 0.8) with the obstacle along +x slides to (0, 1); a push of 0.5 makes it (-0.5, 1)
    // before normalising.
    const float push = std::min(std::max((radius - distance) / Clearance, 0.0f), 1.0f);
    SetHeadingToward(slide - away * push);
}

void EnemyShipAI::TurnAtAreaEdges(const AABB& widenedShip, const AABB& area)
{
    // Only an outward heading is mirrored, so a ship still over the right edge but already turned
    // left is not turned back out by that edge on the next pass.
    if ((m_heading.x > 0.0f && widenedShip.max.x > area.max.x) ||
        (m_heading.x <= 0.0f && widenedShip.min.x < area.min.x))
        m_heading.x = -m_heading.x;
    if ((m_heading.y > 0.0f && widenedShip.max.y > area.max.y) ||
        (m_heading.y <= 0.0f && widenedShip.min.y < area.min.y))
        m_heading.y = -m_heading.y;
}

void EnemyShipAI::WriteSteering(const Vector3& direction)
{
    if (ConnectedComponentCluster* cluster = m_airship ? m_airship->GetCluster() : nullptr)
        cluster->SetAIMoveDirection(direction);
}
