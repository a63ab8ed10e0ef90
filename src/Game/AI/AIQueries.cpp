/*
 * Answers the questions behaviours ask about sight, obstacles, the player and linked placeables,
 * keeping no state but a count of the rays cast. The ray queries start at the character's aim
 * point and use the closest hit; without a character or a physics manager they answer false and
 * cast nothing. The player queries go through the active world's first player and the game
 * camera's view.
 */
#include "Game/AI/AIQueries.h"

#include "Box2D/Box2DManager.h"
#include "Game/AI/BaseAI.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/ClosestObjectRayCastCallback.h"
#include "Game/GameObject/PhysicalObject.h"
#include "Game/GameObject/Placeable/PlaceableHandle.h"
#include "Core/Math/AABB.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/Faction.h"
#include "Game/World/GameView.h"
#include "Game/World/WorldPlayer.h"

namespace
{
constexpr uint8_t SightRayMask = 17;
uint64_t g_sightRays = 0;
} // namespace

uint64_t AIQueries::GetSightRayCount()
{
    return g_sightRays;
}

bool AIQueries::HasLineOfSight(const BaseAI* ai, const Vector2& point, const GameObject* target)
{
    Character* character = ai ? ai->GetCharacter() : nullptr;
    Box2DManager* physics = Box2DManager::Find();
    if (!character || !physics)
        return false;
    const Vector3 from = character->GetAimPoint();
    ClosestObjectRayCastCallback callback(character->PhysicalObject::GetController(), 0);
    ++g_sightRays;
    physics->RayCast(Vector2(from.x, from.y), point, &callback, SightRayMask, false);
    // A ray that hits nothing is no line of sight either: the point has to be chosen so that the
    // ray reaches the target's body.
    return callback.hitFixture && PhysicalObject::GetObjectOfFixture(callback.hitFixture) == target;
}

bool AIQueries::IsBlockedTowards(const BaseAI* ai, const Vector2& point, float distance)
{
    Character* character = ai ? ai->GetCharacter() : nullptr;
    Box2DManager* physics = Box2DManager::Find();
    if (!character || !physics)
        return false;
    const Vector3 a = character->GetAimPoint();
    // Only the side of the point matters, not its height or how far away it is. From an aim point
    // at (10, 2) towards x = 4 with distance 3, the ray ends at (7, 2). An equal x counts as left.
    const Vector2 end(point.x <= a.x ? a.x - distance : a.x + distance, a.y);
    ClosestObjectRayCastCallback callback(character->PhysicalObject::GetController(), 0);
    ++g_sightRays;
    physics->RayCast(Vector2(a.x, a.y), end, &callback, SightRayMask, true);
    return callback.hitFixture != nullptr;
}

Character* AIQueries::GetPlayerCharacter()
{
    WorldPlayer* player = ActiveWorld::GetFirstPlayer();
    // Null too when the player's object is not a Character.
    return player ? dynamic_cast<Character*>(player->GetPlayerObject()) : nullptr;
}

void AIQueries::GetPlayerAimPoint(Vector3& out)
{
    Character* character = GetPlayerCharacter();
    out = character ? character->GetAimPoint() : Vector3();
}

PlaceableObject* AIQueries::GetLinkedPlaceable(const PlaceableHandle& link, const GameWorld* world)
{
    // The cheap tests come first, so IsValid is asked only about a link that names a grid, and the
    // pointer is handed out only once it has agreed.
    return !link.IsEmpty() && link.grid && link.IsValid(world) ? link.placeable : nullptr;
}

bool AIQueries::IsSeenByPlayer(const Vector3& point)
{
    AABB view;
    if (!GameView::GetViewRect(view))
        return true;
    // Points on the edge count as seen; z is ignored.
    return point.x >= view.min.x && point.x <= view.max.x && point.y >= view.min.y && point.y <= view.max.y;
}

bool AIQueries::MayFireFrom(const Faction& shooter, const Vector3& point)
{
    // Creatures that attack whatever they meet are no side's friends, nor the player's foes
    // by their relations: all but the player's friends wait to be seen.
    return shooter.IsFriendlyTo(FactionType::Player) || IsSeenByPlayer(point);
}
