#pragma once
// A character that switches between three whole behaviours, each read from a file of its
// own: an idle one, an aggressive one once it was attacked, a panic one when the area grows
// dangerous (the total danger of the director that directs the character's world at or
// above the threshold; without one the danger is 0) or when it is hurt by an unknown source. A missing behaviour counts as idle.
// Files name each other at most MaxNesting aggregates deep; a deeper one (a file naming
// itself, or a loop) is reported and left out.
//
//   objectType = "AggregateAI"
//   idleBehaviourFile = "../Data/Objects/Characters/AI/MinerIdle.lua"
//   aggressiveBehaviourFile = "..."  panicBehaviourFile = "..."
//   thresholdPanicDangerLevel = 40

#include "Game/AI/BaseAI.h"
#include "Game/AI/BehaviourSkeleton.h"

#include <cstdint>
#include <string>

class ScriptTableAccessor;

enum AggregateState : int32_t
{
    AggregateState_Idle = 0,
    AggregateState_Aggressive = 1,
    AggregateState_Panic = 2,
};

class AggregateAI : public BaseAI, protected BehaviourSkeleton
{
public:
    static constexpr int32_t MaxNesting = 4;

    explicit AggregateAI(ScriptTableAccessor& table);
    AggregateAI(const AggregateAI& other);
    ~AggregateAI() override;

    BaseAI* Clone() const override;
    void Update(float dt) override;
    bool IsAggressive() const override { return m_states.Get() == AggregateState_Aggressive; }
    bool IsIdle() const override { return m_states.Get() == AggregateState_Idle; }
    void OnDamaged(const HitInfo& hit) override;
    void SetOwner(SimpleAIController* owner) override;

    AggregateState GetState() const { return static_cast<AggregateState>(m_states.Get()); }
    float GetPanicThreshold() const { return m_panicThreshold; }
    BaseAI* GetIdleAI() const { return m_idleAI; }
    BaseAI* GetAggressiveAI() const { return m_aggressiveAI; }
    BaseAI* GetPanicAI() const { return m_panicAI; }

private:
    AggregateAI& operator=(const AggregateAI&) = delete;
    BaseAI* Build(ScriptTableAccessor& table, const char* key);
    float GetDanger() const;
    // The state's change for the area's danger and the behaviours' idleness.
    bool RunState(int32_t state, float dt) override;
    void ReportInvalidState(int32_t state) const override;
    // The behaviour of the state the aggregate is now in runs.
    void RunChosenBehaviour(float dt);

    BaseAI* m_idleAI = nullptr;       // owned
    BaseAI* m_aggressiveAI = nullptr; // owned
    BaseAI* m_panicAI = nullptr;      // owned
    float m_panicThreshold = 1.0f;
};
