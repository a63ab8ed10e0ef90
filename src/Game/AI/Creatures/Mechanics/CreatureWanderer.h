#pragma once
// Where a creature goes between two choices: every "changeMoveMinTime" to
// "changeMoveMaxTime" seconds it draws a new move direction, and every update it answers
// the obstacles ahead of it (a new choice allows one reversal at a wall).
//
// On the ground it draws among still, right and left (the idle selector, or the selector of
// the target's side when it goes towards a target). In the air it draws a random heading;
// towards a target it closes in from beyond "maxGoalFireDist", backs off within
// "minGoalFireDist" and otherwise keeps the random heading; it climbs while the target
// stands on it, and its speed is scaled by a draw between "inAirMoveMoveMultMin" and
// "inAirMoveMoveMultMax".
//
//   m_wander.OnGround(*creature, target, true, dt);
//   m_wander.InAir(*creature, target, false, dt);

#include "Game/AI/Creatures/Mechanics/DirectionSelectors.h"
#include "Game/AI/Creatures/Mechanics/ObstacleReaction.h"

class Creature;
class OnGroundCreature;

struct WanderSettings
{
    float changeMoveMinTime = 1.0f;
    float changeMoveMaxTime = 1.0f;
    float inAirMoveToTargetWeight = 0.5f;
    float inAirMoveRandomWeight = 0.5f;
    // How far above the target's aim point an air wanderer heads for.
    float inAirPositionFromTargetHeight = 0.0f;
    float inAirMoveMoveMultMin = 1.0f;
    float inAirMoveMoveMultMax = 1.0f;
    float minGoalFireDist = 25.0f;
    float maxGoalFireDist = 100.0f;
};

class CreatureWanderer
{
public:
    // towardTarget: draw from the target's side (ground) or steer for it (air); without a
    // target the creature wanders idly.
    void OnGround(OnGroundCreature& creature, const Creature* target, bool towardTarget, float dt);
    void InAir(OnGroundCreature& creature, const Creature* target, bool towardTarget, float dt);

    // The heading of an air choice before the speed draw: r the random unit heading.
    Vector3 AirHeading(const OnGroundCreature& creature, const Creature* target, bool towardTarget,
                       const Vector3& r) const;
    // A time until the next choice, between the two settings.
    float DrawChangeTime() const;

    float GetTimer() const { return m_timer; }
    void SetTimer(float timer) { m_timer = timer; }

    WanderSettings settings;
    DirectionSelectors selectors;
    ObstacleReaction reaction;

private:
    float m_timer = 0.0f;
};
