/*
 * Runs a ground creature through dormant, idle, chase and dead states, with jumping as its main
 * way of moving. Idle and chase share one sequence: clear the jump request, choose a direction,
 * react to obstacles, then run the jump timer. The obstacle reaction can end the jump wait, so it
 * has to come before the jump step. Sight of the target starts the chase, and a countdown ends it
 * once sight is lost.
 */
#include "Game/AI/Creatures/MantisAI.h"

#include "Box2D/Box2DManager.h"
#include "Box2D/PhysicsController.h"
#include "Core/Math/Random.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/AI/Creatures/Mechanics/ProjectileRicochet.h"
#include "Game/GameObject/Creatures/OnGroundCreature.h"
#include "Lua/ScriptTableAccessor.h"

MantisAI::MantisAI(ScriptTableAccessor& table) : OnGroundStateAI(Dormant, Dead, Dead, NoState)
{
    // Each read passes the member's present value as its default, so those defaults live in the
    // member initialisers, while the two dormancy times have theirs here.
    WanderSettings& wander = m_wander.settings;
    wander.changeMoveMinTime = table.GetFloat("changeMoveMinTime", wander.changeMoveMinTime, true);
    wander.changeMoveMaxTime = table.GetFloat("changeMoveMaxTime", wander.changeMoveMaxTime, true);
    m_returnToIdleTime = table.GetFloat("returnToIdleTime", m_returnToIdleTime, true);
    m_maxSightRange = table.GetFloat("maxSightRange", m_maxSightRange, true);
    m_idleMinJumpTime = table.GetFloat("idleMinTimeBetweenJumps", m_idleMinJumpTime, true);
    m_idleMaxJumpTime = table.GetFloat("idleMaxTimeBetweenJumps", m_idleMaxJumpTime, true);
    m_aggressiveMinJumpTime = table.GetFloat("aggressiveMinTimeBetweenJumps", m_aggressiveMinJumpTime, true);
    m_aggressiveMaxJumpTime = table.GetFloat("aggressiveMaxTimeBetweenJumps", m_aggressiveMaxJumpTime, true);
    const float timeToDormant = table.GetFloat("returnToDormantTime", 15.0f, true);
    const float checkInterval = table.GetFloat("timeBetweenActivateChecks", 1.0f, true);
    m_dormancy = DormancyChecker(timeToDormant, checkInterval);
    DirectionWeights weights;
    weights.idleStop = table.GetFloat("idleStopWeight", weights.idleStop, true);
    weights.idleMove = table.GetFloat("idleMoveWeight", weights.idleMove, true);
    weights.targetStop = table.GetFloat("moveToTargetStopWeight", weights.targetStop, true);
    weights.targetForward = table.GetFloat("moveToTargetForwardWeight", weights.targetForward, true);
    weights.targetBackward = table.GetFloat("moveToTargetBackwardWeight", weights.targetBackward, true);
    m_wander.selectors.Build(weights);
    ScriptTableAccessor obstacles;
    if (table.GetTable("obstacleChecker", obstacles))
        LoadObstacleCheckSettings(obstacles, m_wander.reaction.settings);
    m_wander.reaction.table = GroundReactionTable::Mantis;
    // Comes last because entering Idle draws a jump wait from the idle range, which must be loaded
    // by then.
    SetState(Idle);
}

// The aimer, the obstacle flag and the last jump's results are not copied and start from their
// defaults.
MantisAI::MantisAI(const MantisAI& other)
    : OnGroundStateAI(other), m_returnToIdleTime(other.m_returnToIdleTime), m_maxSightRange(other.m_maxSightRange),
      m_idleMinJumpTime(other.m_idleMinJumpTime), m_idleMaxJumpTime(other.m_idleMaxJumpTime),
      m_aggressiveMinJumpTime(other.m_aggressiveMinJumpTime), m_aggressiveMaxJumpTime(other.m_aggressiveMaxJumpTime),
      m_sight(other.m_sight), m_wander(other.m_wander), m_dormancy(other.m_dormancy),
      m_returnTimer(other.m_returnTimer)
{
    m_jumpTimer = RandomRange(m_idleMinJumpTime, m_idleMaxJumpTime);
}

OnGroundCreatureAI* MantisAI::Clone() const
{
    return ENGINE_NEW MantisAI(*this);
}

void MantisAI::Render(const Frustum& frustum, RenderQueue* queue)
{
    m_aimer.Render(frustum, queue);
}

void MantisAI::OnProjectileHit(GameObject* projectile, const Vector3& position, const Vector3& normal,
                               const Vector3& fixture, bool* continueDefault, bool* handled)
{
    ProjectileRicochet::Apply(projectile, position, normal, fixture, continueDefault, handled);
}

// Only Idle and Chase set timers here. A creature that wakes goes through Idle and so gets a new
// jump wait.
void MantisAI::EnterState(int32_t state)
{
    if (state == Idle)
    {
        m_jumpTimer = RandomRange(m_idleMinJumpTime, m_idleMaxJumpTime);
    }
    else if (state == Chase)
    {
        m_returnTimer = m_returnToIdleTime;
        m_jumpTimer = RandomRange(m_aggressiveMinJumpTime, m_aggressiveMaxJumpTime);
    }
}

bool MantisAI::CanSeeTarget(float range) const
{
    return m_sight.CanSee(GetOwner(), GetTarget(), range);
}

void MantisAI::TrackTarget(int32_t state, OnGroundCreature& creature)
{
    (void)state;
    m_target.Acquire(&creature);
}

bool MantisAI::UpdateState(int32_t state, OnGroundCreature& creature, Creature* target, float dt)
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
        // Runs even if the chase has just fallen back to Idle in this update, and also without a
        // target.
        WeaponStep(creature, target);
        return true;
    case Dead:
        return true;
    default:
        return false;
    }
}

void MantisAI::UpdateDormant(OnGroundCreature& creature, float dt)
{
    // On waking, only the state changes; wandering and jumping begin with the next update.
    if (!BehaviourStateMachine::StaysDormant(creature, m_dormancy, dt))
    {
        SetState(Idle);
        return;
    }
    // Asleep, it stands where it fell asleep.
    creature.SetMoveDirection(Vector3(0.0f, 0.0f, 0.0f));
    creature.SetJumpRequested(false);
}

void MantisAI::UpdateIdle(OnGroundCreature& creature, Creature* target, float dt)
{
    // A request lasts for one update unless the jump step below raises it again.
    creature.SetJumpRequested(false);
    // Sight is tested before dormancy, so a creature that sees its target starts the chase instead
    // of falling asleep.
    if (m_sight.CanSee(&creature, target, m_maxSightRange))
    {
        SetState(Chase);
        return;
    }
    if (BehaviourStateMachine::FallsDormant(creature, m_dormancy, dt))
    {
        m_states.Force(Dormant);
        return;
    }
    Wander(creature, nullptr, false, dt);
    ReactToObstacles(creature);
    // The target is passed on although it is not in sight, so idle jumps are aimed at it too
    // whenever one is held.
    JumpStep(creature, target, m_idleMinJumpTime, m_idleMaxJumpTime, dt);
}

void MantisAI::UpdateChase(OnGroundCreature& creature, Creature* target, float dt)
{
    // With no target there is nothing to wait for, so the return countdown is skipped.
    if (!target)
    {
        SetState(Idle);
        return;
    }
    creature.SetJumpRequested(false);
    Wander(creature, target, true, dt);
    ReactToObstacles(creature);
    JumpStep(creature, target, m_aggressiveMinJumpTime, m_aggressiveMaxJumpTime, dt);
    // Sight refills the countdown. With a return time of 1 and steps of 0.5, two unseen updates
    // bring it to 0 and the third goes back to Idle.
    if (m_sight.CanSee(&creature, target, m_maxSightRange))
    {
        m_returnTimer = m_returnToIdleTime;
    }
    else if (m_returnTimer > 0.0f)
    {
        m_returnTimer -= dt;
    }
    else
    {
        SetState(Idle);
    }
}

// The direction is changed only when the timer has run out; until then the creature keeps the one
// it has, including any change made by the obstacle reaction.
void MantisAI::Wander(OnGroundCreature& creature, Creature* target, bool chasing, float dt)
{
    const float timer = m_wander.GetTimer();
    if (timer > 0.0f)
    {
        m_wander.SetTimer(timer - dt);
        return;
    }
    Vector3 direction;
    if (!chasing || !target)
        direction = m_wander.selectors.ChooseIdle();
    else if (creature.GetState() == OnGroundCreatureState_InAir)
        direction = Vector3(creature.GetPosition().x < target->GetAimPoint().x ? 1.0f : -1.0f, 0.0f, 0.0f);
    else
        direction = m_wander.selectors.ChooseTowards(target->GetAimPoint().x, creature.GetPosition().x);
    creature.SetMoveDirection(direction);
    m_wander.SetTimer(m_wander.DrawChangeTime());
    m_wander.reaction.AllowReverse();
}

void MantisAI::ReactToObstacles(OnGroundCreature& creature)
{
    if (!creature.IsGrounded())
    {
        m_wander.reaction.ReactInAir(creature);
        return;
    }
    if (m_wander.reaction.ReactOnGround(creature) == ObstacleAnswer_JumpNow)
    {
        // Zeroing the timer lets the jump step act in this same update. The flag tells it why, so
        // it can fall back to a straight jump if no arc is found.
        m_jumpTimer = 0.0f;
        m_obstacleJump = true;
    }
}

void MantisAI::JumpStep(OnGroundCreature& creature, Creature* target, float minTime, float maxTime, float dt)
{
    m_lastAimCasts = 0;
    // The update that uses up the wait does not jump itself: 0.1 less a step of 0.25 leaves -0.15,
    // and the jump comes on the next update.
    if (m_jumpTimer > 0.0f)
    {
        m_jumpTimer -= dt;
        m_lastJump = Jump_Waiting;
        return;
    }
    // The next wait is drawn before the outcome is known, so a skipped jump costs a full interval
    // instead of being retried every update.
    m_jumpTimer = RandomRange(minTime, maxTime);
    // The flag is taken and cleared at once, so one obstacle accounts for one jump attempt only.
    const bool obstacleJump = m_obstacleJump;
    m_obstacleJump = false;
    if (!target)
    {
        ObstacleReaction::JumpUp(creature);
        m_lastJump = Jump_Up;
        return;
    }

    PhysicsController* body = creature.PhysicalObject::GetController();
    const float mass = body ? body->GetMass() : 0.0f;
    bool aimed = false;
    // Without a body or mass no launch speed can be worked out, so aiming is left out and the
    // outcome is decided below as if no arc had been found.
    if (mass > 0.0f)
    {
        // An impulse divided by mass is a change of speed: 40 on a mass of 2 launches at 20.
        const float speed = creature.GetJumpImpulse() / mass;
        const float gravity = creature.IsDying() ? creature.GetDeadGravity() : creature.GetAliveGravity();
        const Vector3 origin = creature.GetPosition();
        Vector3 aimPoint;
        Vector3 hitPoint;
        Vector3 hitNormal;
        GameObject* hit = nullptr;
        Box2DManager* physics = Box2DManager::Find();
        const uint64_t castsBefore = physics ? physics->GetRayCastCount() : 0;
        const bool solved = m_aimer.CalculateAim(origin, target->GetAABB().GetCentre(), speed, gravity,
                                                 !creature.IsFacingFlipped(), body, ClearanceRadius, aimPoint, hit,
                                                 hitPoint, hitNormal);
        // The manager's counter keeps running, so the cost of this aim is the difference: 1000
        // before and 1012 after gives 12.
        m_lastAimCasts = physics ? physics->GetRayCastCount() - castsBefore : 0;
        // A solution alone is not enough: the first thing on the arc must be the target itself,
        // not something in between.
        if (solved && hit == target)
        {
            // Only the direction is handed over, as unit length; the strength of the jump comes
            // from the creature's impulse.
            Vector3 direction = aimPoint - origin;
            direction.Normalise();
            creature.SetJumpDirection(direction);
            creature.SetJumpRequested(true);
            aimed = true;
        }
    }
    if (aimed)
    {
        m_lastJump = Jump_Aimed;
    }
    else if (obstacleJump)
    {
        // The wall or pit ahead is jumpable, but no arc to the target clears it (the target
        // stands behind it): over it straight up, as the other walkers do.
        ObstacleReaction::JumpUp(creature);
        m_lastJump = Jump_UpOverObstacle;
    }
    else
    {
        m_lastJump = Jump_Skipped;
    }
}

void MantisAI::WeaponStep(OnGroundCreature& creature, Creature* target)
{
    int32_t weapon = -1;
    // The wind-up is tested first, so it takes precedence when both conditions hold.
    if (creature.GetState() == OnGroundCreatureState_JumpWindUp)
        weapon = 0;
    else if (creature.HasJumped())
        weapon = 1;
    // Covers creatures with fewer weapons: with a single entry, weapon 0 works in the wind-up and
    // nothing is fired in the air.
    if (weapon < 0 || static_cast<size_t>(weapon) >= creature.GetWeapons().size())
        return;
    // Left alone, the aim stays wherever it was last set (to the right, at first).
    if (target)
    {
        Vector3 from;
        creature.GetWeaponFirePosition(from, weapon);
        Vector3 aim = target->GetAimPoint() - from;
        // If the muzzle sits exactly on the aim point there is no direction to take, so the
        // previous aim is kept.
        if (aim.Normalise() > 0.0f)
            creature.SetAimDirection(aim);
    }
    creature.FireWeapon(weapon);
}
