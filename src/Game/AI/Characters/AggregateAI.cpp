/*
 * Runs a character by one of up to three whole behaviours and moves between them by danger, hits
 * and the running behaviour's own idleness. An update first settles the state and then updates the
 * behaviour that fits it, while a hit forces the state at once and is passed on to the behaviour
 * it chose. The three are owned, may be null, and share the aggregate's owner, which SetOwner
 * hands down after they are built or cloned.
 */
#include "Game/AI/Characters/AggregateAI.h"

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/AI/CreatureBehaviourClasses.h"
#include "Game/DamageModelling/DamageDesc.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Character/CharacterControllerSource.h"
#include "Game/World/GameplayQueries.h"
#include "Lua/ScriptTableAccessor.h"

namespace
{
// How many aggregates are being built, one inside the other.
int32_t s_buildDepth = 0;
} // namespace

AggregateAI::AggregateAI(ScriptTableAccessor& table)
    : BehaviourSkeleton(AggregateState_Idle, AggregateState_Panic, AggregateState_Idle, NoDeadState)
{
    // Raised before the files are read, as a file may create another AggregateAI in this same
    // constructor: the outermost builds at depth 1, one inside it at 2, and the count is back at 0
    // afterwards.
    ++s_buildDepth;
    m_idleAI = Build(table, "idleBehaviourFile");
    m_aggressiveAI = Build(table, "aggressiveBehaviourFile");
    m_panicAI = Build(table, "panicBehaviourFile");
    m_panicThreshold = table.GetFloat("thresholdPanicDangerLevel", 1.0f, true);
    --s_buildDepth;
}

BaseAI* AggregateAI::Build(ScriptTableAccessor& table, const char* key)
{
    const std::wstring file = table.GetWString(key, std::wstring(), true);
    if (file.empty())
        return nullptr;
    // Depths 1 to 3 may create behaviours; at 4 a named file is reported and skipped, which ends a
    // file that names itself.
    if (s_buildDepth >= MaxNesting)
    {
        LogError(L"%S: AggregateAI files nest more than %d deep: \"%s\" is left out",
                 CreatureBehaviourClasses::SourceNameOf(table), static_cast<int>(MaxNesting), file.c_str());
        return nullptr;
    }
    CharacterControllerSource* source = CharacterControllerSource::Get();
    // Built without an owner: SetOwner hands them this aggregate's.
    return source ? source->CreateAIFromFile(file.c_str(), nullptr) : nullptr;
}

// Each behaviour is cloned, since both aggregates delete their own in the destructor; a shared
// pointer would be deleted twice.
AggregateAI::AggregateAI(const AggregateAI& other)
    : BaseAI(other), BehaviourSkeleton(other), m_idleAI(other.m_idleAI ? other.m_idleAI->Clone() : nullptr),
      m_aggressiveAI(other.m_aggressiveAI ? other.m_aggressiveAI->Clone() : nullptr),
      m_panicAI(other.m_panicAI ? other.m_panicAI->Clone() : nullptr), m_panicThreshold(other.m_panicThreshold)
{
}

AggregateAI::~AggregateAI()
{
    delete m_idleAI;
    delete m_aggressiveAI;
    delete m_panicAI;
}

BaseAI* AggregateAI::Clone() const
{
    AggregateAI* copy = ENGINE_NEW AggregateAI(*this);
    if (copy)
        copy->SetOwner(GetOwner());
    return copy;
}

void AggregateAI::SetOwner(SimpleAIController* owner)
{
    BaseAI::SetOwner(owner);
    for (BaseAI* ai : {m_idleAI, m_aggressiveAI, m_panicAI})
        if (ai)
            ai->SetOwner(owner);
}

float AggregateAI::GetDanger() const
{
    // The running game's director, when it directs the character's world.
    const Character* character = GetCharacter();
    if (!character || !character->GetWorld())
        return 0.0f;
    int32_t creaturesAlive = 0;
    return GameplayQueries::Get().GetDangerLevel(character->GetWorld(), creaturesAlive);
}

void AggregateAI::OnDamaged(const HitInfo& hit)
{
    const int32_t state = hit.attackerId == InvalidGameObjectId ? AggregateState_Panic : AggregateState_Aggressive;
    m_states.Force(state);
    BaseAI* ai = state == AggregateState_Panic ? m_panicAI : m_aggressiveAI;
    if (ai)
        ai->OnDamaged(hit);
}

void AggregateAI::Update(float dt)
{
    RunBehaviour(dt);
    RunChosenBehaviour(dt);
}

bool AggregateAI::RunState(int32_t state, float)
{
    const float danger = GetDanger();
    switch (state)
    {
    case AggregateState_Idle:
        if (danger >= m_panicThreshold)
            m_states.Force(AggregateState_Panic);
        return true;
    // Danger is not looked at while aggressive; a fight ends in Idle, whose check can then start a
    // panic.
    case AggregateState_Aggressive:
        // A missing behaviour has nothing to finish.
        if (!m_aggressiveAI || m_aggressiveAI->IsIdle())
            m_states.Force(AggregateState_Idle);
        return true;
    case AggregateState_Panic:
        // With a threshold of 40, danger 40 starts a panic and 39 lets it end, though not before
        // the panic behaviour is idle. After a hit from an unknown source at low danger, that
        // idleness alone decides.
        if (danger < m_panicThreshold && (!m_panicAI || m_panicAI->IsIdle()))
            m_states.Force(AggregateState_Idle);
        return true;
    default:
        return false;
    }
}

void AggregateAI::ReportInvalidState(int32_t state) const
{
    LogError(L"Invalid AggregateAI State: %d", static_cast<int>(state));
}

void AggregateAI::RunChosenBehaviour(float dt)
{
    BaseAI* running = nullptr;
    switch (m_states.Get())
    {
    case AggregateState_Idle:
        running = m_idleAI;
        break;
    case AggregateState_Aggressive:
        running = m_aggressiveAI;
        break;
    case AggregateState_Panic:
    {
        Character* character = GetCharacter();
        // Out of view the idle behaviour stands in while the state stays Panic, so IsIdle still
        // gives false.
        running = character && character->IsInView() ? m_panicAI : m_idleAI;
        break;
    }
    default:
        break;
    }
    if (running)
        running->Update(dt);
}
