#pragma once
// The mind of a computer-held airship's captain: it keeps one assignment per control panel
// and gun of the ship and two per crew member (guard, attack an invader), decides from the
// player's distance and presence what the ship is doing (its state) and wants (its goal),
// turns the goal into assignment priorities and hands the assignments, best first, to crew
// members by writing their orders. The crew AI carries the orders out; the goal also sets
// the flight behaviour of the ship's EnemyShipAI.
//
//   state     Disabled (no crew or no blocks), Idle, Engaged (player within 100 units or
//             aboard); Engaged never goes back to Idle
//   goal      Idle: Patrol; Engaged: RepelBoarders with the player aboard, else within 75
//             units Bombard (or Reposition while no gun can hit), farther Approach; a ship
//             whose centre the player cannot see yet Approaches whatever its distance
//
// A new desire must last: the goal timer is re-set (0.5 s, 5 s for RepelBoarders) on every
// update while the desire equals the goal, and a differing desire switches the goal only once
// the timer has run down. Assignments of equal priority keep their order (a stable sort).
// Crew members that gave a station up are excluded from it until the lists are emptied,
// every 5 to 20 seconds.

#include "Core/Math/Vector3.h"
#include "Core/STL/STLTypes.h"
#include "Game/AI/BehaviourSkeleton.h"
#include "Game/AI/Firing/BallisticAimer.h"
#include "Game/GameObject/Placeable/PlaceableHandle.h"
#include "Game/World/GameObjectId.h"

#include <cstdint>

class Airship;
class Character;
class CrewCharacter;
class GameObject;
class PlaceableObject;

enum AssignmentType : int32_t
{
    AssignmentType_ControlPanel = 0,
    AssignmentType_Turret = 1,
    AssignmentType_Guard = 2,
    AssignmentType_AttackInvader = 3,
    // Known to the look-ups (always equal to another of its kind); never made.
    AssignmentType_Reserved = 4,
};

struct CrewAssignment
{
    int32_t kind = AssignmentType_ControlPanel;
    // Guard and AttackInvader: the member the assignment belongs to.
    GameObjectId crewId = InvalidGameObjectId;
    // Members that gave this station up: not chosen again until the list is emptied.
    Vector<GameObjectId> excludedCrew;
    GameObjectId assignedCrew = InvalidGameObjectId;
    float distance = 0.0f;
    // 1 for the nearest to the player of its family (guns; guards and attackers), 0 the farthest.
    float closeness = 0.0f;
    bool canFire = false;
    bool fightingPlayer = false;
    bool inUse = false;
    float priority = 0.0f;
    // ControlPanel and Turret: the ship component.
    PlaceableHandle placeable;

    bool IsExcluded(GameObjectId id) const;
};

enum ShipState : int32_t
{
    ShipState_Idle = 0,
    ShipState_Engaged = 1,
    ShipState_Disabled = 2,
};

enum CaptainGoal : int32_t
{
    CaptainGoal_None = 0,
    CaptainGoal_Patrol = 1,
    CaptainGoal_Approach = 2,
    CaptainGoal_Reposition = 3,
    CaptainGoal_Bombard = 4,
    CaptainGoal_RepelBoarders = 5,
};

class CaptainAI : protected BehaviourSkeleton
{
public:
    static constexpr float EngageDistance = 100.0f;
    static constexpr float BombardDistance = 75.0f;
    static constexpr float GoalHoldTime = 0.5f;
    static constexpr float RepelHoldTime = 5.0f;

    // Assignments for every station already on the ship (none for null), then Idle.
    explicit CaptainAI(Airship* airship);
    ~CaptainAI() override {}

    // Runs in the ship's update while the world is not paused.
    virtual void Update(float dt);
    // The ship is fighting the player.
    virtual bool IsEngaged() const { return m_states.Get() == ShipState_Engaged; }
    bool IsInCombat() const { return IsEngaged(); }

    // A control panel or a gun joined the ship: a station the crew may be sent to. Anything
    // else, or a station already known, adds nothing.
    void AddComponentAssignment(GameObject* component);
    // An object leaves the ship or the world: a station loses its assignment, a crew member
    // the assignments it holds.
    void RemoveAssignment(GameObject* object);
    // The member no longer serves its assignment; a member leaving its station is excluded
    // from it unless keepEligible.
    void ReleaseCrewMember(CrewCharacter* member, bool keepEligible);
    // A member chose a target: when it is the player, its guard and attack assignments count
    // as fighting the player for this update.
    void OnCrewTargeting(CrewCharacter* member, GameObject* target);

    // The goal the state and the player's place ask for (None while Disabled: no change).
    static int32_t DesiredGoal(int32_t state, bool boarderAlive, float playerDistanceSquared, int32_t turretCount,
                               int32_t firingTurretCount);
    // The goal timer falls by dt while positive, then the desire is taken through it (see
    // the header); None changes nothing.
    void StepGoal(float dt, int32_t desired);
    // The priorities of the goal's weights, then the assignments sorted best first.
    void SetPriorities(int32_t goal);
    // The member for the assignment's station at position: the nearest free (or control
    // panel holding) member not excluded, else the holder of a lower assignment; null.
    CrewCharacter* ChooseCrewMember(const CrewAssignment& assignment, const Vector3& position);

    int32_t GetState() const { return m_states.Get(); }
    void SetState(int32_t state) { m_states.Store(state); }
    int32_t GetGoal() const { return m_goal; }
    float GetGoalTimer() const { return m_goalTimer; }
    float GetExclusionTimer() const { return m_exclusionTimer; }
    int32_t GetTurretCount() const { return m_turretCount; }
    int32_t GetFiringTurretCount() const { return m_firingTurretCount; }
    const ObjectReference& GetBoarder() const { return m_boarder; }
    Vector<CrewAssignment>& GetAssignments() { return m_assignments; }
    const Vector<CrewAssignment>& GetAssignments() const { return m_assignments; }
    Airship* GetAirship() const { return m_airship; }

private:
    CaptainAI(const CaptainAI&) = delete;
    CaptainAI& operator=(const CaptainAI&) = delete;

    void RefreshAssignments();
    // The player's character: whether it boards the ship, and how far it is.
    void FollowTarget(int32_t state) override;
    bool RunState(int32_t state, float dt) override;
    void ReportInvalidState(int32_t state) const override;
    void TurretPass(const Character* player);
    void CrewPass(const Character* player);
    bool CanTurretHit(PlaceableObject* turret, Character* player) const;
    void CarryOut();
    void CarryOutStation(CrewAssignment& assignment);
    void CarryOutGuard(size_t index);
    void CarryOutAttack(size_t index);
    // The index of the assignment the member holds, other than skip; -1 without one.
    int32_t FindHeld(GameObjectId member, int32_t skip) const;
    void Unassign(GameObjectId member, int32_t keep);
    CrewCharacter* GetMember(GameObjectId id) const;
    bool IsBoarderAlive() const;

    Airship* m_airship;
    Vector<CrewAssignment> m_assignments;
    int32_t m_goal = CaptainGoal_None;
    ObjectReference m_boarder;
    float m_goalTimer = 0.0f;
    float m_exclusionTimer = 0.0f;
    BallisticAimer m_aimer;
    int32_t m_turretCount = 0;
    int32_t m_firingTurretCount = 0;
    float m_playerDistanceSquared = 0.0f;
};
