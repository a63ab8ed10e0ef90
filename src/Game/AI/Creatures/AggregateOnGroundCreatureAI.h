#pragma once
// A behaviour made of other behaviours: it owns several complete on-ground creature AIs
// and hands the creature to one of them at a time. Which one runs is drawn at random,
// weighted by how far the creature stands from the player at the moment of the draw, and
// drawn again after a random interval; a sub-AI that is drawn is reset first, even when it
// was running already. Sub-AIs that are not running are not updated and keep their state.
//
//   AI = { objectType = "AggregateOnGroundCreatureAI",
//          timeToMakeNewChoiceMin = 5, timeToMakeNewChoiceMax = 15,
//          AIChoices = {
//              { baseWeight = 1, idealRangeMin = 20, idealRangeMax = 500, tooCloseWeight = 0,
//                idealRangeWeight = 1, tooFarWeight = 1, AI = { objectType = "BasiliskAI", ... } },
//              ... } }
//
// A choice's weight is its baseWeight times tooCloseWeight (nearer than idealRangeMin),
// tooFarWeight (farther than idealRangeMax) or idealRangeWeight (between, bounds included).
// Without a player the distance is 0. A choice whose AI cannot be built is left out; an
// aggregate without choices never draws and does nothing.

#include "Core/Math/RandomSelector.h"
#include "Core/STL/STLTypes.h"
#include "Game/AI/Creatures/OnGroundCreatureAI.h"
#include "Game/World/GameObjectId.h"

class ScriptTableAccessor;

class AggregateOnGroundCreatureAI : public OnGroundCreatureAI
{
public:
    struct AIChoice
    {
        float baseWeight = 1.0f;
        float idealRangeMin = 0.0f;
        float idealRangeMax = 500.0f;
        float tooCloseWeight = 1.0f;
        float idealRangeWeight = 1.0f;
        float tooFarWeight = 1.0f;
        // Owned.
        OnGroundCreatureAI* ai = nullptr;
        // The weight of the last draw (baseWeight until the first).
        float weight = 1.0f;

        // The weight at the distance d from the player.
        float WeightAt(float d) const;
    };

    explicit AggregateOnGroundCreatureAI(ScriptTableAccessor& table);
    // Destroys every choice and its sub-AI.
    ~AggregateOnGroundCreatureAI() override;

    // The same timings, choice timer and weights; every sub-AI cloned. The clone has no
    // current choice and no target, so it draws on its first update.
    OnGroundCreatureAI* Clone() const override;
    // Passed on to every sub-AI.
    void SetOwner(OnGroundCreature* owner) override;
    // The running sub-AI's, when there is one.
    void Render(const Frustum& frustum, RenderQueue* queue) override;
    // A new draw at once.
    void Reset() override;
    // A new draw when the choice timer has run out (or nothing runs yet), then the running
    // sub-AI.
    void Update(float dt) override;
    bool IsTargeting(const GameObject* object) const override;
    bool IsAggressive() const override;

    // The distance from the player the draws weigh by: 0 without a player.
    float GetDistanceToTarget() const;

    const Vector<AIChoice*>& GetChoices() const { return m_choices; }
    const AIChoice* GetCurrentChoice() const { return m_currentChoice; }
    OnGroundCreatureAI* GetCurrentAI() const { return m_currentChoice ? m_currentChoice->ai : nullptr; }
    float GetChoiceTimer() const { return m_choiceTimer; }
    float GetTimeToMakeNewChoiceMin() const { return m_timeToMakeNewChoiceMin; }
    float GetTimeToMakeNewChoiceMax() const { return m_timeToMakeNewChoiceMax; }
    const ObjectReference& GetTarget() const { return m_target; }

private:
    AggregateOnGroundCreatureAI(const AggregateOnGroundCreatureAI& other);

    // The player's character when the held one is gone.
    void RefreshTarget();
    void MakeNewChoice();

    float m_timeToMakeNewChoiceMin = 5.0f;
    float m_timeToMakeNewChoiceMax = 15.0f;
    float m_choiceTimer = 0.0f;
    Vector<AIChoice*> m_choices;
    AIChoice* m_currentChoice = nullptr;
    ObjectReference m_target;
};
