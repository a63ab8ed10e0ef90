/*
 * Runs a countdown shared by ground and air movement. When it has run out, a new move direction is
 * written to the creature, the timer is redrawn and one reversal is allowed again. The obstacle
 * reaction runs last in every update, so it tests the direction just chosen and may overwrite it.
 */
#include "Game/AI/Creatures/Mechanics/CreatureWanderer.h"

#include "Core/Math/Random.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Creatures/OnGroundCreature.h"

void CreatureWanderer::OnGround(OnGroundCreature& creature, const Creature* target, bool towardTarget, float dt)
{
    // The update that uses up the timer does not choose yet: 0.01 left with dt 0.02 gives -0.01,
    // and the next update draws. The overshoot is dropped, because the timer is then assigned
    // afresh.
    if (m_timer > 0.0f)
    {
        m_timer -= dt;
    }
    else
    {
        const Vector3 direction = towardTarget && target
                                      ? selectors.ChooseTowards(target->GetAimPoint().x, creature.GetPosition().x)
                                      : selectors.ChooseIdle();
        creature.SetMoveDirection(direction);
        m_timer = DrawChangeTime();
        reaction.AllowReverse();
    }
    reaction.ReactOnGround(creature);
}

void CreatureWanderer::InAir(OnGroundCreature& creature, const Creature* target, bool towardTarget, float dt)
{
    if (m_timer > 0.0f)
    {
        m_timer -= dt;
    }
    else
    {
        const Vector2 random = RandomUnitVector2();
        const Vector3 heading =
            AirHeading(creature, target, towardTarget, Vector3(random.x, random.y, 0.0f));
        const float speed = RandomRange(settings.inAirMoveMoveMultMin, settings.inAirMoveMoveMultMax);
        // The heading has unit length, so the length of the stored move direction carries the
        // speed draw.
        creature.SetMoveDirection(heading * speed);
        m_timer = DrawChangeTime();
        reaction.AllowReverse();
    }
    reaction.ReactInAir(creature);
}

Vector3 CreatureWanderer::AirHeading(const OnGroundCreature& creature, const Creature* target, bool towardTarget,
                                     const Vector3& r) const
{
    Vector3 d = r;
    if (towardTarget && target)
    {
        const Vector3 goal = target->GetAimPoint() + Vector3(0.0f, settings.inAirPositionFromTargetHeight, 0.0f);
        Vector3 e = goal - creature.GetPosition();
        // Normalise turns e into the unit vector towards the goal and returns the former length,
        // which the two range tests need.
        const float distance = e.Normalise();
        if (distance < settings.minGoalFireDist)
        {
            // With both weights 0.5, r (0, 1) and e (1, 0), this gives (-0.5, 0.5), normalised to
            // about (-0.71, 0.71): away from the goal, yet still random.
            d = r * settings.inAirMoveRandomWeight - e * settings.inAirMoveToTargetWeight;
            d.Normalise();
        }
        else if (distance > settings.maxGoalFireDist)
        {
            d = r * settings.inAirMoveRandomWeight + e * settings.inAirMoveToTargetWeight;
            d.Normalise();
        }
    }
    // A rider on the creature's back lifts it.
    if (const Character* character = dynamic_cast<const Character*>(target))
    {
        // Independent of towardTarget, so a rider lifts an idle wanderer too.
        if (character->GetGroundObjectId() == creature.GetId())
        {
            d.y = 1.0f;
            d.Normalise();
        }
    }
    return d;
}

float CreatureWanderer::DrawChangeTime() const
{
    return RandomRange(settings.changeMoveMinTime, settings.changeMoveMaxTime);
}
