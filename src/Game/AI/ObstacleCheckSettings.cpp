#include "Game/AI/ObstacleCheckSettings.h"

#include "Box2D/Box2DController.h"
#include "Box2D/Box2DManager.h"
#include "Core/Assert.h"
#include "Core/Math/Vector2.h"
#include "Game/AI/CreatureBehaviourClasses.h"
#include "Game/GameObject/ClosestBlockGridRayCastCallback.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/PhysicalObject.h"
#include "Game/GameObject/Placeable/Kinds/DoorObject.h"
#include "Lua/ScriptTableAccessor.h"

namespace
{
constexpr uint8_t ObstacleRayMask = 17;

b2Body* BodyOf(PhysicsController* ignored)
{
    Box2DController* body = dynamic_cast<Box2DController*>(ignored);
    return body ? body->GetBody() : nullptr;
}

// The rays one check may still cast, the physics manager they go to and the body they look
// through (each looked up once a check: a lookup costs as much as a short ray).
//
// The rays' ends travel as two-float values, in registers: a three-float point built on the
// stack and read back as its first two floats stalls the read on the writes of each float,
// and a check's casts are short enough for those stalls to weigh.
struct RayBudget
{
    explicit RayBudget(PhysicsController* ignored) : ignoredBody(BodyOf(ignored)) {}

    int32_t left = ObstacleCheckMaxRays;
    Box2DManager* physics = Box2DManager::Find();
    b2Body* ignoredBody;
};

// What a ray needs to know of its hit: only whether it met a grid (the hit's object stays
// null), or also which grid and what stands in the struck cell (a placeable, a door).
enum class HitDetail
{
    GridOnly,
    Cell,
};

bool CastWith(Box2DManager* physics, Vector2 from, b2Body* ignored, Vector2 to, HitDetail detail,
              ObstacleRayHit& hit);

bool Cast(RayBudget& budget, Vector2 from, Vector2 to, ObstacleRayHit& hit, HitDetail detail = HitDetail::GridOnly)
{
    if (budget.left <= 0)
    {
        hit = ObstacleRayHit();
        return false;
    }
    --budget.left;
    return CastWith(budget.physics, from, budget.ignoredBody, to, detail, hit);
}

float Step(float step)
{
    return step >= ObstacleCheckMinStep ? step : 1.0f;
}

void ReadStep(ScriptTableAccessor& table, const char* key, float& value)
{
    const float read = table.GetFloat(key, value, false);
    if (read >= ObstacleCheckMinStep)
    {
        value = read;
        return;
    }
    LogError(L"%S: \"%S\" of %g is below %g; %g is kept", CreatureBehaviourClasses::SourceNameOf(table), key,
             static_cast<double>(read), static_cast<double>(ObstacleCheckMinStep), static_cast<double>(value));
}

void PitAhead(RayBudget& budget, const ObstacleCheckSettings& s, const Vector3& p, float f,
              ObstacleCheckResult& result)
{
    ObstacleRayHit hit;
    const float x = p.x + f * s.pitLookAheadDist;
    if (Cast(budget, Vector2(x, p.y + s.maxObstacleRaycastY), Vector2(x, p.y + -s.pitDepth), hit))
    {
        result = ObstacleCheck_Clear;
        return;
    }
    const float step = Step(s.pitXIncrement);
    const float last = s.pitLookAheadDist + s.jumpablePitWidth + 2.0f - 0.000001f;
    for (float d = s.pitLookAheadDist + 1.0f; d < last && budget.left > 0; d += step)
    {
        const float x = p.x + d * f;
        if (Cast(budget, Vector2(x, p.y + s.minObstacleRaycastY), Vector2(x, p.y + -s.pitDepth), hit))
        {
            result = ObstacleCheck_JumpablePit;
            return;
        }
    }
    result = ObstacleCheck_UnjumpablePit;
}

void WallGap(RayBudget& budget, const ObstacleCheckSettings& s, const Vector3& p, const Vector3& u,
             ObstacleCheckResult& result)
{
    // Each height's ray runs from (p.x, y) to (p.x, y) + across.
    const float acrossX = u.x * s.obstacleRaycastX;
    const float acrossY = u.y * s.obstacleRaycastX;
    const float farX = p.x + acrossX;
    const float top = p.y + s.unjumpableObstacleYMax;
    const float step = Step(s.wallGapCheckIncrement);
    ObstacleRayHit hit;
    for (float y = p.y; y < top && budget.left > 0; y += step)
    {
        if (Cast(budget, Vector2(p.x, y), Vector2(farX, y + acrossY), hit))
            continue;
        // The first free height: how far up does the gap reach? (Its own height is known to
        // be free: the search goes on from the next step.)
        const float gap = y;
        float ceiling = 9999999.0f;
        for (float r = y + step; r < gap + s.wallGapMinSize && budget.left > 0; r += step)
        {
            if (Cast(budget, Vector2(p.x, r), Vector2(farX, r + acrossY), hit))
            {
                ceiling = r;
                break;
            }
        }
        result = ceiling - gap >= s.wallGapMinSize ? ObstacleCheck_JumpableObstacle : ObstacleCheck_UnjumpableObstacle;
        return;
    }
    result = ObstacleCheck_UnjumpableObstacle;
}
} // namespace

void LoadObstacleCheckSettings(ScriptTableAccessor& table, ObstacleCheckSettings& s)
{
    s.obstacleRaycastX = table.GetFloat("obstacleRaycastX", s.obstacleRaycastX, false);
    s.minObstacleRaycastY = table.GetFloat("minObstacleRaycastY", s.minObstacleRaycastY, false);
    s.maxObstacleRaycastY = table.GetFloat("maxObstacleRaycastY", s.maxObstacleRaycastY, false);
    s.jumpablePitWidth = table.GetFloat("jumpablePitWidth", s.jumpablePitWidth, false);
    ReadStep(table, "pitXIncrement", s.pitXIncrement);
    s.pitDepth = table.GetFloat("pitDepth", s.pitDepth, false);
    s.unjumpableObstacleYMin = table.GetFloat("unjumpableObstacleYMin", s.unjumpableObstacleYMin, false);
    s.unjumpableObstacleYMax = table.GetFloat("unjumpableObstacleYMax", s.unjumpableObstacleYMax, false);
    s.pitLookAheadDist = table.GetFloat("pitLookAheadDist", s.pitLookAheadDist, false);
    s.wallGapMinSize = table.GetFloat("wallGapMinSize", s.wallGapMinSize, false);
    ReadStep(table, "wallGapCheckIncrement", s.wallGapCheckIncrement);
}

bool CastObstacleRay(const Vector3& from, PhysicsController* ignored, const Vector3& to, ObstacleRayHit& hit)
{
    return CastWith(Box2DManager::Find(), Vector2(from.x, from.y), BodyOf(ignored), Vector2(to.x, to.y), HitDetail::Cell,
                    hit);
}

namespace
{
bool CastWith(Box2DManager* physics, Vector2 from, b2Body* ignored, Vector2 to, HitDetail detail,
              ObstacleRayHit& hit)
{
    hit = ObstacleRayHit();
    if (!physics)
        return false;
    ClosestBlockGridRayCastCallback callback(ignored, 0);
    physics->RayCast(from, to, &callback, ObstacleRayMask, false);
    // The callback keeps block-grid fixtures only: any hit is a grid.
    if (detail == HitDetail::GridOnly)
    {
        if (!callback.hitFixture)
            return false;
        hit.kind = ObstacleCheck_Hit;
        return true;
    }
    // The callback keeps block-grid fixtures only: the hit's object is a grid.
    BlockGridObject* grid =
        callback.hitFixture ? static_cast<BlockGridObject*>(PhysicalObject::GetObjectOfFixture(callback.hitFixture))
                            : nullptr;
    if (!grid)
        return false;
    hit.object = grid;
    hit.kind = ObstacleCheck_Hit;
    // The cell between the hit point and a point just beyond it along the ray.
    Vector2 along = to - from;
    along.Normalise();
    const Vector2 inside = callback.hitPoint + along * 0.05f;
    IntVector2 cell;
    // Only a placeable's cell can hold a door: other cells spare the placeable lookup.
    if (grid->GetCellCoords(Vector3(inside.x, inside.y, 0.0f), cell) && grid->GetBlockInstance(cell).IsPlaceableCell())
    {
        if (PlaceableObject* placeable = grid->GetPlaceableSlots().GetAt(cell))
        {
            hit.object = placeable;
            if (dynamic_cast<DoorObject*>(placeable))
                hit.kind = ObstacleCheck_Door;
        }
    }
    return true;
}
} // namespace

void CheckPitAhead(const ObstacleCheckSettings& settings, const Vector3& position, float facingX,
                   PhysicsController* ignored, ObstacleCheckResult& result)
{
    RayBudget budget(ignored);
    PitAhead(budget, settings, position, facingX, result);
}

void CheckObstacleAhead(const ObstacleCheckSettings& s, const Vector3& p, const Vector3& u,
                        PhysicsController* ignored, bool canJump, ObstacleCheckResult& result)
{
    RayBudget budget(ignored);
    ObstacleRayHit hit;
    // Only the ray ahead looks into the struck cell (is it a door?); the rays after it ask
    // only whether they meet a grid.
    const Vector2 at(p.x, p.y);
    if (!Cast(budget, at, Vector2(p.x + u.x * s.obstacleRaycastX, p.y + u.y * s.obstacleRaycastX), hit,
              HitDetail::Cell))
    {
        PitAhead(budget, s, p, u.x, result);
        return;
    }
    if (hit.kind == ObstacleCheck_Door)
    {
        result = ObstacleCheck_Door;
        return;
    }
    if (!canJump)
    {
        result = ObstacleCheck_UnjumpableObstacle;
        return;
    }
    if (Cast(budget, at, Vector2(p.x, p.y + s.unjumpableObstacleYMax), hit))
    {
        result = ObstacleCheck_UnjumpableObstacle;
        return;
    }
    WallGap(budget, s, p, u, result);
}

void FindWallGap(const ObstacleCheckSettings& settings, const Vector3& position, const Vector3& direction,
                 PhysicsController* ignored, ObstacleCheckResult& result)
{
    RayBudget budget(ignored);
    WallGap(budget, settings, position, direction, result);
}
