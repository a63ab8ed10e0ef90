#pragma once
// The ground ahead of a walking creature, tested with a few rays against the block grids:
// whether it may walk on, jump a step, must turn at a wall, can jump a pit or faces a door.
//
//   ObstacleCheckSettings settings;            // the defaults every walking AI starts from
//   LoadObstacleCheckSettings(table, settings); // an "obstacleChecker" table, when it has one
//   ObstacleCheckResult result;
//   CheckObstacleAhead(settings, position, Vector3(facing, 0, 0), ownBody, true, result);
//
// Distances are world units from the creature's position, y up. The steps of the pit and
// wall-gap searches below MinStep are replaced by the default step, and one check casts at
// most MaxRaysPerCheck rays.

#include "Core/Math/Vector3.h"

#include <cstdint>

class GameObject;
class PhysicsController;
class ScriptTableAccessor;

enum ObstacleCheckResult : int32_t
{
    ObstacleCheck_Clear = 0,
    ObstacleCheck_JumpableObstacle = 1,
    ObstacleCheck_UnjumpableObstacle = 2,
    ObstacleCheck_JumpablePit = 3,
    ObstacleCheck_UnjumpablePit = 4,
    ObstacleCheck_Door = 5,
    // One ray met something (never the result of a whole check).
    ObstacleCheck_Hit = 6,
};

struct ObstacleCheckSettings
{
    float obstacleRaycastX = 1.5f;
    float minObstacleRaycastY = -1.0f;
    float maxObstacleRaycastY = 3.0f;
    float jumpablePitWidth = 4.0f;
    float pitXIncrement = 1.0f;
    float pitDepth = 15.0f;
    float unjumpableObstacleYMin = 4.0f;
    float unjumpableObstacleYMax = 8.0f;
    float pitLookAheadDist = 5.0f;
    float wallGapMinSize = 8.0f;
    float wallGapCheckIncrement = 1.0f;
};

// What one obstacle ray met: a grid (kind Hit), a placeable in the struck cell, or a door.
struct ObstacleRayHit
{
    ObstacleCheckResult kind = ObstacleCheck_Clear;
    GameObject* object = nullptr;
};

// The smallest step of the pit and wall-gap searches, and the most rays one check casts.
constexpr float ObstacleCheckMinStep = 0.1f;
constexpr int32_t ObstacleCheckMaxRays = 32;

// Reads the eleven keys, each defaulting to the value held and not required. A step below
// ObstacleCheckMinStep keeps the value held, with a report naming the file and the key.
void LoadObstacleCheckSettings(ScriptTableAccessor& table, ObstacleCheckSettings& settings);

// One ray against the block grids (solid and see-through solid cells), ignoring the body.
// False when nothing, or nothing with an object, was hit.
bool CastObstacleRay(const Vector3& from, PhysicsController* ignored, const Vector3& to, ObstacleRayHit& hit);

void CheckPitAhead(const ObstacleCheckSettings& settings, const Vector3& position, float facingX,
                   PhysicsController* ignored, ObstacleCheckResult& result);
void CheckObstacleAhead(const ObstacleCheckSettings& settings, const Vector3& position, const Vector3& direction,
                        PhysicsController* ignored, bool canJump, ObstacleCheckResult& result);
void FindWallGap(const ObstacleCheckSettings& settings, const Vector3& position, const Vector3& direction,
                 PhysicsController* ignored, ObstacleCheckResult& result);
