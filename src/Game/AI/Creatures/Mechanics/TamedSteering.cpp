/*
 * Decides once per update what a tamed creature does and writes its move direction where the
 * player or the ground settles it. Step tests in a fixed order: tamed, player present, held on the
 * hook, grounded. MouseDirection is a pure calculation that Step feeds with the current area's
 * bounds.
 */
#include "Game/AI/Creatures/Mechanics/TamedSteering.h"

#include "Game/AI/AIQueries.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Creatures/OnGroundCreature.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/Items/GrapplingHook/GrapplingHookItem.h"
#include "Game/World/GameView.h"
#include "Game/World/GameWorld.h"

TamedStepResult TamedSteering::Step(OnGroundCreature& creature, Vector3& steering)
{
    // Cleared first, so the caller reads zero for every result except a steered one.
    steering = Vector3();
    if (!creature.IsTamed())
        return TamedStep_Untamed;
    Character* character = AIQueries::GetPlayerCharacter();
    if (!character)
        return TamedStep_NoCharacter;
    GrapplingHookItem* hook = character->GetGrapplingHook();
    if (hook && hook->GetLatchedObject() == &creature)
    {
        Vector3 mouse;
        if (GameView::GetMouseWorldPosition(mouse))
        {
            GameWorld* world = creature.GetWorld();
            WorldArea* area = world ? world->GetCurrentArea() : nullptr;
            steering = MouseDirection(creature.GetPosition(), mouse, area ? area->GetBoundsWithBorder() : AABB(),
                                      area != nullptr);
        }
        // When the mouse position is not available, steering is still zero, so a hooked creature
        // stops but still counts as steered.
        creature.SetMoveDirection(steering);
        return TamedStep_Steered;
    }
    // The move direction is left untouched here, so the caller's wandering can carry on with it.
    if (!creature.IsGrounded())
        return TamedStep_Adrift;
    creature.SetMoveDirection(Vector3());
    return TamedStep_Standing;
}

Vector3 TamedSteering::MouseDirection(const Vector3& position, const Vector3& mouse, const AABB& bounds,
                                      bool hasBounds)
{
    if (hasBounds)
    {
        // Left and right are tested before top and bottom, so they win in the corners. With bounds
        // from x 0 to 200, a mouse at x 8 steers straight left, wherever the creature is.
        if (mouse.x <= bounds.min.x + EdgeBand)
            return Vector3(-1.0f, 0.0f, 0.0f);
        if (mouse.x >= bounds.max.x - EdgeBand)
            return Vector3(1.0f, 0.0f, 0.0f);
        if (mouse.y >= bounds.max.y - EdgeBand)
            return Vector3(0.0f, 1.0f, 0.0f);
        if (mouse.y <= bounds.min.y + EdgeBand)
            return Vector3(0.0f, -1.0f, 0.0f);
    }
    Vector3 direction(mouse.x - position.x, mouse.y - position.y, 0.0f);
    direction.Normalise();
    return direction;
}
