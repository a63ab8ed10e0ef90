/*
 * Makes a character pause, stroll and look at the player. Update runs the state step and then the
 * look-at step, so the gaze follows the player in the dormant and idle states too. Idle and Walk
 * share m_stateTimer, which the Enter methods refill with a random time for the new state;
 * m_walkingLeft outlives the pauses, so a turn made before a pause sets the way of the next walk.
 * The protected constructor lets a derived behaviour reuse the settings with states of its own.
 */
#include "Game/AI/Characters/NPCAI.h"

#include "Box2D/Box2DManager.h"
#include "Box2D/CollisionFilters.h"
#include "Core/Math/Random.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/AI/AIQueries.h"
#include "Game/AI/SimpleAIController.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/ClosestObjectRayCastCallback.h"
#include "Game/GameObject/PhysicalObject.h"
#include "Lua/ScriptTableAccessor.h"

namespace
{
constexpr uint8_t SightRayMask = 17;
// Above a character's position (its feet): the middle of the head of our people's body,
// 2.8 units tall.
constexpr float LookAtHeadHeight = 2.6f;
} // namespace

NPCAI::NPCAI(ScriptTableAccessor& table) : NPCAI(table, NPCState_Dormant, NPCState_Walk, NPCState_Idle, NoDeadState) {}

NPCAI::NPCAI(ScriptTableAccessor& table, int32_t firstState, int32_t lastState, int32_t startState,
             int32_t deadState)
    : BehaviourSkeleton(firstState, lastState, startState, deadState)
{
    m_dormancy.Load(table);
    m_minIdleTime = table.GetFloat("minIdleTime", 0.0f, false);
    m_maxIdleTime = table.GetFloat("maxIdleTime", 0.0f, false);
    m_minWalkTime = table.GetFloat("minWalkTime", 0.0f, false);
    m_maxWalkTime = table.GetFloat("maxWalkTime", 0.0f, false);
    m_maxWanderDistance = table.GetFloat("maxWanderDistance", 0.0f, false);
    m_maxLookAtDistance = table.GetFloat("maxLookAtDistance", 50.0f, false);
    // One bit per category the sight ray passes through, so that characters, the dead, grenades
    // and triggers do not hide the player.
    m_ignoredCategories = static_cast<uint16_t>(
        (1u << CollisionCategoryGrenade) | (1u << CollisionCategoryCharacter) |
        (1u << CollisionCategoryCharacterNonCollide) | (1u << CollisionCategoryDead) | (1u << CollisionCategoryTrigger));
    m_stateTimer = RandomRange(m_minIdleTime, m_maxIdleTime);
}

// The timer and the walking side go along with the skeleton, so a copy carries on in the same
// pause or stroll.
NPCAI::NPCAI(const NPCAI& other)
    : BaseAI(other), BehaviourSkeleton(other), m_obstacleSettings(other.m_obstacleSettings),
      m_dormancy(other.m_dormancy), m_walkingLeft(other.m_walkingLeft), m_stateTimer(other.m_stateTimer),
      m_lookAtPoint(other.m_lookAtPoint), m_ignoredCategories(other.m_ignoredCategories),
      m_minIdleTime(other.m_minIdleTime), m_maxIdleTime(other.m_maxIdleTime), m_minWalkTime(other.m_minWalkTime),
      m_maxWalkTime(other.m_maxWalkTime), m_maxWanderDistance(other.m_maxWanderDistance),
      m_maxLookAtDistance(other.m_maxLookAtDistance)
{
}

BaseAI* NPCAI::Clone() const
{
    NPCAI* copy = ENGINE_NEW NPCAI(*this);
    if (copy)
        copy->SetOwner(GetOwner());
    return copy;
}

void NPCAI::EnterIdle()
{
    m_states.Force(NPCState_Idle);
    m_stateTimer = RandomRange(m_minIdleTime, m_maxIdleTime);
}

void NPCAI::EnterWalk()
{
    m_states.Force(NPCState_Walk);
    m_stateTimer = RandomRange(m_minWalkTime, m_maxWalkTime);
}

void NPCAI::Update(float dt)
{
    RunBehaviour(dt);
    UpdateLookAt();
}

bool NPCAI::RunState(int32_t state, float dt)
{
    Character* character = GetCharacter();
    switch (state)
    {
    case NPCState_Dormant:
        // The checker answers whether to be dormant; its second argument tells it whether the
        // character is so now.
        if (!m_dormancy.Update(character, true, dt))
            EnterIdle();
        return true;
    case NPCState_Idle:
        if (m_dormancy.Update(character, false, dt))
        {
            m_states.Force(NPCState_Dormant);
            return true;
        }
        m_stateTimer -= dt;
        if (m_stateTimer <= 0.0f)
            EnterWalk();
        return true;
    case NPCState_Walk:
        UpdateWalk(character, dt);
        return true;
    default:
        return false;
    }
}

// UpdateWalk reads the spawn position itself, so a change of the anchor has to be made in both
// places.
Vector3 NPCAI::GetStrollAnchor() const
{
    const Character* character = GetCharacter();
    return character ? character->GetSpawnPosition() : Vector3();
}

void NPCAI::ReportInvalidState(int32_t) const
{
    LogError(L"Unknown NPC state");
}

void NPCAI::UpdateWalk(Character* character, float dt)
{
    SimpleAIController* owner = GetOwner();
    // A townsperson without room to wander is stopped here before it takes a step; its walk lasts
    // one update and becomes the next pause.
    if (m_maxWanderDistance <= 0.0f)
    {
        if (owner)
            owner->SetMoveInput(Vector2(0.0f, 0.0f));
        EnterIdle();
        return;
    }
    if (m_dormancy.Update(character, false, dt))
    {
        m_states.Force(NPCState_Dormant);
        return;
    }
    if (character)
    {
        const float dx = character->GetPosition().x - character->GetSpawnPosition().x;
        // Only a walk leading further out is turned. With a limit of 5, walking right at 5.2 turns
        // left; the walk back, still at 5.2, is let through because its own limit is -5.
        if ((!m_walkingLeft && dx > m_maxWanderDistance) || (m_walkingLeft && dx < -m_maxWanderDistance))
        {
            m_walkingLeft = !m_walkingLeft;
            EnterIdle();
        }
    }
    // The steps below run even when the one above switched to Idle.
    m_stateTimer -= dt;
    if (m_stateTimer <= 0.0f)
    {
        m_walkingLeft = (RandomNext() & 1) != 0;
        EnterIdle();
    }
    // Read after the turns above, so the ray and the pit check look the way the character will go.
    const Vector2 move(m_walkingLeft ? -1.0f : 1.0f, 0.0f);
    if (owner)
        owner->SetMoveInput(move);
    if (!character)
        return;
    PhysicsController* body = character->PhysicalObject::GetController();
    const Vector3 from = character->GetAimPoint();
    const Vector3 to = from + Vector3(move.x * m_obstacleSettings.obstacleRaycastX, 0.0f, 0.0f);
    ObstacleRayHit hit;
    bool blocked = CastObstacleRay(from, body, to, hit);
    if (!blocked)
    {
        ObstacleCheckResult pit = ObstacleCheck_Clear;
        // Runs when the ray met nothing. Any result but Clear blocks, so a pit that could be
        // jumped turns a townsperson too.
        CheckPitAhead(m_obstacleSettings, from, move.x, body, pit);
        blocked = pit != ObstacleCheck_Clear;
    }
    if (blocked)
    {
        m_walkingLeft = !m_walkingLeft;
        EnterIdle();
    }
}

void NPCAI::UpdateLookAt()
{
    Character* character = GetCharacter();
    SimpleAIController* owner = GetOwner();
    if (!character || !owner)
        return;
    Character* player = AIQueries::GetPlayerCharacter();
    Box2DManager* physics = Box2DManager::Find();
    if (player && physics)
    {
        const Vector3 aim = character->GetAimPoint();
        const Vector3 playerPosition = player->GetPosition();
        const Vector3 apart = playerPosition - aim;
        // Distance counts in the x-y plane alone, from the player's feet to this character's aim
        // point.
        if (Vector2(apart.x, apart.y).Length() <= m_maxLookAtDistance)
        {
            ClosestObjectRayCastCallback callback(character->PhysicalObject::GetController(), m_ignoredCategories);
            physics->RayCast(Vector2(playerPosition.x, playerPosition.y), Vector2(aim.x, aim.y), &callback,
                             SightRayMask, false);
            // No hit means nothing in between. When something else is hit, the last point is kept
            // and is still sent as the aim target. A player at height 10 is looked at at 12.6.
            if (!callback.hitFixture || PhysicalObject::GetObjectOfFixture(callback.hitFixture) == player)
                m_lookAtPoint = playerPosition + Vector3(0.0f, LookAtHeadHeight, 0.0f);
        }
    }
    owner->SetAimTarget(m_lookAtPoint);
}
