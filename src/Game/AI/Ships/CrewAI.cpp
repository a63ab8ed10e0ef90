/*
 * Carries out a crew member's orders. Each update shifts the stored path by the ship's motion,
 * checks for death, copies a new order into a state and then runs that state. The walking states
 * steer through MoveTo, which finds a path in the ship's grid and works on one node per update,
 * writing move, jump and climb inputs to the owner controller. Combat shares the aim point and
 * m_firing with the walking code: zero there means no firing pattern has been started on a target.
 * An order that is over or has to be given up is handed back with ClearShipAssignment, true in the
 * first case and false in the second.
 */
#include "Game/AI/Ships/CrewAI.h"

#include "Box2D/Box2DManager.h"
#include "Core/Assert.h"
#include "Core/Math/Random.h"
#include "Game/AI/AIQueries.h"
#include "Game/AI/CreatureBehaviourClasses.h"
#include "Game/AI/Firing/FiringPattern.h"
#include "Game/AI/Ships/CaptainAI.h"
#include "Game/AI/SimpleAIController.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Character/CrewCharacter.h"
#include "Game/GameObject/ClosestBlockGridRayCastCallback.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/PhysicalObject.h"
#include "Game/GameObject/Placeable/Kinds/DoorObject.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/GameObject/Ship/Components/ArtilleryShipComponent.h"
#include "Game/GameObject/Ship/Components/InteractiveShipComponent.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/Weapons/RangedWeaponItem.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptTableAccessor.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace
{
constexpr uint8_t ClearanceRayMask = 17;
// One counter for all crew members: the cells in the boxes PickShipCell has looked through. A box
// is counted once even though the cells may be walked twice.
uint64_t g_cellsRead = 0;

// Null when the table has no such entry, so every use of a pattern tests for it first. The caller
// owns the result.
FiringPattern* PatternFrom(ScriptTableAccessor& table, const char* key)
{
    ScriptTableAccessor pattern;
    return table.GetTable(key, pattern) ? CreatureBehaviourClasses::CreateFiringPattern(pattern) : nullptr;
}

// Ignores z and takes no root, so callers compare it with squared ranges: points 3 and 4 apart on
// the axes give 25, which lies within a range of 5.
float DistanceSquared2D(const Vector3& a, const Vector3& b)
{
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// A range test: it relies on the dying states standing next to each other in the enum, from Dying
// to FadingOut.
bool IsDyingState(int32_t state)
{
    return state >= CharacterState_Dying && state <= CharacterState_FadingOut;
}

// One side's hostility is enough, so the answer is the same whichever faction is passed first.
bool AreHostile(const Faction& a, const Faction& b)
{
    return a.IsHostileTo(static_cast<int32_t>(b.GetFactionId())) || b.IsHostileTo(static_cast<int32_t>(a.GetFactionId()));
}

// A cell a gunner may aim at: a standing foreground, or behind an empty or destroyed one
// (or a reserved cell) a standing background of a built kind. Air is the empty type; the
// range marker below it is never stored but counts as nothing as well.
bool IsTargetCell(BlockInstance cell)
{
    const uint8_t front = cell.GetForegroundType();
    const bool frontGone = front == ForegroundEmptyType || front == StartSpecialBlockTypes ||
                           cell.IsForegroundDestroyed() ||
                           (front >= ReservedPlaceableType && front <= ReservedPlaceableType4Ref);
    if (!frontGone)
        return true;
    // Background types 0 to 3 do not make a cell a target once its foreground is gone.
    return cell.GetBackgroundType() >= 4 && !cell.IsBackgroundDestroyed();
}
} // namespace

CrewAI::CrewAI(ScriptTableAccessor& table)
    : NPCAI(table, CrewState_Guard, CrewState_Dead, CrewState_Guard, CrewState_Dead)
{
    m_maxSightRange = table.GetFloat("maxSightRange", m_maxSightRange, false);
    m_maxSightRangeInArtillery = table.GetFloat("maxSightRangeInArtillery", m_maxSightRangeInArtillery, false);
    m_onFootPattern = PatternFrom(table, "onFootFiringPattern");
    m_turretPattern = PatternFrom(table, "turretFiringPattern");
}

// The fields are listed by hand, so a new one has to be added here to survive Clone. m_orderTaken
// and m_aimer are not carried over.
CrewAI::CrewAI(const CrewAI& other)
    : NPCAI(other), m_maxSightRange(other.m_maxSightRange),
      m_maxSightRangeInArtillery(other.m_maxSightRangeInArtillery), m_order(other.m_order), m_path(other.m_path),
      m_pathIndex(other.m_pathIndex), m_shipPosition(other.m_shipPosition), m_pathTimer(other.m_pathTimer),
      m_doorIndex(other.m_doorIndex), m_doorWasOpen(other.m_doorWasOpen), m_firing(other.m_firing),
      m_aimPoint(other.m_aimPoint), m_shipCentre(other.m_shipCentre)
{
    // Each copy needs patterns of its own: the destructor deletes them, and a shared pointer would
    // be deleted twice.
    if (other.m_onFootPattern)
        m_onFootPattern = other.m_onFootPattern->Clone();
    if (other.m_turretPattern)
        m_turretPattern = other.m_turretPattern->Clone();
}

CrewAI::~CrewAI()
{
    delete m_onFootPattern;
    delete m_turretPattern;
}

BaseAI* CrewAI::Clone() const
{
    CrewAI* copy = ENGINE_NEW CrewAI(*this);
    if (copy)
        copy->SetOwner(GetOwner());
    return copy;
}

void CrewAI::Render(const Frustum& frustum, RenderQueue* queue)
{
    m_aimer.Render(frustum, queue);
}

uint64_t CrewAI::GetCellsRead()
{
    return g_cellsRead;
}

CrewCharacter* CrewAI::GetMember() const
{
    // Null when the character is not a crew member. The state steps use the result without a test
    // and rely on Update having returned early in that case.
    return dynamic_cast<CrewCharacter*>(GetCharacter());
}

void CrewAI::Update(float dt)
{
    CrewCharacter* member = GetMember();
    if (!member || !GetOwner())
        return;
    if (Airship* ship = member->GetShip())
    {
        const Vector3 position = ship->GetPosition();
        // Path nodes are world positions, so they must travel with the ship: a ship going from x
        // 10 to x 12 moves every node by 2. A shift too small to count leaves m_shipPosition as it
        // was, so slow drift adds up until it is applied.
        if (!IsWithinDistance(position, m_shipPosition, 1e-6f))
        {
            PathFindingGrid::OffsetPath(m_path, position - m_shipPosition);
            m_shipPosition = position;
        }
    }
    // Dead is final: a dying member takes no order, walks nowhere and mans nothing (a station
    // taken would stand him up again at it).
    if (FollowDeath())
        return;
    // The second test covers an AI that has not read any order yet while the member's order is
    // already marked as started.
    if (!member->IsOrderStarted() || !m_orderTaken)
        TakeOrder(member);
    RunBehaviour(dt);
}

bool CrewAI::RunState(int32_t state, float dt)
{
    switch (state)
    {
    case CrewState_Guard:
        OnFootCombat(dt);
        return true;
    case CrewState_ManStation:
        StationCombat(dt);
        return true;
    case CrewState_GoToStation:
        // Combat comes before the walk because FollowNode turns the aim along the path when it
        // finds m_firing still at 0.
        OnFootCombat(dt);
        StationWalk(dt);
        return true;
    case CrewState_MoveTo:
        OnFootCombat(dt);
        MoveStep(dt);
        return true;
    case CrewState_Attack:
        AttackStep(dt);
        return true;
    case CrewState_Dead:
        return true;
    default:
        return false;
    }
}

void CrewAI::ReportInvalidState(int32_t) const
{
    LogError(L"Unknown Crew state");
}

void CrewAI::FollowOwner(float)
{
    CrewCharacter* member = GetMember();
    if (Airship* ship = member->GetShip())
        m_shipCentre = ship->GetWorldAABB().GetCentre();
    FollowDeath();
}

// Dying counts as dead from the first dying state on, not just once the body is gone.
bool CrewAI::HasOwnerDied() const
{
    CrewCharacter* member = GetMember();
    return member && IsDyingState(member->GetMovementState());
}

// Copies the order and marks it started, so that the next update does not take it again. The path
// and the remembered door belong to the previous order and are dropped. An unknown kind is logged
// and leaves the state as it was.
void CrewAI::TakeOrder(CrewCharacter* member)
{
    m_orderTaken = true;
    m_order = member->GetOrder();
    member->SetOrderStarted(true);
    m_doorIndex = -1;
    ClearPath();
    switch (m_order.kind)
    {
    case CrewOrderKind_Guard:
        // A guard order does not pull a member away from a station he is using; he goes on
        // operating it.
        ChangeState(member->IsUsingShipComponent() ? CrewState_ManStation : CrewState_Guard);
        break;
    case CrewOrderKind_OperatePlaceable:
        ChangeState(CrewState_GoToStation);
        break;
    case CrewOrderKind_MoveTo:
        ChangeState(CrewState_MoveTo);
        break;
    case CrewOrderKind_AttackInvader:
        ChangeState(CrewState_Attack);
        break;
    default:
        LogError(L"Invalid order type: %d", m_order.kind);
        break;
    }
}

// Asking for the present state does nothing, so m_firing and a running firing pattern carry on
// through an order that leads to the same state.
void CrewAI::ChangeState(int32_t state)
{
    const int32_t previous = m_states.Get();
    if (state == previous)
        return;
    Character* character = GetCharacter();
    // Leaving a station he still uses means letting go of it, which is done by making him fall. If
    // he has already lost the station there is nothing to let go of.
    if (previous == CrewState_ManStation && character && character->IsUsingShipComponent())
        character->TryEnterFallingState();
    if (previous == CrewState_GoToStation || previous == CrewState_MoveTo)
        ClearPath();
    m_states.Store(state);
    // Every living state begins without a target, so the next one found starts its firing pattern
    // afresh. The test relies on the enum running from Guard to Attack without Dead in between.
    if (state >= CrewState_Guard && state <= CrewState_Attack)
        m_firing = 0.0f;
    else if (state == CrewState_Dead)
        StopUsingItem();
}

// Leaves m_doorIndex alone: a door opened on the old path can still be restored by a new one.
// TakeOrder and the Restore step forget it.
void CrewAI::ClearPath()
{
    m_path.clear();
    m_pathIndex = 0;
    m_pathTimer = 0.0f;
}

void CrewAI::StopUsingItem()
{
    Character* character = GetCharacter();
    if (Inventory* inventory = character ? character->GetInventory() : nullptr)
        inventory->StopUsingPrimaryItem();
}

// Picks one target cell at random, each with the same chance, from the part of the ship within
// range of the aim point. The first pass counts the candidates and the second walks to the drawn
// one. Returns false and leaves the point untouched when there are none.
bool CrewAI::PickShipCell(const Airship* ship, float range, Vector3& point) const
{
    const Vector3 aim = GetCharacter()->GetAimPoint();
    // The square around the aim point, cut to the ship's occupied box and its cells.
    const AABB occupied = ship->GetWorldAABB();
    const Vector3 lower(std::max(aim.x - range, occupied.min.x), std::max(aim.y - range, occupied.min.y), 0.0f);
    const Vector3 upper(std::min(aim.x + range, occupied.max.x), std::min(aim.y + range, occupied.max.y), 0.0f);
    // The square around the aim point and the ship's box do not overlap, so the ship is out of
    // range.
    if (lower.x > upper.x || lower.y > upper.y)
        return false;
    IntVector2 from;
    IntVector2 to;
    ship->GetCellCoords(lower, from);
    ship->GetCellCoords(upper, to);
    // The corners of the box may fall outside the grid, and the cells are read by these
    // coordinates.
    from.x = std::max(from.x, 0);
    from.y = std::max(from.y, 0);
    to.x = std::min(to.x, ship->GetWidth() - 1);
    to.y = std::min(to.y, ship->GetHeight() - 1);
    int32_t count = 0;
    for (int32_t y = from.y; y <= to.y; ++y)
        for (int32_t x = from.x; x <= to.x; ++x)
            count += IsTargetCell(ship->GetBlockInstance(IntVector2(x, y))) ? 1 : 0;
    // The clamps can leave an empty span. Without the lower bound of zero, a negative count would
    // wrap to a huge one in the unsigned cast.
    g_cellsRead += static_cast<uint64_t>(std::max(0, to.x - from.x + 1)) * static_cast<uint64_t>(std::max(0, to.y - from.y + 1));
    if (count == 0)
        return false;
    int32_t pick = RandomInt(0, count - 1);
    for (int32_t y = from.y; y <= to.y; ++y)
        for (int32_t x = from.x; x <= to.x; ++x)
            if (IsTargetCell(ship->GetBlockInstance(IntVector2(x, y))) && pick-- == 0)
            {
                point = ship->GetCellCentre(IntVector2(x, y)) + ship->GetCollisionOffset();
                return true;
            }
    // Reached only if the two passes disagree about which cells are targets.
    ASSERT(false, L"\nNo selections to choose");
    return false;
}

// Takes the first hostile that passes the tests, not the nearest, and looks at creatures before
// ships. The target is cleared at the start, so it holds no object when false is returned.
bool CrewAI::FindTarget(float range, bool needSight, Target& target)
{
    target = Target();
    CrewCharacter* member = GetMember();
    GameWorld* world = member ? member->GetWorld() : nullptr;
    if (!world)
        return false;
    const Vector3 aim = member->GetAimPoint();
    const Faction& side = member->GetFaction();
    for (WorldCreature* entry : world->GetCreatures())
    {
        Creature* creature = dynamic_cast<Creature*>(entry);
        if (!creature || creature == member || creature->IsDead() || !AreHostile(side, creature->GetFaction()))
            continue;
        const Vector3 point = creature->GetBodyCentre();
        if (DistanceSquared2D(point, aim) > range * range)
            continue;
        if (needSight && !AIQueries::HasLineOfSight(this, Vector2(point.x, point.y), creature))
            continue;
        const AABB box = creature->GetAABB();
        target.object = creature;
        target.point = point;
        // Half the diagonal of the box: a creature 6 wide and 8 high has a radius of 5.
        target.radius = 0.5f * Vector2(box.max.x - box.min.x, box.max.y - box.min.y).Length();
        return true;
    }
    const Airship* own = member->GetShip();
    for (BlockGridObject* grid : world->GetAirships())
    {
        Airship* ship = dynamic_cast<Airship*>(grid);
        if (!ship || ship == own || ship->IsDestroyed() || !AreHostile(side, ship->GetFaction()))
            continue;
        Vector3 point;
        // The cell is drawn anew on each call, so the point on the same ship changes from update
        // to update. When sight is needed it is tested for this one cell, and a ship whose drawn
        // cell is hidden is passed over until the next call.
        if (!PickShipCell(ship, range, point))
            continue;
        if (needSight && !AIQueries::HasLineOfSight(this, Vector2(point.x, point.y), ship))
            continue;
        target.object = ship;
        target.point = point;
        target.radius = 0.5f;
        return true;
    }
    return false;
}

// Aims and fires the hand weapon at whatever FindTarget sees. It also runs under the walking
// states and therefore touches no movement input.
void CrewAI::OnFootCombat(float dt)
{
    Character* character = GetCharacter();
    Target target;
    if (!FindTarget(m_maxSightRange, true, target))
    {
        m_firing = 0.0f;
        StopUsingItem();
        // Without a target he keeps looking at the last aim point.
        GetOwner()->SetAimTarget(m_aimPoint);
        return;
    }
    if (m_onFootPattern)
    {
        // Start belongs to the moment a target is gained. Calling it on each update would begin
        // the pattern again and again.
        if (m_firing == 0.0f)
        {
            m_firing = 1.0f;
            m_onFootPattern->Start(m_aimPoint);
        }
        m_onFootPattern->Update(true, target.point, character->GetAimPoint(), dt);
        m_aimPoint = m_onFootPattern->GetAimPoint();
    }
    else
        m_aimPoint = target.point;
    GetOwner()->SetAimTarget(m_aimPoint);
    Inventory* inventory = character->GetInventory();
    const RangedWeaponItem* weapon =
        inventory ? dynamic_cast<const RangedWeaponItem*>(inventory->GetPrimaryItem()) : nullptr;
    // A target nearer than the muzzle plus its own radius is not shot at, because the shot would
    // start in or beyond it. With a muzzle 1.5 out and a radius of 1, fire stops when the centre
    // is closer than 2.5. Without a ranged weapon the rule does not apply.
    const float reach = weapon ? weapon->GetMuzzleFlashOffset().Length() + target.radius : 0.0f;
    if (weapon && DistanceSquared2D(target.point, character->GetAimPoint()) < reach * reach)
        StopUsingItem();
    else if (!AIQueries::MayFireFrom(character->GetFaction(), character->GetAimPoint()))
        StopUsingItem(); // aimed, not fired, until the player can see the shooter
    else if (inventory)
    {
        if (!m_onFootPattern || m_onFootPattern->IsFiring())
            inventory->UsePrimaryItem(character->GetWorld());
        else
            inventory->StopUsingPrimaryItem();
    }
    CrewCharacter* member = GetMember();
    if (Airship* ship = member ? member->GetShip() : nullptr)
        if (CaptainAI* captain = ship->GetCaptain())
            captain->OnCrewTargeting(member, target.object);
}

void CrewAI::StationCombat(float dt)
{
    CrewCharacter* member = GetMember();
    // He was taken off the station by something else. The state changes first, and as he no longer
    // uses a component, ChangeState does not make him fall.
    if (!member->IsUsingShipComponent())
    {
        ChangeState(CrewState_Guard);
        member->ClearShipAssignment(true);
        return;
    }
    Target target;
    // Gunners choose targets without a line of sight; whether the shot may be fired is decided
    // further down.
    if (!FindTarget(m_maxSightRangeInArtillery, false, target))
    {
        m_firing = 0.0f;
        return;
    }
    SimpleAIController* owner = GetOwner();
    if (m_firing == 0.0f)
    {
        m_firing = 1.0f;
        // The pattern starts from where the controller is aiming now and works toward the target
        // from there.
        if (m_turretPattern)
            m_turretPattern->Start(owner->GetAimTarget());
    }
    const PlaceableHandle& handle = member->GetArtilleryHandle();
    ArtilleryShipComponent* gun = handle.IsValid(member->GetWorld())
                                      ? dynamic_cast<ArtilleryShipComponent*>(handle.placeable)
                                      : nullptr;
    // A station that is not a gun ends here: the member stays at it and has nothing to fire.
    if (!gun)
        return;
    const Vector3 spawn = gun->GetProjectileSpawnPosition();
    Vector3 aim = target.point;
    bool patternFiring = true;
    if (m_turretPattern)
    {
        m_turretPattern->Update(true, target.point, spawn, dt);
        aim = m_turretPattern->GetAimPoint();
        patternFiring = m_turretPattern->IsFiring();
    }
    Airship* own = member->GetShip();
    // The gun aims but holds its fire while the player cannot see it, nor the middle of the
    // ship it stands on: a ship whose middle is off screen shows only as the arrow at the
    // screen's edge, and the sliver of hull beside the arrow is no warning of its guns.
    const Airship* carrier = dynamic_cast<const Airship*>(gun->GetGrid());
    const bool mayFire =
        AIQueries::MayFireFrom(member->GetFaction(), spawn) &&
        (!carrier || AIQueries::MayFireFrom(member->GetFaction(), carrier->GetWorldAABB().GetCentre()));
    if (gun->UsesGrenades())
    {
        Vector3 ballistic;
        GameObject* hit = nullptr;
        Vector3 hitPoint;
        Vector3 hitNormal;
        // A lobbed shot is solved for the target itself, so the pattern's own aim point is not
        // used and the pattern just times the shots. The first argument tells whether the target
        // lies level with the muzzle or to its right.
        const bool solved =
            m_aimer.CalculateAim(target.point.x >= spawn.x, target.point, own, gun->GetProjectileSpeed(),
                                 gun->GetProjectileGravity(), spawn, gun->GetObstructionCheckMinDist(), ballistic, hit,
                                 hitPoint, hitNormal);
        owner->SetAimTarget(ballistic);
        // No shot without a solution, or when the computed flight would strike the ship he serves
        // on.
        if (mayFire && patternFiring && solved && (!own || hit != own))
            gun->Fire();
        return;
    }
    owner->SetAimTarget(aim);
    if (!patternFiring || !mayFire)
        return;
    const float clearance = gun->GetObstructionCheckMinDist();
    Vector3 back = spawn - aim;
    back.z = 0.0f;
    const float length = back.Length();
    if (length >= clearance && length > 0.0f)
    {
        // The ray runs from the aim point back toward the gun and stops short of the muzzle by the
        // clearance, so that the hull right around the gun does not count as an obstacle. With the
        // muzzle at x 0, the aim at x 10 and a clearance of 2, the ray ends at 10 - 10 * 0.8 = 2.
        // An aim point closer than the clearance skips the test.
        const Vector3 end = aim + back * ((length - clearance) / length);
        ClosestBlockGridRayCastCallback callback(nullptr, 0);
        if (Box2DManager* physics = Box2DManager::Find())
            physics->RayCast(Vector2(aim.x, aim.y), Vector2(end.x, end.y), &callback, ClearanceRayMask, false);
        if (callback.hitFixture && own && PhysicalObject::GetObjectOfFixture(callback.hitFixture) == own)
            return;
    }
    gun->Fire();
}

void CrewAI::StationWalk(float dt)
{
    CrewCharacter* member = GetMember();
    // Looked up on every update, since the station may be destroyed or removed while he is on his
    // way.
    PlaceableObject* placeable = AIQueries::GetLinkedPlaceable(m_order.placeable, member->GetWorld());
    if (!placeable)
    {
        member->ClearShipAssignment(false);
        return;
    }
    const Vector3 station = placeable->GetInteractionPosition();
    if (DistanceSquared2D(member->GetAABB().GetCentre(), station) <= StationReach * StationReach)
    {
        ManStation(placeable);
        return;
    }
    // A partial path is of no use here: if the station cannot be reached the order is given up.
    // Moving and Arrived both keep it.
    if (MoveTo(dt, station, false) == CrewMove_Finished)
        member->ClearShipAssignment(false);
}

void CrewAI::ManStation(PlaceableObject* placeable)
{
    CrewCharacter* member = GetMember();
    const InteractiveShipComponent* station = dynamic_cast<const InteractiveShipComponent*>(placeable);
    Character* user = station ? dynamic_cast<Character*>(station->GetLivingInteractor()) : nullptr;
    // Its own operation: the station is manned already.
    if (user == member)
    {
        ChangeState(CrewState_ManStation);
        return;
    }
    if (user && !user->IsDyingOrDead())
    {
        // A living user keeps the station unless the player gave this order, and the player's own
        // character is not thrown out even then.
        if (!m_order.playerIssued || user == AIQueries::GetPlayerCharacter())
        {
            ChangeState(CrewState_Guard);
            member->ClearShipAssignment(false);
            return;
        }
        user->EnterFallingState();
    }
    // If the station cannot be used yet, the state stays GoToStation and the next update tries
    // again.
    if (placeable->CanInteract())
    {
        placeable->StartInteraction(member);
        ChangeState(CrewState_ManStation);
    }
}

void CrewAI::MoveStep(float dt)
{
    CrewCharacter* member = GetMember();
    if (DistanceSquared2D(member->GetAABB().GetCentre(), m_order.position) <= 1.0f)
    {
        member->ClearShipAssignment(true);
        return;
    }
    // A partial path is accepted, so he goes as far as the grid lets him. If that ends short of
    // the place, the order is given up.
    if (MoveTo(dt, m_order.position, true) == CrewMove_Finished)
        member->ClearShipAssignment(false);
}

void CrewAI::AttackStep(float dt)
{
    CrewCharacter* member = GetMember();
    Character* target = m_order.target;
    GameWorld* world = member->GetWorld();
    // The stored pointer may outlive its character. It is compared with what the world holds under
    // the id before it is read, and a mismatch counts as no target.
    if (target && world && world->GetObjectAs<Character>(m_order.targetId, true) != target)
        target = nullptr;
    if (!target || IsDyingState(target->GetMovementState()))
    {
        ChangeState(CrewState_Guard);
        member->ClearShipAssignment(true);
        return;
    }
    const Vector3 t = target->GetCenterSegmentPosition();
    if (m_onFootPattern)
    {
        m_onFootPattern->Update(true, t, member->GetAimPoint(), dt);
        m_aimPoint = m_onFootPattern->GetAimPoint();
    }
    else
        m_aimPoint = t;
    GetOwner()->SetAimTarget(m_aimPoint);
    const bool sight = AIQueries::HasLineOfSight(this, Vector2(t.x, t.y), target);
    Inventory* inventory = member->GetInventory();
    if (sight)
    {
        if (Airship* ship = member->GetShip())
            if (CaptainAI* captain = ship->GetCaptain())
                captain->OnCrewTargeting(member, target);
        if (m_firing == 0.0f)
        {
            m_firing = 1.0f;
            if (m_onFootPattern)
                m_onFootPattern->Start(m_aimPoint);
        }
        if (inventory)
        {
            if (!m_onFootPattern || m_onFootPattern->IsFiring())
                inventory->UsePrimaryItem(world);
            else
                inventory->StopUsingPrimaryItem();
        }
    }
    else
    {
        m_firing = 0.0f;
        StopUsingItem();
    }
    const Vector3 aim = member->GetAimPoint();
    // Blocked toward the target, he backs away from it by 3 units: with the target at x 4 and
    // himself at x 10 he heads for 13.
    if (AIQueries::IsBlockedTowards(this, Vector2(t.x, t.y), 3.0f))
        MoveTo(dt, Vector3(t.x <= aim.x ? aim.x + 3.0f : aim.x - 3.0f, aim.y, 0.0f), true);
    else if (!sight)
        MoveTo(dt, Vector3(t.x + RandomRange(-3.0f, 3.0f), t.y, 0.0f), true);
    else
        ClearPath();
}

// Moving means call again, Arrived means within 1 unit of the target, and Finished means the path
// is used up or cannot be had. Callers treat Finished as failure, having tested for arrival
// themselves.
int32_t CrewAI::MoveTo(float dt, const Vector3& target, bool allowPartial)
{
    CrewCharacter* member = GetMember();
    SimpleAIController* owner = GetOwner();
    if (!member || !owner)
        return CrewMove_Finished;
    Airship* ship = member->GetShip();
    if (!ship)
    {
        // Without a ship there is no grid to plan in, so he stumbles about: half of the updates
        // jump, the others push left or right. This never ends by itself.
        if (RandomInt(0, 1) == 0)
            owner->SetMoveInput(Vector2(RandomInt(0, 1) == 0 ? -1.0f : 1.0f, 0.0f));
        else
        {
            owner->SetJumpPressed(true);
            owner->SetJumpHeld(true);
        }
        return CrewMove_Moving;
    }
    PathFindingGrid* grid = ship->GetPathFindingGrid();
    if (!grid)
        return CrewMove_Finished;
    const Vector3 centre = member->GetAABB().GetCentre();
    if (DistanceSquared2D(centre, target) <= 1.0f)
        return CrewMove_Arrived;
    if (!m_path.empty())
    {
        // The time runs over the whole path: reaching a node does not reset it, but toggling a
        // door does. A path that takes too long, or whose current node is too far away, is dropped
        // and a new one is sought in this same call.
        m_pathTimer += dt;
        const float limit = m_doorIndex != -1 ? DoorPathTimeout : PathTimeout;
        const size_t current = std::min(m_pathIndex, m_path.size() - 1);
        if (m_pathTimer >= limit || DistanceSquared2D(m_path[current].position, centre) >= MaxNodeDistanceSquared)
            ClearPath();
    }
    else
        m_pathTimer = 0.0f;
    if (m_path.empty())
    {
        // With partial paths allowed a false result is no failure yet. If the path came back
        // empty, the scan below finds no node and Finished is returned.
        if (!grid->FindPath(centre, target, allowPartial, m_path) && !allowPartial)
        {
            ClearPath();
            return CrewMove_Finished;
        }
        m_pathIndex = 0;
        m_pathTimer = 0.0f;
        // The new nodes fit the ship's present place, and Update shifts them from here on.
        m_shipPosition = ship->GetPosition();
    }
    // Past the nodes done and onto the nearest passable one; a node that must be handled
    // (not done, not passable) stops the scan.
    float nearest = FLT_MAX;
    size_t index = m_pathIndex;
    // With node 0 done and walk nodes 1, 2 and 3 at squared distances 4, 1 and 9, the index moves
    // to 1, then to 2, and the scan stops at 3. Node 1 is skipped without being visited.
    for (size_t i = m_pathIndex; i < m_path.size(); ++i)
    {
        const PathNode& node = m_path[i];
        if (node.done)
        {
            index = i + 1;
            continue;
        }
        const float distance = DistanceSquared2D(centre, node.position);
        if (IsNodePassable(node) && distance < nearest)
        {
            nearest = distance;
            index = i;
            continue;
        }
        // The index rests on the nearest node passed, or on this one when none was.
        break;
    }
    m_pathIndex = index;
    if (m_pathIndex < m_path.size())
    {
        // A node marked done is passed by the scan in the next call, so the path ends one call
        // after its last node is done.
        m_path[m_pathIndex].done = FollowNode(dt, m_pathIndex);
        return CrewMove_Moving;
    }
    ClearPath();
    return CrewMove_Finished;
}

// Null for an index out of range, -1 included, and for a slot that holds something other than a
// door.
DoorObject* CrewAI::DoorAt(int32_t index) const
{
    CrewCharacter* member = GetMember();
    Airship* ship = member ? member->GetShip() : nullptr;
    if (!ship || index < 0 || index >= static_cast<int32_t>(ship->GetPlaceableSlots().GetSlots().size()))
        return nullptr;
    return dynamic_cast<DoorObject*>(ship->GetPlaceableSlots().GetSlots()[index]);
}

// Tells whether the scan in MoveTo may skip the node without working on it. A door still in the
// wrong position blocks that, as do actions that FollowNode has to perform itself, such as Arrive
// and OnLadder.
bool CrewAI::IsNodePassable(const PathNode& node) const
{
    const DoorObject* door = DoorAt(node.doorIndex);
    switch (node.doorAction)
    {
    case PathDoor_None:
        break;
    case PathDoor_Open:
        if (door && door->GetCurrentState() != DoorObject::Open)
            return false;
        break;
    case PathDoor_Close:
        if (door && door->GetCurrentState() == DoorObject::Open)
            return false;
        break;
    case PathDoor_Restore:
        // Restoring matters for the remembered door alone, and only while it stands differently
        // from how it was found.
        if (door && node.doorIndex == m_doorIndex &&
            (door->GetCurrentState() == DoorObject::Open) != m_doorWasOpen)
            return false;
        break;
    default:
        LogError(L"Invalid secondary action type:  %d", node.doorAction);
        return false;
    }
    const Character* character = GetCharacter();
    const SimpleAIController* owner = GetOwner();
    if (!character || !owner)
        return false;
    const int32_t state = character->GetMovementState();
    switch (node.action)
    {
    case PathNode_Walk:
        return true;
    case PathNode_Arrive:
    case PathNode_OnLadder:
        return false;
    case PathNode_MoveUp:
        return character->GetJumpBoostTime() > 0.0f;
    case PathNode_DropThroughPlatform:
        return state != CharacterState_OnGround && owner->GetDropThroughRequest();
    case PathNode_Fall:
        return state != CharacterState_OnGround && state != CharacterState_Climbing;
    case PathNode_LadderFromLeft:
    case PathNode_LadderFromRight:
        return node.repeatCount > 0;
    default:
        LogError(L"Invalid action type:  %d", node.action);
        return false;
    }
}

// Steers toward the look-ahead node but reports on the node at index, so he does not brake at each
// node of a straight run.
bool CrewAI::WalkNode(float dt, size_t index, size_t lookAhead)
{
    Character* character = GetCharacter();
    SimpleAIController* owner = GetOwner();
    const PathNode& node = m_path[index];
    const float centre = character->GetAABB().GetCentre().x;
    const float dx = m_path[lookAhead].position.x - centre;
    float input = 0.0f;
    if (std::fabs(dx) < 10.0f)
    {
        // Slowing down toward the look-ahead; no input without time to reach the speed in.
        if (dt > 0.0f && character->GetRunAcceleration() != 0.0f)
        {
            // The wanted speed falls from full at 10 units to 1 at the look-ahead: with a top
            // speed of 11 and 5 units to go it is 10 * 5 / 10 + 1 = 6. The input is the share of
            // the run acceleration that gets there in this update: from speed 4, with dt 0.1 and
            // acceleration 40, it is 2 / 0.1 / 40 = 0.5.
            const float speed = ((character->GetMaxRunSpeed() - 1.0f) * std::fabs(dx) / 10.0f + 1.0f) *
                                (dx < 0.0f ? -1.0f : 1.0f);
            input = (speed - character->GetVelocity().x) / dt / character->GetRunAcceleration();
        }
    }
    else
        input = dx > 0.0f ? 1.0f : -1.0f;
    input = std::max(-1.0f, std::min(1.0f, input));
    owner->SetMoveInput(Vector2(input, 0.0f));
    // Passed means level with the node or beyond it in the direction of travel, so a node already
    // behind him counts at once.
    return dx >= 0.0f ? centre >= node.position.x : centre <= node.position.x;
}

// Stricter than WalkNode: he must be within half a unit of the place and have slowed to a speed of
// 2 or less.
bool CrewAI::ArriveNode(float dt, size_t index, float shift)
{
    Character* character = GetCharacter();
    const PathNode& node = m_path[index];
    if (std::fabs(node.position.x + shift - character->GetAABB().GetCentre().x) > 0.5f)
    {
        if (shift == 0.0f)
            WalkNode(dt, index, index);
        else
        {
            // Toward the shifted place; the node itself is not passed on the way.
            PathNode& target = m_path[index];
            const float x = target.position.x;
            // WalkNode reads the position from the path, so the node is moved for the length of
            // the call and then put back.
            target.position.x += shift;
            WalkNode(dt, index, index);
            target.position.x = x;
        }
        return false;
    }
    GetOwner()->SetMoveInput(Vector2(0.0f, 0.0f));
    return std::fabs(character->GetVelocity().x) <= 2.0f;
}

bool CrewAI::FollowNode(float dt, size_t index)
{
    Character* character = GetCharacter();
    SimpleAIController* owner = GetOwner();
    if (!character || !owner || index >= m_path.size())
        return false;
    const PathNode node = m_path[index];
    const size_t last = m_path.size() - 1;
    // The node after the run of repeats, kept inside the path: index 2 with 3 repeats gives 6,
    // which a path of 5 nodes cuts to 4.
    const size_t further = std::min(index + static_cast<size_t>(std::max(node.repeatCount, 0)) + 1, last);
    const int32_t state = character->GetMovementState();
    const bool climbing = state == CharacterState_Climbing;
    const bool onGround = state == CharacterState_OnGround;
    // Without a target the member looks where it goes (a ladder's step-off node: at the
    // ladder), so that it faces the side of the ladder the path climbs on.
    if (m_firing == 0.0f)
    {
        const Vector3 centre = character->GetAABB().GetCentre();
        const float dx = node.position.x - centre.x;
        float ahead = 0.0f;
        if (node.action == PathNode_LadderFromLeft)
            ahead = 1.0f;
        else if (node.action == PathNode_LadderFromRight)
            ahead = -1.0f;
        else if (std::fabs(dx) > 0.05f)
            ahead = dx > 0.0f ? 1.0f : -1.0f;
        if (ahead != 0.0f)
        {
            m_aimPoint = Vector3(centre.x + 10.0f * ahead, centre.y, 0.0f);
            owner->SetAimTarget(m_aimPoint);
        }
    }
    bool done = false;
    switch (node.action)
    {
    case PathNode_Walk:
        owner->SetDropThroughWish(false);
        if (climbing)
        {
            // Off the ladder only level with the floor ahead: let go below it and the climber
            // falls back down.
            if (node.position.y - character->GetAABB().GetCentre().y > 0.5f)
            {
                owner->SetClimbInput(Vector2(0.0f, 1.0f));
                owner->SetMoveInput(Vector2(0.0f, 1.0f));
                break;
            }
            // The node stays open while he lets go, and is walked once he is no longer climbing.
            owner->SetReleaseLadderRequest(true);
            owner->SetClimbRequest(false);
            break;
        }
        done = WalkNode(dt, index, m_path[index].action != PathNode_Walk ? index : further);
        break;
    case PathNode_Arrive:
        done = ArriveNode(dt, index);
        break;
    case PathNode_MoveUp:
        owner->SetDropThroughWish(false);
        if (character->GetJumpBoostTime() > 0.0f)
        {
            owner->SetJumpPressed(true);
            owner->SetJumpHeld(true);
            // The jump has taken hold, so the node is finished and the next one steers the flight.
            done = true;
        }
        else if (node.repeatCount > 2)
        {
            if (ArriveNode(dt, index))
            {
                owner->SetJumpPressed(true);
                owner->SetJumpHeld(true);
                owner->SetClimbRequest(false);
            }
        }
        else
        {
            WalkNode(dt, index, further);
            done = true;
        }
        break;
    case PathNode_DropThroughPlatform:
        if (owner->GetDropThroughRequest())
            owner->SetDropThroughWish(true);
        else if (ArriveNode(dt, index))
        {
            owner->SetDropThroughWish(true);
            owner->SetClimbRequest(false);
        }
        done = true;
        break;
    case PathNode_Fall:
        if (!owner->GetDropThroughRequest())
            owner->SetDropThroughWish(false);
        if (climbing)
        {
            // The node stays open until he is off the ladder.
            owner->SetReleaseLadderRequest(true);
            break;
        }
        if (!onGround)
        {
            done = true;
            break;
        }
        if (node.repeatCount > 4)
            ArriveNode(dt, index);
        else
            WalkNode(dt, index, further);
        done = true;
        break;
    case PathNode_LadderFromLeft:
    case PathNode_LadderFromRight:
    case PathNode_OnLadder:
    {
        owner->SetDropThroughWish(false);
        if (!climbing)
        {
            // A step-off node lies a cell beside its ladder: the body must reach over it to
            // take hold.
            const float shift = node.action == PathNode_LadderFromLeft    ? LadderReach
                                : node.action == PathNode_LadderFromRight ? -LadderReach
                                                                          : 0.0f;
            ArriveNode(dt, index, shift);
            owner->SetClimbRequest(true);
            break;
        }
        const float dy = node.position.y - character->GetAABB().GetCentre().y;
        // Within half a unit of the node's height he stops climbing: 0.8 above gives 1, 0.3 gives
        // 0.
        const float vertical = dy > 0.5f ? 1.0f : (dy < -0.5f ? -1.0f : 0.0f);
        const bool facingRight = !character->IsFacingLeft();
        const bool front = character->IsClimbingFrontSide();
        float horizontal = 0.0f;
        if (facingRight && node.action == PathNode_LadderFromRight)
            horizontal = 1.0f;
        else if (!facingRight && node.action == PathNode_LadderFromLeft)
            horizontal = -1.0f;
        // A climber who took hold from beyond the ladder (he stood past its middle when he
        // reached for it) holds the other side than the one the path climbs on, and looks
        // at the ladder, not toward the side: he is moved across whatever he faces. The
        // other side may be barred above the foot (a wall over a doorway beside the ladder).
        else if (node.action == PathNode_LadderFromLeft && !front)
            horizontal = -1.0f;
        else if (node.action == PathNode_LadderFromRight && front)
            horizontal = 1.0f;
        owner->SetClimbInput(Vector2(horizontal, vertical));
        owner->SetMoveInput(Vector2(horizontal, vertical));
        owner->SetLadderToFrontRequest(horizontal < -1e-6f);
        owner->SetLadderToBackRequest(horizontal > 1e-6f);
        // The side asked for may be taken already (front: the left side): the climber's
        // facing need not turn for it.
        const bool sideTaken = (horizontal < 0.0f && front) || (horizontal > 0.0f && !front);
        // Both height and side must fit. At 0.3 from the height with the left side asked for, the
        // node is done if he already hangs at the front; otherwise he stays on it until he has
        // been moved across.
        done = std::fabs(dy) <= 0.5f && (horizontal == 0.0f || sideTaken);
        break;
    }
    default:
        LogError(L"Invalid path node action: %d", node.action);
        return false;
    }
    // Runs on each update spent on the node, done or not, so DoorAction has to bear being
    // repeated.
    DoorAction(node);
    return done;
}

void CrewAI::DoorAction(const PathNode& node)
{
    if (node.doorAction == PathDoor_None)
        return;
    if (node.doorAction == PathDoor_Restore)
    {
        // Uses the remembered door, not the node's index, and then forgets it, so a repeated call
        // changes nothing.
        DoorObject* door = DoorAt(m_doorIndex);
        if (door && (door->GetCurrentState() == DoorObject::Open) != m_doorWasOpen)
            door->Toggle();
        m_doorIndex = -1;
        return;
    }
    DoorObject* door = DoorAt(node.doorIndex);
    if (!door)
        return;
    const bool open = door->GetCurrentState() == DoorObject::Open;
    // The state is noted once, before the first toggle. Noting it again on a later update would
    // record his own change. A closed door is noted as closed and opened; the Restore step finds
    // it open and shuts it.
    if (node.doorIndex != m_doorIndex)
    {
        m_doorIndex = node.doorIndex;
        m_doorWasOpen = open;
    }
    if ((node.doorAction == PathDoor_Open && !open) || (node.doorAction == PathDoor_Close && open))
    {
        door->Toggle();
        // A door just moved gives him the full time again to get through.
        m_pathTimer = 0.0f;
    }
}
