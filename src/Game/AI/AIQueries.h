#pragma once
// Line-of-sight and player queries the behaviours of characters and creatures share.
//
//   if (AIQueries::HasLineOfSight(this, target->GetAimPoint(), target)) ...

#include "Core/Math/Vector2.h"
#include "Core/Math/Vector3.h"

#include <cstdint>

class BaseAI;
class Character;
class Faction;
class GameObject;
class GameWorld;
class PlaceableObject;
struct PlaceableHandle;

class AIQueries
{
public:
    // Whether a ray from the AI's character's aim point to point first meets target (the
    // character's own body and sensors looked through).
    static bool HasLineOfSight(const BaseAI* ai, const Vector2& point, const GameObject* target);
    // Whether anything lies within distance of the character's aim point, horizontally
    // towards point.
    static bool IsBlockedTowards(const BaseAI* ai, const Vector2& point, float distance);
    // The rays the two queries above cast so far (for measurement).
    static uint64_t GetSightRayCount();
    // The first player character of the played world; null without one.
    static Character* GetPlayerCharacter();
    // That character's aim point; (0, 0, 0) without one.
    static void GetPlayerAimPoint(Vector3& out);
    // Whether the player sees the point: it lies in the view of the game's camera. Without
    // a camera (nothing is seen through one) every point counts as seen.
    static bool IsSeenByPlayer(const Vector3& point);
    // Whether a shooter of that side may fire from the point now. One that is not the
    // player's friend holds its fire until the player sees where it shoots from: nothing the
    // player cannot see harms him (a gun beyond the screen's edge, a boss just outside the
    // view).
    static bool MayFireFrom(const Faction& shooter, const Vector3& point);
    static float Distance2D(const Vector2& a, const Vector2& b) { return (a - b).Length(); }
    // Sort order of records with a "priority": the higher first.
    template <typename Record>
    static bool CompareByPriorityDescending(const Record& a, const Record& b)
    {
        return a.priority > b.priority;
    }
    // The placeable the link names while its grid is alive in the world and still holds the
    // same placeable in the same slot; null otherwise (an empty link, a destroyed grid, a
    // slot reused).
    static PlaceableObject* GetLinkedPlaceable(const PlaceableHandle& link, const GameWorld* world);
};
