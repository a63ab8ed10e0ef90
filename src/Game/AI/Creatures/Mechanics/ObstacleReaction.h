#pragma once
// How a walking creature answers what lies ahead of it: it jumps a step or a pit, turns at
// a wall or a door (once; a second block before its next wander choice stops it), and walks
// on over a cliff edge. In the air it only turns at walls and doors. The answer is written
// to the creature's wishes (move direction, jump request).
//
//   result                 walkers (basilisk, glider, merchant)   mantis
//   Clear                  nothing                                nothing
//   JumpableObstacle       jump up                                jump at once (its own jump)
//   UnjumpableObstacle     reverse or stop                        reverse or stop
//   JumpablePit            jump up                                jump at once
//   UnjumpablePit          nothing (walks on)                     reverse or stop
//   Door                   reverse or stop                        reverse or stop
//
//   m_reaction.AllowReverse();             // at every wander choice
//   m_reaction.ReactOnGround(*creature);   // every update

#include "Game/AI/ObstacleCheckSettings.h"

#include <cstdint>

class OnGroundCreature;

enum ObstacleAnswer : int32_t
{
    ObstacleAnswer_None = 0,
    ObstacleAnswer_JumpUp = 1,
    ObstacleAnswer_ReverseOrStop = 2,
    // The mantis's own jump: the caller carries it out.
    ObstacleAnswer_JumpNow = 3,
};

enum class GroundReactionTable : int32_t
{
    Walker = 0,
    Mantis = 1,
};

class ObstacleReaction
{
public:
    // The answer of the table to a check result; an unexpected result is reported
    // ("Unexpected obstacle check result encounterd: %d") and answered with nothing.
    static ObstacleAnswer GroundAnswerOf(GroundReactionTable table, int32_t result);
    static ObstacleAnswer AirAnswerOf(int32_t result);

    // The ground ahead along the move direction, answered; nothing is checked while the
    // creature does not move.
    ObstacleAnswer ReactOnGround(OnGroundCreature& creature);
    // A wall or door along the move direction, answered. Pits ahead change nothing in the
    // air, so they are not looked for.
    ObstacleAnswer ReactInAir(OnGroundCreature& creature);
    // The answer to a result, carried out (the mantis's jump is left to the caller).
    ObstacleAnswer AnswerOnGround(OnGroundCreature& creature, int32_t result);
    ObstacleAnswer AnswerInAir(OnGroundCreature& creature, int32_t result);

    // Turns back while a reversal is allowed (and uses it up), else stops: x of the move
    // direction negated, or set to 0.
    void ReverseOrStop(OnGroundCreature& creature);
    // Asks for a jump straight up.
    static void JumpUp(OnGroundCreature& creature);

    void AllowReverse() { m_reverseAllowed = true; }
    bool IsReverseAllowed() const { return m_reverseAllowed; }

    ObstacleCheckSettings settings;
    GroundReactionTable table = GroundReactionTable::Walker;

private:
    ObstacleAnswer Carry(OnGroundCreature& creature, ObstacleAnswer answer);

    bool m_reverseAllowed = false;
};
