#pragma once
// The behaviour of an airship's crew member: it takes the order the captain (or the player)
// wrote into the member, walks the ship along paths of the ship's path-finding grid (opening
// and closing doors on the way), mans guns and control panels, and shoots at hostile
// creatures and hostile ships' blocks with its weapon or its gun through two firing patterns.
//
//   objectType = "CrewAI"
//   ...the NPCAI keys...
//   maxSightRange = 100                -- on foot, with a line of sight
//   maxSightRangeInArtillery = 100     -- at a gun, without one
//   onFootFiringPattern = { objectType = "BurstFiringPattern", ... }
//   turretFiringPattern = { objectType = "ConstantFiringPattern", ... }
//
// States: Guard (fight on foot where it stands), ManStation (at its station), GoToStation,
// MoveTo, Attack (an invader) and Dead. A new order (the member's order-started flag is
// false) is taken on the next update; so is the member's current order on the first update
// of a new AI, since AIs are not saved and a member loaded with its order started would
// otherwise never act on it.
//
// A target on a hostile ship is one of its standing cells within range, drawn uniformly:
// the cells of the square around the member that meet the ship's occupied box are counted,
// an index drawn, and the cell found again; no list is kept.

#include "Core/Math/Vector3.h"
#include "Core/STL/STLTypes.h"
#include "Game/AI/Characters/NPCAI.h"
#include "Game/AI/Firing/BallisticAimer.h"
#include "Game/AI/Pathfinding/PathFindingGrid.h"
#include "Game/GameObject/Character/CrewOrder.h"

#include <cstdint>

class Airship;
class CrewCharacter;
class FiringPattern;
class GameObject;
class ScriptTableAccessor;

enum CrewState : int32_t
{
    CrewState_Guard = 0,
    CrewState_ManStation = 1,
    CrewState_GoToStation = 2,
    CrewState_MoveTo = 3,
    CrewState_Attack = 4,
    CrewState_Dead = 5,
};

// What MoveTo answers.
enum CrewMoveResult : int32_t
{
    CrewMove_Moving = 0,
    CrewMove_Finished = 1, // without arriving, or no path
    CrewMove_Arrived = 2,
};

class CrewAI : public NPCAI
{
public:
    // A station is manned from within this distance of its interaction position.
    static constexpr float StationReach = 8.0f;
    // Seconds on one path before it is planned again (with a door being handled: the longer).
    static constexpr float PathTimeout = 3.0f;
    static constexpr float DoorPathTimeout = 15.0f;
    // A current node at least this far (squared) from the member re-plans the path.
    static constexpr float MaxNodeDistanceSquared = 30.0f;
    // How far beyond a ladder's step-off node a member goes to take hold of the ladder.
    static constexpr float LadderReach = 0.6f;

    explicit CrewAI(ScriptTableAccessor& table);
    CrewAI(const CrewAI& other);
    ~CrewAI() override;

    BaseAI* Clone() const override;
    void Render(const Frustum& frustum, RenderQueue* queue) override;
    void Update(float dt) override;
    bool IsAggressive() const override { return false; }
    // The townsperson's steps never run for a crew member: to its controller it stays idle.
    bool IsIdle() const override { return true; }
    void OnDamaged(const HitInfo&) override {}

    // Walks toward the target along the ship's grid (see CrewMoveResult).
    int32_t MoveTo(float dt, const Vector3& target, bool allowPartial);
    // Whether the node may be passed over now (its door and its action allow it).
    bool IsNodePassable(const PathNode& node) const;
    // Follows the node of the path: writes the controller's commands; true once it is done.
    bool FollowNode(float dt, size_t index);

    int32_t GetState() const { return m_states.Get(); }
    void ChangeState(int32_t state);
    const CrewOrder& GetOrder() const { return m_order; }
    Vector<PathNode>& GetPath() { return m_path; }
    size_t GetPathIndex() const { return m_pathIndex; }
    void SetPathIndex(size_t index) { m_pathIndex = index; }
    float GetPathTimer() const { return m_pathTimer; }
    int32_t GetDoorIndex() const { return m_doorIndex; }
    bool GetDoorWasOpen() const { return m_doorWasOpen; }
    float GetMaxSightRange() const { return m_maxSightRange; }
    float GetMaxSightRangeInArtillery() const { return m_maxSightRangeInArtillery; }
    FiringPattern* GetOnFootPattern() const { return m_onFootPattern; }
    FiringPattern* GetTurretPattern() const { return m_turretPattern; }
    bool IsFiring() const { return m_firing != 0.0f; }

    // The target found in range of the member's aim point (the first hostile creature, else
    // a standing cell of the first hostile ship); with sight, only what is in sight.
    struct Target
    {
        GameObject* object = nullptr;
        Vector3 point;
        float radius = 0.0f;
    };
    bool FindTarget(float range, bool needSight, Target& target);
    // Cells read by the ship target searches so far (for measurement).
    static uint64_t GetCellsRead();

private:
    CrewAI& operator=(const CrewAI&) = delete;

    CrewCharacter* GetMember() const;
    bool RunState(int32_t state, float dt) override;
    void ReportInvalidState(int32_t state) const override;
    // The ship's centre kept, then the member's death followed.
    void FollowOwner(float dt) override;
    // A dying member is dead to its crew behaviour.
    bool HasOwnerDied() const override;
    // Dead is entered as any other change of state (it drops the item in use).
    void EnterDeadState() override { ChangeState(CrewState_Dead); }
    void TakeOrder(CrewCharacter* member);
    void OnFootCombat(float dt);
    void StationCombat(float dt);
    void StationWalk(float dt);
    void ManStation(PlaceableObject* placeable);
    void MoveStep(float dt);
    void AttackStep(float dt);
    bool PickShipCell(const Airship* ship, float range, Vector3& point) const;
    void StopUsingItem();
    void ClearPath();
    // Node handlers; each answers whether its node is done.
    bool WalkNode(float dt, size_t index, size_t lookAhead);
    // To the node's x (shifted), then stopping; done once stopped.
    bool ArriveNode(float dt, size_t index, float shift = 0.0f);
    void DoorAction(const PathNode& node);
    class DoorObject* DoorAt(int32_t index) const;

    float m_maxSightRange = 100.0f;
    float m_maxSightRangeInArtillery = 100.0f;
    CrewOrder m_order;
    Vector<PathNode> m_path;
    size_t m_pathIndex = 0;
    Vector3 m_shipPosition;
    float m_pathTimer = 0.0f;
    int32_t m_doorIndex = -1;
    bool m_doorWasOpen = false;
    float m_firing = 0.0f;
    Vector3 m_aimPoint;
    BallisticAimer m_aimer;
    FiringPattern* m_onFootPattern = nullptr;
    FiringPattern* m_turretPattern = nullptr;
    Vector3 m_shipCentre;
    // False until the first update has taken the member's order.
    bool m_orderTaken = false;
};
