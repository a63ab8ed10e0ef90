/*
 * Turns what lies ahead into an answer and carries it out on the creature. The React methods probe
 * the world along the move direction and hand a result to the Answer methods, which look it up in
 * the ground or air table and pass it to Carry. Callers that already have a result can enter at
 * the Answer methods. The reversal flag is the only state kept between updates, and AllowReverse
 * must set it again before another turn is possible.
 */
#include "Game/AI/Creatures/Mechanics/ObstacleReaction.h"

#include "Core/Assert.h"
#include "Game/GameObject/Creatures/OnGroundCreature.h"

namespace
{
// Compared with a squared length, so it stands for a move direction shorter than 0.001.
constexpr float StillSquared = 0.000001f;

void ReportUnexpected(int32_t result)
{
    LogError(L"Unexpected obstacle check result encounterd: %d", result);
}
} // namespace

// The two tables differ only in the jumpable cases and the unjumpable pit; the other results are
// answered alike for both.
ObstacleAnswer ObstacleReaction::GroundAnswerOf(GroundReactionTable table, int32_t result)
{
    const bool mantis = table == GroundReactionTable::Mantis;
    switch (result)
    {
    case ObstacleCheck_Clear:
        return ObstacleAnswer_None;
    case ObstacleCheck_JumpableObstacle:
    case ObstacleCheck_JumpablePit:
        return mantis ? ObstacleAnswer_JumpNow : ObstacleAnswer_JumpUp;
    case ObstacleCheck_UnjumpableObstacle:
    case ObstacleCheck_Door:
        return ObstacleAnswer_ReverseOrStop;
    case ObstacleCheck_UnjumpablePit:
        return mantis ? ObstacleAnswer_ReverseOrStop : ObstacleAnswer_None;
    default:
        ReportUnexpected(result);
        return ObstacleAnswer_None;
    }
}

// Pits are listed with Clear so that they count as expected results and are not reported.
ObstacleAnswer ObstacleReaction::AirAnswerOf(int32_t result)
{
    switch (result)
    {
    case ObstacleCheck_JumpableObstacle:
    case ObstacleCheck_UnjumpableObstacle:
    case ObstacleCheck_Door:
        return ObstacleAnswer_ReverseOrStop;
    case ObstacleCheck_Clear:
    case ObstacleCheck_JumpablePit:
    case ObstacleCheck_UnjumpablePit:
        return ObstacleAnswer_None;
    default:
        ReportUnexpected(result);
        return ObstacleAnswer_None;
    }
}

ObstacleAnswer ObstacleReaction::ReactOnGround(OnGroundCreature& creature)
{
    const Vector3 direction = creature.GetMoveDirection();
    // Without a direction there is nowhere to look. This also keeps a creature stopped by
    // ReverseOrStop from being checked again until it gets a new direction.
    if (direction.LengthSquared() < StillSquared)
        return ObstacleAnswer_None;
    // Starting at Clear means a check that leaves the result untouched leads to no answer.
    ObstacleCheckResult result = ObstacleCheck_Clear;
    CheckObstacleAhead(settings, creature.GetPosition(), direction, creature.PhysicalObject::GetController(), true,
                       result);
    return AnswerOnGround(creature, result);
}

ObstacleAnswer ObstacleReaction::ReactInAir(OnGroundCreature& creature)
{
    const Vector3 direction = creature.GetMoveDirection();
    if (direction.LengthSquared() < StillSquared)
        return ObstacleAnswer_None;
    const Vector3 from = creature.GetPosition();
    ObstacleRayHit hit;
    // The direction is not normalised, so the ray grows with it: a direction of length 2 and an
    // obstacleRaycastX of 3 reach 6 units ahead.
    if (!CastObstacleRay(from, creature.PhysicalObject::GetController(), from + direction * settings.obstacleRaycastX,
                         hit))
        return ObstacleAnswer_None;
    // Any hit other than a door counts as a wall, including one whose kind is a jumpable obstacle.
    // The air table answers all of these with ReverseOrStop.
    return AnswerInAir(creature, hit.kind == ObstacleCheck_Door ? ObstacleCheck_Door : ObstacleCheck_UnjumpableObstacle);
}

ObstacleAnswer ObstacleReaction::AnswerOnGround(OnGroundCreature& creature, int32_t result)
{
    return Carry(creature, GroundAnswerOf(table, result));
}

ObstacleAnswer ObstacleReaction::AnswerInAir(OnGroundCreature& creature, int32_t result)
{
    return Carry(creature, AirAnswerOf(result));
}

// JumpNow matches neither branch and changes nothing on the creature; the returned answer is how
// the caller learns of it.
ObstacleAnswer ObstacleReaction::Carry(OnGroundCreature& creature, ObstacleAnswer answer)
{
    if (answer == ObstacleAnswer_JumpUp)
        JumpUp(creature);
    else if (answer == ObstacleAnswer_ReverseOrStop)
        ReverseOrStop(creature);
    return answer;
}

void ObstacleReaction::ReverseOrStop(OnGroundCreature& creature)
{
    Vector3 direction = creature.GetMoveDirection();
    // With the flag set, x 1 becomes -1 and the flag is spent; a second block sets x to 0. That
    // keeps a creature between two walls from flipping on every update. The y part is kept in both
    // cases.
    if (m_reverseAllowed)
    {
        m_reverseAllowed = false;
        direction.x = -direction.x;
    }
    else
    {
        direction.x = 0.0f;
    }
    creature.SetMoveDirection(direction);
}

void ObstacleReaction::JumpUp(OnGroundCreature& creature)
{
    creature.SetJumpRequested(true);
    creature.SetJumpDirection(Vector3(0.0f, 1.0f, 0.0f));
}
