/*
 * Steers the squid by writing wishes to its owner: move direction, facing, thrust and strikes.
 * Update hands the frame to the inherited skeleton, whose hooks refresh the target, follow the
 * owner's death and taming, and run one step for the state in m_states. The target is held as an
 * id, while RefreshTarget caches its box and centre; the sight, range and strike tests read that
 * cache, so it has to be fresh before they run. Damage can start an attack outside Update.
 */
#include "Game/AI/Creatures/NormalSquidAI.h"

#include "Box2D/Box2DManager.h"
#include "Core/Math/Random.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/AI/AIQueries.h"
#include "Game/AI/Creatures/Mechanics/TamedSteering.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/ClosestObjectRayCastCallback.h"
#include "Game/GameObject/Creatures/GiantSquid.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Placeable/PlaceableHandle.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/Items/GrapplingHook/GrapplingHookItem.h"
#include "Game/World/GameView.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptTableAccessor.h"

#include <cmath>

namespace
{
constexpr uint8_t SightRayRasterMask = 17;

Vector3 Centre(const AABB& box)
{
    return (box.min + box.max) * 0.5f;
}

// Merges the category bits of the named filters into one mask. Without a physics manager the mask
// is 0; it is built once per loaded AI and copied by Clone.
uint16_t SightMask()
{
    Box2DManager* physics = Box2DManager::Find();
    if (!physics)
        return 0;
    uint16_t mask = 0;
    for (const char* name : {"Grenade", "Character", "CharacterNonCollide", "Dead", "Trigger", "Ship"})
        mask |= physics->GetCollisionFilter(name).categoryBits;
    return mask;
}
} // namespace

NormalSquidAI::NormalSquidAI(ScriptTableAccessor& table)
    : BehaviourSkeleton(0, SquidBehaviorState_Dead, SquidBehaviorState_Idle, SquidBehaviorState_Dead)
{
    // Each member serves as its own fallback: the header's initial value is passed in as the
    // default, so a table without "minThrustDist" leaves 40.
    m_changeMoveMinTime = table.GetFloat("changeMoveMinTime", m_changeMoveMinTime, true);
    m_changeMoveMaxTime = table.GetFloat("changeMoveMaxTime", m_changeMoveMaxTime, true);
    m_returnToIdleTime = table.GetFloat("returnToIdleTime", m_returnToIdleTime, true);
    m_maxSightRange = table.GetFloat("maxSightRange", m_maxSightRange, true);
    m_moveRandomWeight = table.GetFloat("moveRandomWeight", m_moveRandomWeight, true);
    m_minThrustDist = table.GetFloat("minThrustDist", m_minThrustDist, true);
    m_maxGoalAttackDist = table.GetFloat("maxGoalAttackDist", m_maxGoalAttackDist, true);
    m_minGoalAttackDist = table.GetFloat("minGoalAttackDist", m_minGoalAttackDist, true);
    m_minTimeBetweenStrikes = table.GetFloat("minTimeBetweenTentacleStrikes", m_minTimeBetweenStrikes, true);
    m_maxTimeBetweenStrikes = table.GetFloat("maxTimeBetweenTentacleStrikes", m_maxTimeBetweenStrikes, true);
    m_sightMask = SightMask();
}

SquidAI* NormalSquidAI::Clone() const
{
    return ENGINE_NEW NormalSquidAI(*this);
}

void NormalSquidAI::ReportInvalidState(int32_t state) const
{
    LogError(L"Invalid squid behavior state: %d", state);
}

// Looks the id up on every call instead of keeping a pointer, so a target that was removed or
// destroyed in the meantime comes back as null.
GameObject* NormalSquidAI::FindTarget() const
{
    GameWorld* world = m_owner ? m_owner->GetWorld() : nullptr;
    if (!world || m_targetId == InvalidGameObjectId)
        return nullptr;
    GameObject* object = world->FindObjectById(m_targetId);
    return object && !object->IsDestroyed() ? object : nullptr;
}

void NormalSquidAI::Update(float dt)
{
    if (m_owner)
        RunBehaviour(dt);
}

void NormalSquidAI::FollowTarget(int32_t state)
{
    if (state == SquidBehaviorState_Idle || state == SquidBehaviorState_Attacking || state == SquidBehaviorState_Tamed)
        RefreshTarget();
}

bool NormalSquidAI::RunState(int32_t state, float dt)
{
    switch (state)
    {
    case SquidBehaviorState_Idle:
        IdleStep(dt);
        return true;
    case SquidBehaviorState_Attacking:
        AttackStep(dt);
        return true;
    case SquidBehaviorState_Tamed:
        TamedStep(dt);
        return true;
    case 0:
    case SquidBehaviorState_Dead:
        return true;
    default:
        return false;
    }
}

bool NormalSquidAI::HasOwnerDied() const
{
    return m_owner->GetDeathState() == 1;
}

void NormalSquidAI::FollowOwner(float)
{
    // Death goes before taming: a tamed squid that dies must not be put back into Tamed.
    if (FollowDeath())
        return;
    if (m_owner->IsTamed())
    {
        m_states.Force(SquidBehaviorState_Tamed);
        m_attackTimer = m_returnToIdleTime;
    }
}

void NormalSquidAI::RefreshTarget()
{
    GameObject* target = FindTarget();
    // With the id dropped, FindTarget returns null, so the IdleStep that a tamed squid also runs
    // finds nobody to attack.
    if (m_owner->IsTamed())
        m_targetId = InvalidGameObjectId;
    else if (!target)
    {
        // A lost or missing target is replaced by the player, but only one in the squid's own
        // world.
        target = AIQueries::GetPlayerCharacter();
        if (target && target->GetWorld() != m_owner->GetWorld())
            target = nullptr;
        if (target)
            m_targetId = target->GetId();
    }
    if (!target)
        return;
    // Without a target the function has already returned, so box and point keep their last values;
    // callers ask FindTarget before relying on them.
    m_targetBox = target->GetAABB();
    m_targetPoint = Centre(m_targetBox);
    const Character* character = dynamic_cast<const Character*>(target);
    if (!character)
        return;
    const int32_t state = character->GetMovementState();
    if (state != CharacterState_AtControlPanel && state != CharacterState_AtArtillery)
        return;
    // The handle is validated against the world before its grid is read. Only the box grows to the
    // whole ship; m_targetPoint stays at the player's centre.
    const PlaceableHandle& station =
        state == CharacterState_AtControlPanel ? character->GetControlPanelHandle() : character->GetArtilleryHandle();
    const Airship* ship = station.IsValid(m_owner->GetWorld()) ? dynamic_cast<const Airship*>(station.grid) : nullptr;
    if (ship)
        m_targetBox = ship->GetWorldAABB();
}

bool NormalSquidAI::CanSeeTarget(float range)
{
    GameObject* target = FindTarget();
    if (!target)
        return false;
    const Vector3 at = m_owner->GetPosition();
    const Vector3 d = m_targetPoint - at;
    // Compares squares to spare a root: at range 150 the limit is 22500.
    if (d.LengthSquared() > range * range)
        return false;
    Box2DManager* physics = Box2DManager::Find();
    if (!physics)
        return true;
    ClosestObjectRayCastCallback hit(m_owner->GetController(), m_sightMask);
    physics->RayCast(Vector2(m_targetPoint.x, m_targetPoint.y), Vector2(at.x, at.y), &hit, SightRayRasterMask, false);
    // The ray runs from the target to the squid. Hitting nothing means a clear line, and so does a
    // closest hit on the target itself; any other object blocks the view.
    if (!hit.hitFixture)
        return true;
    return PhysicalObject::GetObjectOfFixture(hit.hitFixture) == target;
}

bool NormalSquidAI::IsFacingMoveDirection() const
{
    const float dot = Vector3::Dot(m_owner->GetMoveDirection(), m_owner->GetForward());
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN and
    // the comparison fails, so a perfectly aligned squid would not jet. A zero move direction
    // gives a dot of 0, about 1.57 radians, and does not count as facing.
    return std::acos(dot > 1.0f ? 1.0f : (dot < -1.0f ? -1.0f : dot)) <= AlignedAngle;
}

bool NormalSquidAI::TargetAhead() const
{
    const Vector3 at = m_owner->GetPosition();
    if (m_targetBox.Contains(at))
        return true;
    Vector3 point;
    float t = 0.0f;
    // The line ends at the sight range: from x = 10 heading right with 150, at x = 160.
    const Vector3 ahead = at + m_owner->GetForward() * m_maxSightRange;
    return AABB::IntersectRay(at, m_targetBox, ahead, point, t) && t >= 0.0f;
}

void NormalSquidAI::PickMoveDirection(float dt, bool useTarget, float weight)
{
    if (m_moveChangeTimer > 0.0f)
    {
        // The direction is kept until the time runs out, but the edges are still tested on each
        // call.
        m_moveChangeTimer -= dt;
        KeepInArea();
        return;
    }
    const Vector2 random = RandomUnitVector2();
    Vector3 dir(random.x, random.y, 0.0f);
    if (useTarget && FindTarget())
    {
        Vector3 toTarget = m_targetPoint - m_owner->GetPosition();
        const float distance = toTarget.Normalise();
        if (distance < m_minGoalAttackDist)
        {
            // The weight is the random share. With 0.5, a random (0, 1) and a target towards (1,
            // 0), too near gives (-0.5, 0.5) and too far, below, (0.5, 0.5), both then normalised.
            // With 0 the squid goes straight away or straight towards; inside the band the random
            // direction stands unmixed.
            dir = dir * weight - toTarget * (1.0f - weight);
            dir.Normalise();
        }
        else if (distance > m_maxGoalAttackDist)
        {
            dir = dir * weight + toTarget * (1.0f - weight);
            dir.Normalise();
        }
    }
    m_owner->SetMoveDirection(dir);
    m_moveChangeTimer = RandomRange(m_changeMoveMinTime, m_changeMoveMaxTime);
    KeepInArea();
}

void NormalSquidAI::KeepInArea()
{
    GameWorld* world = m_owner ? m_owner->GetWorld() : nullptr;
    WorldArea* area = world ? world->GetCurrentArea() : nullptr;
    if (!area)
        return;
    const AABB bounds = area->GetBoundsWithBorder();
    const AABB box = m_owner->GetAABB();
    const Vector3 c = Centre(box);
    // The full diagonal is used, not half of it. A flat 6 by 8 box with a turn distance of 5 gives
    // 15, so with the right edge at 100 the squid turns once its centre reaches x = 85.
    const float r = (box.max - box.min).Length() + m_owner->GetSetup().boundaryTurnAroundDist;
    Vector3 dir = m_owner->GetMoveDirection();
    bool changed = false;
    // Only an edge the squid is heading for counts. Once turned it no longer matches, so the timer
    // is not restarted on every frame spent near the edge.
    if (dir.x > 0.0f && c.x + r >= bounds.max.x)
    {
        dir.x = -1.0f;
        changed = true;
    }
    else if (dir.x < 0.0f && c.x - r <= bounds.min.x)
    {
        dir.x = 1.0f;
        changed = true;
    }
    if (dir.y > 0.0f && c.y + r >= bounds.max.y)
    {
        dir.y = -1.0f;
        changed = true;
    }
    else if (dir.y < 0.0f && c.y - r <= bounds.min.y)
    {
        dir.y = 1.0f;
        changed = true;
    }
    if (!changed)
        return;
    dir.Normalise();
    m_owner->SetMoveDirection(dir);
    // A fresh move time keeps PickMoveDirection from choosing a way back over the edge at once.
    m_moveChangeTimer = RandomRange(m_changeMoveMinTime, m_changeMoveMaxTime);
}

void NormalSquidAI::JetIfReady()
{
    // TryThrust keeps a dying squid dying.
    m_owner->TryThrust();
}

void NormalSquidAI::IdleStep(float dt)
{
    if (CanSeeTarget(m_maxSightRange))
    {
        m_states.Force(SquidBehaviorState_Attacking);
        m_attackTimer = m_returnToIdleTime;
        // Zero lets the first attack step try a strike without waiting.
        m_strikeTimer = 0.0f;
        return;
    }
    PickMoveDirection(dt, false, m_moveRandomWeight);
    // The facing is the tentacle side, so it is set against the move direction: the squid travels
    // shell first, and jets only once it has turned that way.
    m_owner->SetFacingDirection(m_owner->GetMoveDirection() * -1.0f);
    if (IsFacingMoveDirection())
        JetIfReady();
}

void NormalSquidAI::AttackStep(float dt)
{
    if (!FindTarget())
    {
        m_states.Force(SquidBehaviorState_Idle);
        m_targetId = InvalidGameObjectId;
        return;
    }
    if (!CanSeeTarget(m_maxSightRange))
    {
        // Losing sight refills the timer, so it counts only time with the target in view, and an
        // unseen target is still searched for.
        m_attackTimer = m_returnToIdleTime;
        PickMoveDirection(dt, true, m_moveRandomWeight);
        m_owner->SetFacingDirection(m_owner->GetMoveDirection() * -1.0f);
        if (IsFacingMoveDirection())
            JetIfReady();
        return;
    }
    if (m_attackTimer <= 0.0f)
    {
        m_states.Force(SquidBehaviorState_Idle);
        // Dropping the id lets the next refresh choose the player again, even if the squid was
        // hunting another attacker.
        m_targetId = InvalidGameObjectId;
        return;
    }
    m_attackTimer -= dt;
    Vector3 toTarget = m_targetPoint - m_owner->GetPosition();
    const float distance = toTarget.Normalise();
    // With 40 as the limit, a target 30 away gets the tentacles turned to it while the zero weight
    // holds the squid in the goal band; one 60 away is rammed, shell forward, with thrust only
    // when the line ahead meets its box.
    if (distance <= m_minThrustDist)
    {
        m_owner->SetFacingDirection(toTarget);
        PickMoveDirection(dt, true, 0.0f);
    }
    else
    {
        m_owner->SetFacingDirection(toTarget * -1.0f);
        m_owner->SetMoveDirection(toTarget);
        if (TargetAhead())
            m_owner->TryThrust();
    }
    if (m_strikeTimer > 0.0f)
    {
        m_strikeTimer -= dt;
        return;
    }
    // Restarted before the reach test, so an attempt out of reach also costs the full wait.
    m_strikeTimer = RandomRange(m_minTimeBetweenStrikes, m_maxTimeBetweenStrikes);
    if (m_owner->TentaclesTouchBox(m_targetBox) &&
        m_owner->GetMovementState() == GiantSquidMovementState_Swimming)
    {
        // Reach is tested against the box, which may be a whole ship, but the blow is aimed at the
        // target's centre.
        m_owner->SetStrikePoint(m_targetPoint);
        m_owner->SetMovementState(GiantSquidMovementState_Striking);
    }
}

void NormalSquidAI::TamedStep(float dt)
{
    if (!m_owner->IsTamed())
    {
        m_states.Force(SquidBehaviorState_Idle);
        m_targetId = InvalidGameObjectId;
        return;
    }
    Character* player = AIQueries::GetPlayerCharacter();
    GrapplingHookItem* hook = player ? player->GetGrapplingHook() : nullptr;
    // The hook must hold this very squid; otherwise it wanders like an idle one.
    if (hook && hook->GetLatchedObject() == m_owner)
    {
        FollowCursor();
        return;
    }
    IdleStep(dt);
}

void NormalSquidAI::FollowCursor()
{
    Vector3 steering;
    Vector3 mouse;
    if (GameView::GetMouseWorldPosition(mouse))
    {
        GameWorld* world = m_owner->GetWorld();
        WorldArea* area = world ? world->GetCurrentArea() : nullptr;
        // Without a current area an empty box is passed, and the last argument says that there are
        // no bounds.
        steering = TamedSteering::MouseDirection(m_owner->GetPosition(), mouse,
                                                 area ? area->GetBoundsWithBorder() : AABB(), area != nullptr);
    }
    m_owner->SetMoveDirection(steering);
    m_owner->SetFacingDirection(steering * -1.0f);
    if (IsFacingMoveDirection())
        JetIfReady();
}

void NormalSquidAI::OnDamaged(const HitInfo& hit)
{
    if (!m_owner || m_owner->IsTamed())
        return;
    // The attacker replaces the target even in mid-attack, but the return below then leaves the
    // running timers alone. A hit without an attacker keeps the target it had.
    if (hit.attackerId != InvalidGameObjectId)
        m_targetId = hit.attackerId;
    if (m_targetId == InvalidGameObjectId || IsAttacking())
        return;
    CheckState(m_states.Get());
    // A dying squid stays dead to its AI: its next update would only restore Dead.
    if (m_owner->GetDeathState() == 1 || m_owner->GetMovementState() == GiantSquidMovementState_Dying)
        return;
    m_states.Force(SquidBehaviorState_Attacking);
    m_attackTimer = m_returnToIdleTime;
    m_strikeTimer = 0.0f;
}

void NormalSquidAI::OnContact(const ContactReport&)
{
    // A contact changes neither target nor movement; only the stored state is checked.
    CheckState(m_states.Get());
}

void NormalSquidAI::OnCreatureCollision(Creature*, float)
{
    CheckState(m_states.Get());
}
