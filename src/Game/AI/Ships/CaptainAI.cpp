/*
 * Runs a ship's crew from one list of assignments: its panels and turrets, plus a guard and an
 * attack entry per member. An update refreshes the list, works out the ship's state, picks a goal,
 * scores and sorts the entries by that goal's weights, then walks them from the highest priority
 * down to give orders. The steps share m_assignments and depend on this order: choosing crew
 * relies on the sort, and the scores use distances measured while the ship is engaged. Members are
 * kept as ids and looked up when needed, and the goal also sets how the ship flies.
 */
#include "Game/AI/Ships/CaptainAI.h"

#include "Core/Assert.h"
#include "Core/Math/Random.h"
#include "Game/AI/AIQueries.h"
#include "Game/AI/Ships/EnemyShipAI.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Character/CrewCharacter.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/GameObject/Ship/Components/ArtilleryShipComponent.h"
#include "Game/GameObject/Ship/Components/ControlPanelShipComponent.h"
#include "Game/World/GameWorld.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace
{
// One row of the table below. SetPriorities multiplies an entry's own score by the factor for its
// kind, so the factors decide which kinds win crew under a goal.
struct GoalWeights
{
    // Used as the priority itself: a panel has no score of its own to scale.
    float controlPanel;
    float turret;
    float guard;
    float attackInvader;
    // The EnemyShipBehaviour the ship's flight is switched to while the goal lasts.
    int32_t flight;
};

// Indexed by goal; None changes nothing.
const GoalWeights Weights[] = {
    {0.0f, 0.0f, 0.0f, 0.0f, EnemyShipBehaviour_Hold},   // None
    {1.0f, 0.1f, 0.1f, 0.0f, EnemyShipBehaviour_Wander}, // Patrol
    {1.0f, 0.5f, 0.1f, 0.0f, EnemyShipBehaviour_Approach},
    {1.0f, 0.5f, 0.1f, 0.0f, EnemyShipBehaviour_Wander}, // Reposition
    {0.1f, 1.0f, 0.0f, 0.0f, EnemyShipBehaviour_Hold},   // Bombard
    {0.1f, 0.1f, 0.5f, 1.0f, EnemyShipBehaviour_Hold},   // RepelBoarders
};

// Stations are tied to a placeable and can be held by different members; the crew kinds below
// belong to one fixed member through crewId.
bool IsStation(int32_t kind)
{
    return kind == AssignmentType_ControlPanel || kind == AssignmentType_Turret;
}

// Tells a member who has arrived from one still walking there; only the former earns the second
// bonus in a turret's score.
bool IsAtStation(const Character* character)
{
    const int32_t state = character->GetMovementState();
    return state == CharacterState_AtControlPanel || state == CharacterState_AtArtillery;
}

// Closeness among distances: 1 for the nearest, 0 for the farthest; all 1 when they are
// (nearly) the same.
void SetCloseness(Vector<CrewAssignment>& assignments, bool (*inFamily)(int32_t))
{
    // The range is taken within one family only, so turrets are compared with turrets and crew
    // with crew. Distances 10, 20 and 30 give 1, (20 - 30) / (10 - 30) = 0.5 and 0. The tolerance
    // test in the second loop also keeps a single entry, or equal distances, from dividing by
    // zero.
    float smallest = 0.0f;
    float largest = 0.0f;
    bool any = false;
    for (const CrewAssignment& assignment : assignments)
        if (inFamily(assignment.kind))
        {
            smallest = any ? std::min(smallest, assignment.distance) : assignment.distance;
            largest = any ? std::max(largest, assignment.distance) : assignment.distance;
            any = true;
        }
    for (CrewAssignment& assignment : assignments)
        if (inFamily(assignment.kind))
            assignment.closeness = std::fabs(largest - smallest) <= 1e-6f
                                       ? 1.0f
                                       : (assignment.distance - largest) / (smallest - largest);
}

bool IsTurretKind(int32_t kind)
{
    return kind == AssignmentType_Turret;
}

bool IsCrewKind(int32_t kind)
{
    return kind == AssignmentType_Guard || kind == AssignmentType_AttackInvader;
}
} // namespace

// Exclusions belong to one assignment: a member barred from this station can still be chosen for
// another.
bool CrewAssignment::IsExcluded(GameObjectId id) const
{
    return std::find(excludedCrew.begin(), excludedCrew.end(), id) != excludedCrew.end();
}

// Placeables already on the ship get their assignments here; AddComponentAssignment passes over
// those that are neither panel nor artillery. Guard and attack entries are left to the first
// RefreshAssignments.
CaptainAI::CaptainAI(Airship* airship)
    : BehaviourSkeleton(ShipState_Idle, ShipState_Disabled, ShipState_Disabled, NoDeadState), m_airship(airship)
{
    if (m_airship)
        for (PlaceableObject* placeable : m_airship->GetPlaceableSlots().GetSlots())
            if (placeable)
                AddComponentAssignment(placeable);
    m_states.Force(ShipState_Idle);
}

// Null without a ship or world, for the invalid id, or when the world finds no such crew member.
// Callers look the member up again each time instead of keeping a pointer, and have to handle
// null.
CrewCharacter* CaptainAI::GetMember(GameObjectId id) const
{
    const GameWorld* world = m_airship ? m_airship->GetWorld() : nullptr;
    return world && id != InvalidGameObjectId ? world->GetObjectAs<CrewCharacter>(id, true) : nullptr;
}

void CaptainAI::AddComponentAssignment(GameObject* component)
{
    PlaceableObject* placeable = dynamic_cast<PlaceableObject*>(component);
    int32_t kind;
    if (dynamic_cast<ControlPanelShipComponent*>(component))
        kind = AssignmentType_ControlPanel;
    else if (dynamic_cast<ArtilleryShipComponent*>(component))
        kind = AssignmentType_Turret;
    else
        return;
    // The ship tells of a new placeable before the placeable learns its slot: the link is
    // made from the ship's list.
    PlaceableHandle link = PlaceableHandle::Of(placeable);
    if (link.IsEmpty() && m_airship)
    {
        const auto& placeables = m_airship->GetPlaceableSlots().GetSlots();
        const auto found = std::find(placeables.begin(), placeables.end(), placeable);
        // A placeable that has no link and is not in the ship's list either gets no assignment.
        if (found == placeables.end())
            return;
        link.grid = m_airship;
        link.gridId = m_airship->GetId();
        link.index = static_cast<int16_t>(found - placeables.begin());
        link.placeable = placeable;
    }
    // Adding the same placeable again changes nothing: one entry per kind, grid and slot index.
    for (const CrewAssignment& assignment : m_assignments)
        if (assignment.kind == kind && assignment.placeable.index == link.index &&
            assignment.placeable.grid == link.grid)
            return;
    CrewAssignment assignment;
    assignment.kind = kind;
    assignment.placeable = link;
    m_assignments.push_back(assignment);
}

// A station's entry is taken out by moving the last one into its place, so indices into the list
// do not survive this call. For a crew member only the held assignments are freed here; the guard
// and attack entries go in RefreshAssignments once the member is off the crew list.
void CaptainAI::RemoveAssignment(GameObject* object)
{
    if (!object)
        return;
    for (size_t i = 0; i < m_assignments.size(); ++i)
        if (IsStation(m_assignments[i].kind) && m_assignments[i].placeable.placeable == object)
        {
            m_assignments[i] = m_assignments.back();
            m_assignments.pop_back();
            return;
        }
    if (CrewCharacter* member = dynamic_cast<CrewCharacter*>(object))
        Unassign(member->GetId(), -1);
}

// Frees what the member holds except the entry at index keep; -1 keeps nothing. The CarryOut
// methods call it before they assign, which leaves a member holding at most one entry.
void CaptainAI::Unassign(GameObjectId member, int32_t keep)
{
    if (member == InvalidGameObjectId)
        return;
    for (size_t i = 0; i < m_assignments.size(); ++i)
        if (static_cast<int32_t>(i) != keep && m_assignments[i].assignedCrew == member)
            m_assignments[i].assignedCrew = InvalidGameObjectId;
}

// Index of the first entry the member holds, passing over the index skip (-1 passes over none), or
// -1 when there is none.
int32_t CaptainAI::FindHeld(GameObjectId member, int32_t skip) const
{
    for (size_t i = 0; i < m_assignments.size(); ++i)
        if (static_cast<int32_t>(i) != skip && m_assignments[i].assignedCrew == member)
            return static_cast<int32_t>(i);
    return -1;
}

// Takes a member off duty. One with an order to operate a placeable loses only that station and,
// unless keepEligible is set, is barred from it, so that ChooseCrewMember does not send the same
// member straight back. With any other order, all that the member holds is freed and nobody is
// barred.
void CaptainAI::ReleaseCrewMember(CrewCharacter* member, bool keepEligible)
{
    if (!member)
        return;
    const CrewOrder& order = member->GetOrder();
    if (order.kind != CrewOrderKind_OperatePlaceable)
    {
        Unassign(member->GetId(), -1);
        return;
    }
    const GameWorld* world = m_airship ? m_airship->GetWorld() : nullptr;
    if (!order.placeable.IsValid(world))
        return;
    for (CrewAssignment& assignment : m_assignments)
        if (IsStation(assignment.kind) && assignment.placeable.placeable == order.placeable.placeable)
        {
            if (!keepEligible && !assignment.IsExcluded(member->GetId()))
                assignment.excludedCrew.push_back(member->GetId());
            if (assignment.assignedCrew == member->GetId())
                assignment.assignedCrew = InvalidGameObjectId;
        }
}

// Marks the member's guard and attack entries as fighting the player, which adds 0.6 to both
// scores in the next SetPriorities. Update clears the marks at its end, so the report has to come
// again before each update in which it should count. Targets other than the player are ignored.
void CaptainAI::OnCrewTargeting(CrewCharacter* member, GameObject* target)
{
    if (m_states.Get() == ShipState_Disabled || !member || !target || target != AIQueries::GetPlayerCharacter())
        return;
    bool guard = false;
    bool attack = false;
    for (CrewAssignment& assignment : m_assignments)
        if (assignment.crewId == member->GetId())
        {
            // Both kinds are looked for because RefreshAssignments adds them as a pair; a member
            // who joined since then has neither yet.
            if (assignment.kind == AssignmentType_Guard)
                guard = assignment.fightingPlayer = true;
            else if (assignment.kind == AssignmentType_AttackInvader)
                attack = assignment.fightingPlayer = true;
        }
    if (!guard)
        LogError(L"Could not find assignment for guard");
    if (!attack)
        LogError(L"Could not find assignment for AttackInvader");
}

void CaptainAI::Update(float dt)
{
    if (!m_airship)
        return;
    // Has to come first: the steps below score and hand out entries, and would otherwise meet
    // stations that are gone and miss members who have just joined.
    RefreshAssignments();
    RunBehaviour(dt);
    // A ship the player cannot see yet comes closer before it stops to bombard: its guns
    // hold their fire out of his sight, and a ship holding there would never be seen.
    float goalDistanceSquared = m_playerDistanceSquared;
    // DesiredGoal bombards only below BombardDistance, so raising the distance to exactly that
    // value is enough to make an engaged ship approach. A larger distance is kept as it is.
    if (!AIQueries::IsSeenByPlayer(m_airship->GetWorldAABB().GetCentre()))
        goalDistanceSquared = std::max(goalDistanceSquared, BombardDistance * BombardDistance);
    StepGoal(dt, DesiredGoal(m_states.Get(), IsBoarderAlive(), goalDistanceSquared, m_turretCount, m_firingTurretCount));
    SetPriorities(m_goal);
    CarryOut();
    // Bars on crew do not last: after a random 5 to 20 seconds the lists of all assignments are
    // emptied together. A bar set shortly before that moment is therefore lifted early.
    if (m_exclusionTimer > 0.0f)
        m_exclusionTimer -= dt;
    else
    {
        m_exclusionTimer = 5.0f + 15.0f * static_cast<float>(RandomNext()) / static_cast<float>(RandomMax);
        for (CrewAssignment& assignment : m_assignments)
            assignment.excludedCrew.clear();
    }
    // Only now, since SetPriorities above has read the marks.
    for (CrewAssignment& assignment : m_assignments)
        assignment.fightingPlayer = false;
}

// Brings the list in line with the ship in three passes: drop entries whose member or station is
// gone, add the pair for new members, then free assignments whose holder no longer fits.
void CaptainAI::RefreshAssignments()
{
    const Vector<GameObjectId>& crew = m_airship->GetCrew().GetIds();
    const GameWorld* world = m_airship->GetWorld();
    // The index moves on only when the entry stays. After a removal the former last entry sits at
    // i and still has to be checked.
    for (size_t i = 0; i < m_assignments.size();)
    {
        const CrewAssignment& assignment = m_assignments[i];
        bool gone = false;
        // A member still listed but already leaving the world (destroyed this frame) is gone.
        if (IsCrewKind(assignment.kind))
            gone = std::find(crew.begin(), crew.end(), assignment.crewId) == crew.end() ||
                   !GetMember(assignment.crewId);
        else if (IsStation(assignment.kind))
        {
            const PlaceableObject* placeable = AIQueries::GetLinkedPlaceable(assignment.placeable, world);
            // A station that is not intact loses its entry, and with it the record of who held it
            // and who was barred.
            gone = !placeable || placeable->GetHealthState() != PlaceableObject::Intact;
        }
        if (gone)
        {
            m_assignments[i] = m_assignments.back();
            m_assignments.pop_back();
        }
        else
            ++i;
    }
    for (const CrewCharacter* member : m_airship->GetCrew().GetMembers())
    {
        const GameObjectId id = member->GetId();
        bool guarded = false;
        // The guard entry stands for the pair: both are added together below, so finding one is
        // enough.
        for (const CrewAssignment& assignment : m_assignments)
            guarded = guarded || (assignment.kind == AssignmentType_Guard && assignment.crewId == id);
        if (guarded)
            continue;
        CrewAssignment guard;
        guard.kind = AssignmentType_Guard;
        guard.crewId = id;
        m_assignments.push_back(guard);
        CrewAssignment attack;
        attack.kind = AssignmentType_AttackInvader;
        attack.crewId = id;
        m_assignments.push_back(attack);
    }
    for (CrewAssignment& assignment : m_assignments)
    {
        if (assignment.assignedCrew == InvalidGameObjectId)
            continue;
        const CrewCharacter* member = GetMember(assignment.assignedCrew);
        // A member who has been given another kind of order has left the station, which becomes
        // free for someone else. Guard and attack entries are not tied to an order and are freed
        // only when the member is gone.
        if (!member || (IsStation(assignment.kind) && member->GetOrder().kind != CrewOrderKind_OperatePlaceable))
            assignment.assignedCrew = InvalidGameObjectId;
    }
}

// Relies on m_boarder, which FollowTarget sets only while the player rides this ship.
bool CaptainAI::IsBoarderAlive() const
{
    if (m_boarder.id == InvalidGameObjectId || !m_boarder.object)
        return false;
    const Character* boarder = dynamic_cast<const Character*>(m_boarder.object);
    return boarder && !boarder->IsDyingOrDead();
}

// Stores the two facts that the state and the goal are chosen from: whether the player is aboard,
// and the squared distance from the ship's centre with depth (z) left out. Without a player the
// distance is FLT_MAX, so no range test passes.
void CaptainAI::FollowTarget(int32_t)
{
    Character* player = AIQueries::GetPlayerCharacter();
    m_boarder = ObjectReference();
    if (player && player->GetRidingShipId() == m_airship->GetId())
        m_boarder = ObjectReference(player->GetId(), player);
    m_playerDistanceSquared = FLT_MAX;
    if (player)
    {
        Vector3 offset = player->GetPosition() - m_airship->GetWorldAABB().GetCentre();
        offset.z = 0.0f;
        m_playerDistanceSquared = offset.LengthSquared();
    }
}

// Idle turns to Engaged when the player is in range or aboard. Distance alone never ends Engaged:
// only losing the crew does, by way of Disabled, and a ship crewed again starts from Idle. An
// unknown state returns false.
bool CaptainAI::RunState(int32_t state, float)
{
    const bool crewed = !m_airship->GetCrew().IsEmpty() && !m_airship->IsEmpty();
    switch (state)
    {
    case ShipState_Idle:
        if (!crewed)
            m_states.Force(ShipState_Disabled);
        else if (m_playerDistanceSquared <= EngageDistance * EngageDistance || IsBoarderAlive())
            m_states.Force(ShipState_Engaged);
        return true;
    case ShipState_Engaged:
    {
        if (!crewed)
            m_states.Force(ShipState_Disabled);
        Character* player = AIQueries::GetPlayerCharacter();
        // Turrets and crew are measured in this state only; in the others closeness and canFire
        // keep their last values.
        TurretPass(player);
        CrewPass(player);
        return true;
    }
    case ShipState_Disabled:
        if (crewed)
            m_states.Force(ShipState_Idle);
        return true;
    default:
        return false;
    }
}

void CaptainAI::ReportInvalidState(int32_t state) const
{
    LogError(L"Invalid ship state: %d", state);
}

// True when an aim exists and the shot meets either nothing or the player. Any other object in its
// way, such as a part of a ship, counts as a miss.
bool CaptainAI::CanTurretHit(PlaceableObject* turret, Character* player) const
{
    ArtilleryShipComponent* gun = dynamic_cast<ArtilleryShipComponent*>(turret);
    if (!gun || !player)
        return false;
    const Vector3 origin = gun->GetProjectileSpawnPosition();
    const Vector3 target = player->GetPosition();
    Vector3 aim;
    GameObject* hit = nullptr;
    Vector3 hitPoint;
    Vector3 hitNormal;
    if (!m_aimer.CalculateAim(target.x >= origin.x, target, m_airship, gun->GetProjectileSpeed(),
                              gun->GetProjectileGravity(), origin, gun->GetObstructionCheckMinDist(), aim, hit,
                              hitPoint, hitNormal))
        return false;
    return hit == nullptr || hit == player;
}

// Measures the turrets and counts them for DesiredGoal. It takes two loops because closeness
// compares a turret with all the others, so the distances have to be complete before SetCloseness
// runs.
void CaptainAI::TurretPass(const Character* player)
{
    m_turretCount = 0;
    m_firingTurretCount = 0;
    const GameWorld* world = m_airship->GetWorld();
    for (CrewAssignment& assignment : m_assignments)
    {
        if (assignment.kind != AssignmentType_Turret)
            continue;
        PlaceableObject* turret = AIQueries::GetLinkedPlaceable(assignment.placeable, world);
        if (!turret)
        {
            LogError(L"Turret placeable is NULL");
            assignment.distance = 0.0f;
            assignment.closeness = 0.0f;
            assignment.canFire = false;
            continue;
        }
        // Counts unmanned turrets too: the goal depends on what the ship could fire, not on who is
        // at the guns.
        ++m_turretCount;
        assignment.distance = player ? Distance(turret->GetWorldCenter(), player->GetPosition()) : 0.0f;
    }
    SetCloseness(m_assignments, &IsTurretKind);
    for (CrewAssignment& assignment : m_assignments)
    {
        if (assignment.kind != AssignmentType_Turret)
            continue;
        PlaceableObject* turret = AIQueries::GetLinkedPlaceable(assignment.placeable, world);
        if (!turret)
            continue;
        assignment.canFire = CanTurretHit(turret, const_cast<Character*>(player));
        if (assignment.canFire)
            ++m_firingTurretCount;
    }
}

// A member's guard and attack entries get the same distance and so the same closeness; they differ
// only in how SetPriorities uses it.
void CaptainAI::CrewPass(const Character* player)
{
    for (CrewAssignment& assignment : m_assignments)
    {
        if (!IsCrewKind(assignment.kind))
            continue;
        const CrewCharacter* member = GetMember(assignment.crewId);
        if (!member)
        {
            LogError(L"crewGuard is NULL");
            assignment.distance = 0.0f;
            assignment.closeness = 0.0f;
            continue;
        }
        assignment.distance = player ? Distance(member->GetPosition(), player->GetPosition()) : 0.0f;
    }
    SetCloseness(m_assignments, &IsCrewKind);
}

// Looks at nothing but its arguments. A living boarder comes before any distance. Exactly at
// BombardDistance the ship still approaches; nearer than that it bombards if at least one turret
// can hit, and otherwise repositions to find a shot. Disabled wishes for no goal.
int32_t CaptainAI::DesiredGoal(int32_t state, bool boarderAlive, float playerDistanceSquared, int32_t turretCount,
                               int32_t firingTurretCount)
{
    switch (state)
    {
    case ShipState_Idle:
        return CaptainGoal_Patrol;
    case ShipState_Engaged:
        if (boarderAlive)
            return CaptainGoal_RepelBoarders;
        if (playerDistanceSquared < BombardDistance * BombardDistance)
            return firingTurretCount < 1 || turretCount < 1 ? CaptainGoal_Reposition : CaptainGoal_Bombard;
        return CaptainGoal_Approach;
    default:
        return CaptainGoal_None;
    }
}

// Keeps the goal from flickering. While the wish matches the current goal the timer is set anew on
// each call, so another goal takes over only after the wish has differed for the whole hold time.
// A single call that wishes for the old goal again starts the wait over.
void CaptainAI::StepGoal(float dt, int32_t desired)
{
    if (m_goalTimer > 0.0f)
        m_goalTimer -= dt;
    // Without a wish the current goal stays in force, though its timer goes on running down.
    if (desired == CaptainGoal_None)
        return;
    const float hold = desired == CaptainGoal_RepelBoarders ? RepelHoldTime : GoalHoldTime;
    if (desired == m_goal)
    {
        m_goalTimer = hold;
        return;
    }
    if (m_goalTimer <= 0.0f)
    {
        m_goal = desired;
        m_goalTimer = hold;
    }
}

// Scores each entry for the goal, passes the goal's flight behaviour on and sorts the list. With
// the goal None, scores and flight stay as they were and only the sort is made.
void CaptainAI::SetPriorities(int32_t goal)
{
    // Guards the table lookup below, whose rows are in the order of the goals.
    if (goal < CaptainGoal_None || goal > CaptainGoal_RepelBoarders)
    {
        LogError(L"Invalid goal:  %d", goal);
        return;
    }
    if (goal != CaptainGoal_None)
    {
        const GoalWeights& weights = Weights[goal];
        bool panelSeen = false;
        for (CrewAssignment& assignment : m_assignments)
        {
            switch (assignment.kind)
            {
            case AssignmentType_ControlPanel:
                // Only the first panel in the list is staffed. Further ones get priority 0 and are
                // passed over by CarryOut, so a ship with two panels does not tie up two members.
                assignment.priority = panelSeen ? 0.0f : weights.controlPanel;
                assignment.inUse = !panelSeen;
                panelSeen = true;
                break;
            case AssignmentType_Turret:
            {
                assignment.inUse = true;
                const GameWorld* world = m_airship ? m_airship->GetWorld() : nullptr;
                if (m_airship && !AIQueries::GetLinkedPlaceable(assignment.placeable, world))
                {
                    LogError(L"turret is NULL while trying to calculate priority");
                    assignment.priority = 0.0f;
                    break;
                }
                // Being able to hit counts most: the farthest gun with a shot, unmanned, scores
                // 0.1 + 0.55 = 0.65, the nearest without one 0.1 + 0.15 = 0.25. The two 0.1
                // bonuses for a holder and for having arrived outweigh the 0.15 of closeness, so a
                // manned gun is not overtaken by an empty one that is merely nearer.
                float score = 0.1f + 0.15f * assignment.closeness + (assignment.canFire ? 0.55f : 0.0f);
                if (assignment.assignedCrew != InvalidGameObjectId)
                {
                    score += 0.1f;
                    const CrewCharacter* member = GetMember(assignment.assignedCrew);
                    if (member && IsAtStation(member))
                        score += 0.1f;
                }
                assignment.priority = weights.turret * score;
                break;
            }
            case AssignmentType_Guard:
                assignment.inUse = true;
                assignment.priority =
                    weights.guard * (0.1f + 0.3f * assignment.closeness + (assignment.fightingPlayer ? 0.6f : 0.0f));
                break;
            case AssignmentType_AttackInvader:
            {
                assignment.inUse = true;
                // The fourth power favours the nearest members. While repelling boarders,
                // closeness 1 gives attack 0.4 against guard 0.5 * 0.4 = 0.2, but closeness 0.5
                // gives attack 0.1 + 0.3 * 0.0625 = 0.119 against guard 0.5 * 0.25 = 0.125, so
                // that member guards.
                const float c2 = assignment.closeness * assignment.closeness;
                assignment.priority =
                    weights.attackInvader * (0.1f + 0.3f * c2 * c2 + (assignment.fightingPlayer ? 0.6f : 0.0f));
                break;
            }
            case AssignmentType_Reserved:
                break;
            default:
                LogError(L"Invalid assignment type: %d", assignment.kind);
                break;
            }
        }
        if (m_airship)
            if (EnemyShipAI* flight = m_airship->GetEnemyShipAI())
                if (flight->GetBehaviour() != weights.flight)
                    flight->SetBehaviour(weights.flight);
    }
    // CarryOut and ChooseCrewMember both rely on this descending order. Equal priorities keep
    // their places, so ties do not reshuffle the crew between updates.
    std::stable_sort(m_assignments.begin(), m_assignments.end(),
                     &AIQueries::CompareByPriorityDescending<CrewAssignment>);
}

// Goes from the most to the least important, so an entry can take members from those after it.
// Nothing is added, removed or moved during the walk, which keeps the indices handed on valid.
void CaptainAI::CarryOut()
{
    for (size_t i = 0; i < m_assignments.size(); ++i)
    {
        if (!m_assignments[i].inUse)
            continue;
        switch (m_assignments[i].kind)
        {
        case AssignmentType_ControlPanel:
        case AssignmentType_Turret:
            CarryOutStation(m_assignments[i]);
            break;
        case AssignmentType_Guard:
            CarryOutGuard(i);
            break;
        case AssignmentType_AttackInvader:
            CarryOutAttack(i);
            break;
        default:
            break;
        }
    }
}

// Gives an empty station a crew member. A station whose entry already has a holder is left alone,
// even while that member is still on the way.
void CaptainAI::CarryOutStation(CrewAssignment& assignment)
{
    PlaceableObject* placeable = AIQueries::GetLinkedPlaceable(assignment.placeable, m_airship->GetWorld());
    if (!placeable)
        return;
    // A living user counts as friendly only if neither faction is hostile to the other; such a
    // user keeps the station. A hostile one does not stop a member from being sent.
    if (const InteractiveShipComponent* station = dynamic_cast<const InteractiveShipComponent*>(placeable))
        if (const Character* user = dynamic_cast<const Character*>(station->GetLivingInteractor()))
            if (!user->IsDyingOrDead() &&
                !user->GetFaction().IsHostileTo(m_airship->GetFaction().GetFactionId()) &&
                !m_airship->GetFaction().IsHostileTo(user->GetFaction().GetFactionId()))
                return;
    if (assignment.assignedCrew != InvalidGameObjectId)
        return;
    CrewCharacter* member = ChooseCrewMember(assignment, placeable->GetWorldCenter());
    if (!member)
        return;
    // The same order again would start its walk over.
    const CrewOrder& current = member->GetOrder();
    if (current.kind != CrewOrderKind_OperatePlaceable || current.placeable.placeable != placeable)
        member->SetOrder(CrewOrder(placeable, CrewOrderKind_OperatePlaceable, false));
    // The index comes from the entry's address, so the argument must be an element of
    // m_assignments, never a copy.
    const int32_t self = static_cast<int32_t>(&assignment - m_assignments.data());
    // Frees whatever the member held before, such as a panel left for a turret; if that entry
    // comes later in this walk, it can be filled again at once.
    Unassign(member->GetId(), self);
    assignment.assignedCrew = member->GetId();
}

// Puts a member on guard unless something of equal or higher priority is held. On patrol a
// helmsman at 1.0 stays at the panel, as a guard entry reaches 0.1 at most.
void CaptainAI::CarryOutGuard(size_t index)
{
    CrewAssignment& assignment = m_assignments[index];
    CrewCharacter* member = GetMember(assignment.crewId);
    if (!member)
    {
        LogError(L"Crew member is NULL");
        return;
    }
    if (assignment.assignedCrew == member->GetId())
        return;
    const int32_t held = FindHeld(member->GetId(), static_cast<int32_t>(index));
    if (held >= 0 && m_assignments[held].priority >= assignment.priority)
        return;
    Unassign(member->GetId(), static_cast<int32_t>(index));
    assignment.assignedCrew = member->GetId();
    // Guarding means having no order, so the one from the former assignment is cleared.
    if (!member->GetOrder().IsEmpty())
        member->SetOrder(CrewOrder());
}

void CaptainAI::CarryOutAttack(size_t index)
{
    CrewAssignment& assignment = m_assignments[index];
    CrewCharacter* member = GetMember(assignment.crewId);
    if (!member)
    {
        LogError(L"Crew member is NULL");
        return;
    }
    // Nothing is skipped here, so an attack entry the member already holds is found as well and
    // ends the call: the order is given once, when the attack is taken up.
    const int32_t held = FindHeld(member->GetId(), -1);
    if (held >= 0 && m_assignments[held].priority >= assignment.priority)
        return;
    Unassign(member->GetId(), static_cast<int32_t>(index));
    assignment.assignedCrew = member->GetId();
    Character* boarder = IsBoarderAlive() ? dynamic_cast<Character*>(m_boarder.object) : nullptr;
    // With no living boarder the order is empty, and the member still holds the entry.
    member->SetOrder(boarder ? CrewOrder(boarder) : CrewOrder());
}

// Finds a member for a station in two steps: the nearest free one, then one taken from a less
// important assignment. Null when neither exists. The list must be sorted by SetPriorities
// beforehand.
CrewCharacter* CaptainAI::ChooseCrewMember(const CrewAssignment& assignment, const Vector3& position)
{
    if (!m_airship)
        return nullptr;
    CrewCharacter* nearest = nullptr;
    float nearestDistance = FLT_MAX;
    for (CrewCharacter* member : m_airship->GetCrew().GetMembers())
    {
        if (member->IsDyingOrDead() || assignment.IsExcluded(member->GetId()))
            continue;
        // A member at the panel may leave it for a station that matters more; one holding
        // anything else stays where it is (taken from below in the second step only).
        bool busy = false;
        // While bombarding, the panel is worth 0.1, so its holder counts as free for a turret at
        // 0.65; on patrol the panel is worth 1.0 and its holder is busy.
        for (const CrewAssignment& other : m_assignments)
            busy = busy || (other.assignedCrew == member->GetId() &&
                            (other.kind != AssignmentType_ControlPanel || other.priority >= assignment.priority));
        if (busy)
            continue;
        Vector3 offset = member->GetPosition() - position;
        offset.z = 0.0f;
        const float distance = offset.LengthSquared();
        if (distance < nearestDistance)
        {
            nearest = member;
            nearestDistance = distance;
        }
    }
    if (nearest)
        return nearest;
    // From the least important entry upwards, whatever the distance. On patrol, with guards at
    // 0.04 and 0.01, the panel takes the one at 0.01.
    for (size_t i = m_assignments.size(); i-- > 0;)
    {
        CrewAssignment& lower = m_assignments[i];
        // The list is sorted, so from the first entry that is not lower there is nothing left to
        // take. Equal priority does not suffice, which keeps two equal stations from robbing each
        // other.
        if (!(assignment.priority > lower.priority))
            break;
        if (lower.assignedCrew == InvalidGameObjectId || assignment.IsExcluded(lower.assignedCrew))
            continue;
        CrewCharacter* member = GetMember(lower.assignedCrew);
        if (!member || member->IsDyingOrDead())
            continue;
        // Freed here, before the caller assigns the member to the new station.
        lower.assignedCrew = InvalidGameObjectId;
        return member;
    }
    return nullptr;
}
