#pragma once
// Moves the player, and what travels with the player, from one area of a world to
// another: over an edge of the map, to given coordinates, or to a special area. A request
// shows the loading page (with a loading tip) at once; the move happens at the end of the
// next frame, so that the page is drawn once before the world is rebuilt. Arrivals outside
// the new area widen its border (the overhang) until they and the camera's view are back
// inside; a transition may unlock the upper atmosphere achievements.
//
//   transitions.StartAreaTransition(player, AreaTransition_Right, true, 0, 0);
//   ...                       // each frame: transitions.Update()

#include "Core/Math/AABB.h"
#include "Core/Math/IntVector2.h"
#include "Core/Math/Vector3.h"
#include "Core/STL/STLTypes.h"
#include "Game/World/AreaOverhang.h"
#include "Game/World/AreaTransitionRequest.h"

#include <cstdint>
#include <string>

class GameObject;
class GameWorld;
class WorldArea;
class LoadingTips;

class AreaTransitions
{
public:
    // The loading page shown while an area transition is pending.
    static constexpr const char* LoadingNewAreaPagePath = "../Data/UI/Pages/LoadingNewAreaPage.lua";
    // How long a loading tip stays on the information page (seconds).
    static constexpr float LoadingTipSeconds = 1.5f;

    explicit AreaTransitions(GameWorld& world);
    ~AreaTransitions();

    // The tips of the loading page, owned from then on (replacing any before).
    void SetLoadingTips(LoadingTips* tips);

    // Asks for the player (and, withShip, the ship the player rides and the docks' active
    // ship with its riders) to move to another area: over an edge (kinds 0-3), or to the
    // target coordinates (kind 5).
    void StartAreaTransition(GameObject* player, int32_t kind, bool withShip, int32_t targetX, int32_t targetY);
    // Asks for the object to be taken to the special area of that name (kind 4).
    void StartObjectTeleport(GameObject* object, const std::wstring& destination);
    // Once per frame, after the world's objects: a request of the frame before is carried
    // out, one of this frame waits for the next; then the overhang check.
    void Update();
    // Carries out the pending request. A transition that cannot be made (from no area,
    // off the map, to an unknown special area, a lost player, an unknown kind) leaves the
    // world, the map, the area cache and the docks as they were; false then.
    bool TransitionBetweenAreas();
    // Drops a pending request (a new or loaded game must not run the last game's).
    void CancelRequest();
    // Where the player arrives: the mirrored point of the edge crossed (kinds 0-3) or the
    // player spawn point (kinds 4 and 5), keeping the z of the position.
    Vector3 ComputeArrivalPosition(const Vector3& position, int32_t kind, const AABB& oldBounds,
                                   const AABB& newBounds) const;

    // Ends the overhang once every listed object still alive and the camera's view lie
    // inside the area's own bounds again.
    void UpdateAreaOverhang();
    // Undoes the overhang at once: the area's own bounds come back.
    void RestoreAreaOverhang();
    // Forgets the overhang without touching the area (it belonged to an area that is gone).
    void ForgetAreaOverhang() { m_areaOverhang.Reset(); }

    const AreaTransitionRequest& GetRequest() const { return m_transition; }
    bool IsRunning() const { return m_transitionRunning; }
    const AreaOverhang& GetAreaOverhang() const { return m_areaOverhang; }

private:
    AreaTransitions(const AreaTransitions&) = delete;
    AreaTransitions& operator=(const AreaTransitions&) = delete;

    void ShowLoadingNewAreaPage();
    void EndTransitionRequest();
    // The transition itself; TransitionBetweenAreas pauses the sound around it and ends
    // the request whatever it gives.
    bool PerformTransition();
    // Places the arrivals and widens the area's border for those outside it.
    // How far in from its edge a walker arriving on foot looks for ground below, and how
    // far down: well within a harmless fall; ground further below is no landing.
    static constexpr float ArrivalGroundReach = 8.0f;
    static constexpr float ArrivalGroundDrop = 24.0f;
    // Whether a solid cell of the area lies under the stretch from the point to inward
    // units beside it, at most ArrivalGroundDrop below it (and not below the bounds).
    bool HasGroundBelow(const WorldArea& area, const Vector3& point, float inward, const AABB& bounds) const;
    // The height to put feet at so that they stand on the area's ground rather than inside
    // it: the point's own height when its cell is not solid.
    float LiftOutOfGround(const WorldArea& area, const Vector3& feet) const;
    // Where along the edge a walker arriving there stands over ground: its own x when the
    // column under its feet holds ground at or below them, else the middle of the first
    // such column within inward units in from it (its own x when there is none).
    float StepOverGround(const WorldArea& area, const Vector3& feet, float inward) const;
    void PlaceTravellers(const Vector<AreaTransitionTraveller>& travellers, const AABB& oldBounds);
    void RunTransitionAchievementChecks(const IntVector2& left, const IntVector2& target);

    GameWorld& m_world;
    LoadingTips* m_tips = nullptr;
    AreaTransitionRequest m_transition;
    bool m_transitionRunning = false;
    AreaOverhang m_areaOverhang;
};
