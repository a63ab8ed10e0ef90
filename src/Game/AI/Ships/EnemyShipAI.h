#pragma once
// Flies an airship whose controls a pilot hostile to the player holds: it picks a heading,
// keeps clear of the grids around the ship and of the area's edges, and writes the heading
// as the ship's steering direction every frame. The airship makes it when such a pilot takes
// the controls and deletes it when the controls are released; the ship's captain chooses
// the behaviour.
//
//   Hold      the heading and the steering are zero
//   Wander    a random heading, drawn again every 3 to 6 seconds
//   Approach  a random heading pulled toward the player by a random share
//
// Obstacles: each update four rays of |ship box| / 2 + 7 units go out from the ship's centre
// in random directions; grid hits join a queue of at most 16 points (the oldest leaves one
// per update). The heading slides along the queue's average point and is pushed away from it
// the nearer it lies. A vector too short to give a direction (shorter than 1e-6: a heading
// straight at that point, a point at the centre, a player at the centre) keeps the previous
// heading.

#include "Core/Math/AABB.h"
#include "Core/Math/Vector3.h"
#include "Game/AI/BehaviourSkeleton.h"

#include <cstddef>
#include <cstdint>

class Airship;

enum EnemyShipBehaviour : int32_t
{
    EnemyShipBehaviour_Hold = 0,
    EnemyShipBehaviour_Wander = 1,
    EnemyShipBehaviour_Approach = 2,
};

class EnemyShipAI : protected BehaviourSkeleton
{
public:
    static constexpr size_t MaxObstaclePoints = 16;
    static constexpr int32_t RaysPerUpdate = 4;
    // The margin around the ship's box the rays reach beyond and the area edges are kept at.
    static constexpr float Clearance = 7.0f;
    // Shorter vectors give no direction.
    static constexpr float MinDirectionLength = 1e-6f;

    // The two bounds of the time between heading changes, in seconds.
    EnemyShipAI(Airship* airship, float minChangeTime, float maxChangeTime)
        : BehaviourSkeleton(EnemyShipBehaviour_Hold, EnemyShipBehaviour_Approach, EnemyShipBehaviour_Hold,
                            NoDeadState),
          m_minChangeTime(minChangeTime), m_maxChangeTime(maxChangeTime), m_airship(airship)
    {
    }
    ~EnemyShipAI() override {}

    // By behaviour (above); an unknown behaviour is reported ("Invalid behaviour state: %d")
    // and the steering is left alone.
    virtual void Update(float dt);
    // The ship's steering direction becomes zero.
    void Reset();

    // The obstacle step on the queue as it stands: slide along the average point, pushed
    // away by (radius - its distance) / 7 clamped to [0, 1]. Nothing without points.
    void SteerAroundObstacles(const Vector3& centre, float radius);
    // Turns the heading's x (and y) around when the widened ship box already crosses the
    // area box on the side the heading points to.
    void TurnAtAreaEdges(const AABB& widenedShip, const AABB& area);
    // Appends a hit point, the oldest leaving first when the queue is full.
    void AddObstaclePoint(const Vector3& point);

    int32_t GetBehaviour() const { return m_states.Get(); }
    void SetBehaviour(int32_t behaviour) { m_states.Store(behaviour); }
    const Vector3& GetHeading() const { return m_heading; }
    void SetHeading(const Vector3& heading) { m_heading = heading; }
    float GetChangeTimer() const { return m_changeTimer; }
    void SetChangeTimer(float seconds) { m_changeTimer = seconds; }
    // The queued points, oldest first.
    size_t GetObstaclePointCount() const { return m_pointCount; }
    const Vector3& GetObstaclePoint(size_t index) const
    {
        return m_points[(m_firstPoint + index) % MaxObstaclePoints];
    }
    Airship* GetAirship() const { return m_airship; }
    float GetMinChangeTime() const { return m_minChangeTime; }
    float GetMaxChangeTime() const { return m_maxChangeTime; }

private:
    EnemyShipAI(const EnemyShipAI&) = delete;
    EnemyShipAI& operator=(const EnemyShipAI&) = delete;

    bool RunState(int32_t state, float dt) override;
    // The heading kept clear of obstacles and written as the steering.
    void Steer();
    // The heading becomes the direction of v, unless v is too short to have one.
    void SetHeadingToward(const Vector3& v);
    void CastObstacleRays(const Vector3& centre, float radius);
    void AvoidObstacles();
    void WriteSteering(const Vector3& direction);

    float m_minChangeTime;
    float m_maxChangeTime;
    Airship* m_airship;
    Vector3 m_heading;
    float m_changeTimer = 0.0f;
    // The queue, a ring of fixed size: no allocation while flying.
    Vector3 m_points[MaxObstaclePoints];
    size_t m_firstPoint = 0;
    size_t m_pointCount = 0;
};
