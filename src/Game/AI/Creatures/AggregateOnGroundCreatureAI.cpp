/*
 * Hands a creature to one of several sub-AIs at a time, drawn by weights that depend on the
 * distance to the player. The constructors fill the list of choices, whose members then stay until
 * destruction; each update renews the target, counts down or draws, then runs the current sub-AI.
 * Targeting and aggression queries and rendering go to that sub-AI alone, and give false or draw
 * nothing while none runs. The current choice points into the list and owns nothing.
 */
#include "Game/AI/Creatures/AggregateOnGroundCreatureAI.h"

#include "Core/Assert.h"
#include "Core/Math/Random.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/AI/CreatureBehaviourClasses.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Creatures/OnGroundCreature.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameWorld.h"
#include "Game/World/WorldPlayer.h"
#include "Lua/ScriptTableAccessor.h"

// With baseWeight 2, a range of 20 to 500 and tooCloseWeight 0, a distance of 10 gives 2 * 0 = 0,
// while 20 itself already gives 2 * idealRangeWeight.
float AggregateOnGroundCreatureAI::AIChoice::WeightAt(float d) const
{
    float rangeWeight = idealRangeWeight;
    if (d < idealRangeMin)
        rangeWeight = tooCloseWeight;
    else if (d > idealRangeMax)
        rangeWeight = tooFarWeight;
    return baseWeight * rangeWeight;
}

AggregateOnGroundCreatureAI::AggregateOnGroundCreatureAI(ScriptTableAccessor& table)
{
    m_timeToMakeNewChoiceMin = table.GetFloat("timeToMakeNewChoiceMin", m_timeToMakeNewChoiceMin, true);
    m_timeToMakeNewChoiceMax = table.GetFloat("timeToMakeNewChoiceMax", m_timeToMakeNewChoiceMax, true);
    ScriptTableAccessor choices;
    if (!table.GetTable("AIChoices", choices))
        return;
    ScriptTableIterator entries(choices);
    while (entries.Next())
    {
        ScriptTableAccessor entry;
        if (!entries.IsTable() || !entries.GetTable(entry))
            continue;
        AIChoice* choice = ENGINE_NEW AIChoice;
        if (!choice)
            continue;
        choice->baseWeight = entry.GetFloat("baseWeight", choice->baseWeight, true);
        choice->idealRangeMin = entry.GetFloat("idealRangeMin", choice->idealRangeMin, true);
        choice->idealRangeMax = entry.GetFloat("idealRangeMax", choice->idealRangeMax, true);
        choice->tooCloseWeight = entry.GetFloat("tooCloseWeight", choice->tooCloseWeight, true);
        choice->idealRangeWeight = entry.GetFloat("idealRangeWeight", choice->idealRangeWeight, true);
        choice->tooFarWeight = entry.GetFloat("tooFarWeight", choice->tooFarWeight, true);
        ScriptTableAccessor ai;
        if (entry.GetTable("AI", ai))
            choice->ai = CreatureBehaviourClasses::CreateOnGroundCreatureAI(ai);
        else
            LogError(L"OnGroundCreature AI not defined.");
        // Catches a missing AI table as well as a sub-AI that could not be built. Every stored
        // choice thus has a sub-AI, which the other methods rely on when they use choice->ai
        // unchecked.
        if (!choice->ai)
        {
            delete choice;
            continue;
        }
        choice->weight = choice->baseWeight;
        m_choices.push_back(choice);
    }
}

// The running choice is not copied, because that pointer names an entry in the other aggregate's
// list, which the other deletes.
AggregateOnGroundCreatureAI::AggregateOnGroundCreatureAI(const AggregateOnGroundCreatureAI& other)
    : OnGroundCreatureAI(other), m_timeToMakeNewChoiceMin(other.m_timeToMakeNewChoiceMin),
      m_timeToMakeNewChoiceMax(other.m_timeToMakeNewChoiceMax), m_choiceTimer(other.m_choiceTimer)
{
    for (const AIChoice* source : other.m_choices)
    {
        OnGroundCreatureAI* ai = source->ai ? source->ai->Clone() : nullptr;
        AIChoice* choice = ai ? ENGINE_NEW AIChoice(*source) : nullptr;
        if (!choice)
        {
            delete ai;
            continue;
        }
        // The copied struct still holds the source's sub-AI; without this line both aggregates
        // would delete the same object.
        choice->ai = ai;
        m_choices.push_back(choice);
    }
}

AggregateOnGroundCreatureAI::~AggregateOnGroundCreatureAI()
{
    for (AIChoice* choice : m_choices)
    {
        delete choice->ai;
        delete choice;
    }
    m_choices.clear();
}

OnGroundCreatureAI* AggregateOnGroundCreatureAI::Clone() const
{
    return ENGINE_NEW AggregateOnGroundCreatureAI(*this);
}

void AggregateOnGroundCreatureAI::SetOwner(OnGroundCreature* owner)
{
    OnGroundCreatureAI::SetOwner(owner);
    for (AIChoice* choice : m_choices)
        choice->ai->SetOwner(owner);
}

void AggregateOnGroundCreatureAI::Render(const Frustum& frustum, RenderQueue* queue)
{
    if (m_currentChoice)
        m_currentChoice->ai->Render(frustum, queue);
}

void AggregateOnGroundCreatureAI::Reset()
{
    // The target comes first because the draw weighs the choices by the distance to it.
    RefreshTarget();
    MakeNewChoice();
}

void AggregateOnGroundCreatureAI::Update(float dt)
{
    RefreshTarget();
    // Without a running choice (a new aggregate, a clone) it draws at once, whatever the
    // timer says.
    if (m_choiceTimer > 0.0f && m_currentChoice)
        m_choiceTimer -= dt;
    else
        MakeNewChoice();
    // A timer that passes zero in this update still runs the old choice: with 0.01 left and a dt
    // of 0.02 it ends at -0.01, and the next update draws and runs the new choice straight away.
    if (m_currentChoice)
        m_currentChoice->ai->Update(dt);
}

bool AggregateOnGroundCreatureAI::IsTargeting(const GameObject* object) const
{
    return m_currentChoice && m_currentChoice->ai->IsTargeting(object);
}

bool AggregateOnGroundCreatureAI::IsAggressive() const
{
    return m_currentChoice && m_currentChoice->ai->IsAggressive();
}

void AggregateOnGroundCreatureAI::RefreshTarget()
{
    const OnGroundCreature* owner = GetOwner();
    GameWorld* world = owner && owner->GetWorld() ? owner->GetWorld() : ActiveWorld::Get();
    if (!world)
    {
        m_target = ObjectReference();
        return;
    }
    // A live target is kept, so with several players the creature does not switch between them.
    if (world->IsObjectAlive(m_target))
        return;
    m_target = ObjectReference();
    // The first player still in the world (one destroyed this frame is still listed).
    for (WorldPlayer* player : world->GetPlayers())
    {
        Character* character = dynamic_cast<Character*>(player->GetPlayerObject());
        if (character && world->IsObjectAlive(character->GetId(), character))
        {
            m_target = ObjectReference(character->GetId(), character);
            return;
        }
    }
}

float AggregateOnGroundCreatureAI::GetDistanceToTarget() const
{
    const OnGroundCreature* owner = GetOwner();
    const Character* character = dynamic_cast<const Character*>(m_target.object);
    if (!owner || !character)
        return 0.0f;
    GameWorld* world = owner->GetWorld() ? owner->GetWorld() : ActiveWorld::Get();
    if (!world || !world->IsObjectAlive(m_target))
        return 0.0f;
    return (character->GetCenterSegmentPosition() - owner->GetPosition()).Length();
}

void AggregateOnGroundCreatureAI::MakeNewChoice()
{
    // Nothing to draw from: the aggregate stays idle rather than draw from an empty list.
    if (m_choices.empty())
        return;
    // Without a live player this is 0, which counts as too close for a choice whose idealRangeMin
    // is above 0, so tooCloseWeight decides its chance then.
    const float distance = GetDistanceToTarget();
    RandomSelector<AIChoice*> selector;
    for (AIChoice* choice : m_choices)
    {
        choice->weight = choice->WeightAt(distance);
        selector.AddSelection(choice, choice->weight);
    }
    selector.UpdateProbabilities();
    // Should the draw give null, the timer is still set below, but Update ignores it and draws
    // again on its next call.
    m_currentChoice = selector.Select();
    if (m_currentChoice)
        m_currentChoice->ai->Reset();
    const float r = static_cast<float>(RandomNext()) / static_cast<float>(RandomMax);
    // With times of 5 and 15, an r of 0.25 gives 5 + 10 * 0.25 = 7.5.
    m_choiceTimer = m_timeToMakeNewChoiceMin + (m_timeToMakeNewChoiceMax - m_timeToMakeNewChoiceMin) * r;
}
