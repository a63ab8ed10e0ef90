#pragma once
// A tamed creature under the player: while the player's grappling hook holds it, it goes
// where the mouse points; otherwise it drifts in the air or stands on the ground.
//
// The mouse direction, against the bounds of the current area: within 10 units of the left
// or right edge it is straight left or right, else within 10 of the top or bottom straight
// up or down, else the unit vector from the creature to the mouse.
//
//   Vector3 steering;
//   switch (TamedSteering::Step(*creature, steering)) { ... }

#include "Core/Math/AABB.h"
#include "Core/Math/Vector3.h"

#include <cstdint>

class OnGroundCreature;

enum TamedStepResult : int32_t
{
    // No longer tamed: the AI goes back to its idle state.
    TamedStep_Untamed = 0,
    // No player character: nothing done.
    TamedStep_NoCharacter = 1,
    // Held on the hook: the move direction follows the mouse (steering holds it).
    TamedStep_Steered = 2,
    // Free in the air: the AI lets it wander.
    TamedStep_Adrift = 3,
    // Free on the ground: it stands.
    TamedStep_Standing = 4,
};

class TamedSteering
{
public:
    // How far inside the area's edges the mouse turns the steering straight.
    static constexpr float EdgeBand = 10.0f;

    static TamedStepResult Step(OnGroundCreature& creature, Vector3& steering);
    // The steering direction for the mouse at mouse (a creature at position, the area's
    // bounds); hasBounds false: no area, only the vector to the mouse.
    static Vector3 MouseDirection(const Vector3& position, const Vector3& mouse, const AABB& bounds, bool hasBounds);
};
