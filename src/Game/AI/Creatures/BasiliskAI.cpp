/*
 * Runs a hostile creature's states: sleep, wandering, chase, attack, taming and death. The base
 * class passes UpdateState the current state and the tracked target; the handler tests sight and
 * distance, moves the creature through m_wander and changes state with SetState, which runs
 * EnterState at once. Chase hands over to Attack within fire range, and a finished firing pattern
 * leads back to Chase. Settings come from the script table in the constructor, and copies take
 * them from the AI they are cloned from.
 */
#include "Game/AI/Creatures/BasiliskAI.h"

#include "Box2D/Box2DManager.h"
#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/AI/CreatureBehaviourClasses.h"
#include "Game/AI/Creatures/Mechanics/AttackStep.h"
#include "Game/AI/Creatures/Mechanics/ProjectileRicochet.h"
#include "Game/AI/Creatures/Mechanics/TamedSteering.h"
#include "Game/AI/Firing/FiringPattern.h"
#include "Game/GameObject/Creatures/OnGroundCreature.h"
#include "Lua/ScriptTableAccessor.h"

BasiliskAI::BasiliskAI(ScriptTableAccessor& table) : BasiliskAI(table, false) {}

BasiliskAI* BasiliskAI::CreateWithFixedSettings(ScriptTableAccessor& table)
{
    return ENGINE_NEW BasiliskAI(table, true);
}

// Most reads pass the member's present value as the default, so a missing key keeps the initial
// value from the class. The last argument says whether a missing key is reported. The two flags
// are set as opposites: fixed settings aim at the target and leave the aim alone while steered.
BasiliskAI::BasiliskAI(ScriptTableAccessor& table, bool fixedSettings)
    : OnGroundStateAI(Dormant, Dead, Dead, Tamed), m_aimAtTarget(fixedSettings), m_steeringTurnsAim(!fixedSettings)
{
    // The basilisk's own options are left at their defaults for a creature with fixed settings.
    const bool options = !fixedSettings;
    WanderSettings& wander = m_wander.settings;
    if (options)
        m_allowOnGround = table.GetBool("allowOnGround", m_allowOnGround, false);
    wander.changeMoveMinTime = table.GetFloat("changeMoveMinTime", wander.changeMoveMinTime, true);
    wander.changeMoveMaxTime = table.GetFloat("changeMoveMaxTime", wander.changeMoveMaxTime, true);
    m_returnToIdleTime = table.GetFloat("returnToIdleTime", m_returnToIdleTime, true);
    m_maxSightRange = table.GetFloat("maxSightRange", m_maxSightRange, true);
    if (options)
        m_moveInAirWhileIdle = table.GetBool("moveInAirWhileIdle", m_moveInAirWhileIdle, false);
    wander.inAirMoveToTargetWeight = table.GetFloat("inAirMoveToTargetWeight", wander.inAirMoveToTargetWeight, true);
    wander.inAirMoveRandomWeight = table.GetFloat("inAirMoveRandomWeight", wander.inAirMoveRandomWeight, true);
    if (options)
    {
        wander.inAirPositionFromTargetHeight =
            table.GetFloat("inAirPositionFromTargetHeight", wander.inAirPositionFromTargetHeight, false);
        wander.inAirMoveMoveMultMin = table.GetFloat("inAirMoveMoveMultMin", wander.inAirMoveMoveMultMin, false);
        wander.inAirMoveMoveMultMax = table.GetFloat("inAirMoveMoveMultMax", wander.inAirMoveMoveMultMax, false);
    }
    m_maxFireDist = table.GetFloat("maxFireDist", m_maxFireDist, true);
    wander.maxGoalFireDist = table.GetFloat("maxGoalFireDist", wander.maxGoalFireDist, true);
    wander.minGoalFireDist = table.GetFloat("minGoalFireDist", wander.minGoalFireDist, true);
    if (options)
    {
        m_weaponIndex = table.GetInt("weaponIndex", m_weaponIndex, false);
        m_sight.seeThroughWalls = table.GetBool("canSeeThroughWalls", false, false);
    }
    const float timeToDormant = table.GetFloat("returnToDormantTime", 15.0f, true);
    const float checkInterval = table.GetFloat("timeBetweenActivateChecks", 1.0f, true);
    m_dormancy = DormancyChecker(timeToDormant, checkInterval);
    DirectionWeights weights;
    weights.idleStop = table.GetFloat("idleStopWeight", weights.idleStop, true);
    weights.idleMove = table.GetFloat("idleMoveWeight", weights.idleMove, true);
    weights.targetStop = table.GetFloat("moveToTargetStopWeight", weights.targetStop, true);
    weights.targetForward = table.GetFloat("moveToTargetForwardWeight", weights.targetForward, true);
    weights.targetBackward = table.GetFloat("moveToTargetBackwardWeight", weights.targetBackward, true);
    // The selectors are built from the finished weights, so a weight read after this call would
    // have no effect on them.
    m_wander.selectors.Build(weights);
    ScriptTableAccessor pattern;
    // Without this table m_firingPattern stays null, which UpdateAttack and EnterState both check
    // for. A created pattern belongs to this AI.
    if (table.GetTable("firingPattern", pattern))
        m_firingPattern = CreatureBehaviourClasses::CreateFiringPattern(pattern);
    // A filter table without a ship category leaves nothing to look through.
    if (Box2DManager* physics = Box2DManager::Find())
        m_sight.ignoredCategoryBits = physics->GetCollisionFilters().FindCategoryBits("ship");
    // Comes last so that the first state is entered with the settings in place. Idle has no entry
    // action; a start in Chase would already need m_returnToIdleTime.
    SetState(Idle);
}

// The pattern needs a clone of its own because each destructor deletes its pattern; a copied
// pointer would be deleted twice. The state arrives with the base and no entry action runs for it,
// so the return timer is copied too. A new member has to be added to this list by hand.
BasiliskAI::BasiliskAI(const BasiliskAI& other)
    : OnGroundStateAI(other), m_allowOnGround(other.m_allowOnGround), m_returnToIdleTime(other.m_returnToIdleTime),
      m_maxSightRange(other.m_maxSightRange), m_moveInAirWhileIdle(other.m_moveInAirWhileIdle),
      m_maxFireDist(other.m_maxFireDist), m_weaponIndex(other.m_weaponIndex), m_aimAtTarget(other.m_aimAtTarget),
      m_steeringTurnsAim(other.m_steeringTurnsAim), m_sight(other.m_sight), m_wander(other.m_wander), m_dormancy(other.m_dormancy),
      m_returnTimer(other.m_returnTimer)
{
    if (other.m_firingPattern)
        m_firingPattern = other.m_firingPattern->Clone();
}

BasiliskAI::~BasiliskAI()
{
    delete m_firingPattern;
}

OnGroundCreatureAI* BasiliskAI::Clone() const
{
    return ENGINE_NEW BasiliskAI(*this);
}

void BasiliskAI::OnProjectileHit(GameObject* projectile, const Vector3& position, const Vector3& normal,
                                 const Vector3& fixture, bool* continueDefault, bool* handled)
{
    ProjectileRicochet::Apply(projectile, position, normal, fixture, continueDefault, handled);
}

// Runs inside SetState, before the calling handler goes on. If Attack is entered without a target
// or a pattern, nothing is started here, and the next UpdateAttack falls back to Idle if either is
// still missing.
void BasiliskAI::EnterState(int32_t state)
{
    if (state == Chase)
    {
        m_returnTimer = m_returnToIdleTime;
    }
    else if (state == Attack && m_firingPattern)
    {
        if (Creature* target = GetTarget())
            m_firingPattern->Start(target->GetPosition());
    }
}

bool BasiliskAI::CanSeeTarget(float range) const
{
    return m_sight.CanSee(GetOwner(), GetTarget(), range);
}

// Runs one handler per call, so a state set by a handler gets its first update on a later call.
// Dead does nothing but still returns true, because false means an unknown state and is reported.
bool BasiliskAI::UpdateState(int32_t state, OnGroundCreature& creature, Creature* target, float dt)
{
    switch (state)
    {
    case Dormant:
        UpdateDormant(creature, dt);
        return true;
    case Idle:
        UpdateIdle(creature, target, dt);
        return true;
    case Chase:
        UpdateChase(creature, target, dt);
        return true;
    case Attack:
        UpdateAttack(creature, target, dt);
        return true;
    case Tamed:
        UpdateTamed(creature, dt);
        return true;
    case Dead:
        return true;
    default:
        return false;
    }
}

void BasiliskAI::UpdateDormant(OnGroundCreature& creature, float dt)
{
    if (!BehaviourStateMachine::StaysDormant(creature, m_dormancy, dt))
    {
        SetState(Idle);
        return;
    }
    // Asleep, it stands where it fell asleep: the last wander step does not walk on.
    creature.SetMoveDirection(Vector3(0.0f, 0.0f, 0.0f));
    creature.SetJumpRequested(false);
}

void BasiliskAI::UpdateIdle(OnGroundCreature& creature, Creature* target, float dt)
{
    // Cleared before the state tests, so that a jump asked for in an earlier frame does not carry
    // over. Sight is tested before sleep: a target in view starts the chase even if the creature
    // could fall dormant in this frame.
    creature.SetJumpRequested(false);
    if (m_sight.CanSee(&creature, target, m_maxSightRange))
        SetState(Chase);
    else if (BehaviourStateMachine::FallsDormant(creature, m_dormancy, dt))
        SetState(Dormant);
    else
        IdleMove(creature, dt);
}

void BasiliskAI::UpdateChase(OnGroundCreature& creature, Creature* target, float dt)
{
    if (!target)
    {
        SetState(Idle);
        return;
    }
    creature.SetJumpRequested(false);
    const bool visible = m_sight.CanSee(&creature, target, m_maxSightRange);
    if (visible)
    {
        if (m_returnTimer > 0.0f)
        {
            m_returnTimer -= dt;
        }
        else
        {
            SetState(Idle);
            // Leaves at once; otherwise the range test below could replace Idle with Attack in the
            // same frame.
            return;
        }
    }
    else
    {
        m_returnTimer = m_returnToIdleTime;
    }
    if (TargetSight::IsInFireRange(&creature, target, visible, m_maxFireDist))
        SetState(Attack);
    else
        PursuitMove(creature, target, dt);
}

// The order is fixed: Begin advances the pattern step and gives the sight result, the creature
// moves, and Finish uses that same result after the move. When Finish returns true the AI goes to
// Chase, and if the target is still in fire range, Chase enters Attack again and EnterState
// restarts the pattern at the target's new position.
void BasiliskAI::UpdateAttack(OnGroundCreature& creature, Creature* target, float dt)
{
    if (!target || !m_firingPattern)
    {
        SetState(Idle);
        return;
    }
    const bool visible = AttackStep::Begin(creature, *m_firingPattern, m_sight, target, m_maxSightRange, dt);
    PursuitMove(creature, target, dt);
    const Vector3 targetAimPoint = target->GetAimPoint();
    // A null aim point leaves the aiming to the pattern. The pointer refers to a local variable,
    // so it is valid just for this call.
    if (AttackStep::Finish(creature, *m_firingPattern, m_weaponIndex, visible,
                           m_aimAtTarget ? &targetAimPoint : nullptr))
        SetState(Chase);
}

void BasiliskAI::UpdateTamed(OnGroundCreature& creature, float dt)
{
    Vector3 steering;
    // The steering vector is used in the steered case alone. Adrift takes the air wander even when
    // walking is allowed.
    switch (TamedSteering::Step(creature, steering))
    {
    case TamedStep_Untamed:
        SetState(Idle);
        break;
    case TamedStep_Steered:
        if (m_steeringTurnsAim)
            creature.SetAimDirection(steering);
        break;
    case TamedStep_Adrift:
        m_wander.InAir(creature, nullptr, false, dt);
        break;
    case TamedStep_NoCharacter:
    case TamedStep_Standing:
        break;
    }
}

// A creature that may not walk counts as airborne even while it stands on the ground: with
// allowOnGround false and moveInAirWhileIdle true, it takes the air wander there. With both false
// it is stopped.
void BasiliskAI::IdleMove(OnGroundCreature& creature, float dt)
{
    if (m_allowOnGround && creature.IsGrounded())
        m_wander.OnGround(creature, nullptr, false, dt);
    else if (m_moveInAirWhileIdle)
        m_wander.InAir(creature, nullptr, false, dt);
    else
        creature.SetMoveDirection(Vector3());
}

// Unlike IdleMove this ignores moveInAirWhileIdle, so a creature that stays put while idle still
// flies after its target.
void BasiliskAI::PursuitMove(OnGroundCreature& creature, Creature* target, float dt)
{
    if (m_allowOnGround && creature.IsGrounded())
        m_wander.OnGround(creature, target, true, dt);
    else
        m_wander.InAir(creature, target, true, dt);
}
