#pragma once
// The skeleton every AI's behaviour builds on. The behaviour is one of a range of numbered
// states, each run by a handler of the AI's own. A frame (RunBehaviour) follows the target,
// runs the current state's handler (a state the AI does not have is reported, in the AI's
// own words), then follows the owner: its death leads to the dead state. An AI keeps its
// states, their numbers, its settings and its own entry actions; this holds the frame.
//
//   class MyAI : public BaseAI, protected BehaviourSkeleton
//   {
//       enum : int32_t { Idle = 0, Walk = 1, Dead = 2 };
//       MyAI() : BehaviourSkeleton(Idle, Dead, Idle, Dead) {}
//       void Update(float dt) override { RunBehaviour(dt); }
//       bool RunState(int32_t state, float dt) override
//       {
//           switch (state) { case Idle: ...; return true; case Walk: ...; return true; case Dead: return true; }
//           return false;   // reported as an invalid state
//       }
//       bool HasOwnerDied() const override { ... }
//   };
//
// A new AI goes under Game/AI (Creatures, Characters or Ships by what it drives) and builds
// on this, or on CreatureStateAI for a creature whose AI hunts the player's character.

#include "Game/AI/Creatures/Mechanics/BehaviourStateMachine.h"

#include <cstdint>

class BehaviourSkeleton
{
public:
    // No dead state: the owner's death leaves the behaviour alone.
    static constexpr int32_t NoDeadState = -1;

protected:
    // States first..last, starting at start; dead is where the owner's death leads.
    BehaviourSkeleton(int32_t first, int32_t last, int32_t start, int32_t dead)
        : m_states(first, last, start), m_deadState(dead)
    {
    }
    BehaviourSkeleton(const BehaviourSkeleton& other) = default;
    virtual ~BehaviourSkeleton() {}

    // One frame: the target followed, the current state's handler run, the owner followed.
    void RunBehaviour(float dt);

    // Before the handler: who the AI is after, for the state it is in. Nothing by default.
    virtual void FollowTarget(int32_t state) { (void)state; }
    // Runs the state's handler; false for a state the AI does not have.
    virtual bool RunState(int32_t state, float dt) = 0;
    // "Invalid behaviour state: %d" unless the AI words it otherwise.
    virtual void ReportInvalidState(int32_t state) const;
    // After the handler: the owner's death followed (FollowDeath) unless the AI follows more.
    virtual void FollowOwner(float dt)
    {
        (void)dt;
        FollowDeath();
    }

    // True when the owner has died; the dead state is then entered (EnterDeadState).
    bool FollowDeath();
    // Whether the owner has died, which ends every behaviour. Never, by default.
    virtual bool HasOwnerDied() const { return false; }
    // Stores the dead state without an entry action, unless the AI enters it its own way.
    virtual void EnterDeadState();
    int32_t GetDeadState() const { return m_deadState; }
    // A state outside the range is reported; true for one inside.
    bool CheckState(int32_t state) const;

    BehaviourStateMachine m_states;

private:
    BehaviourSkeleton& operator=(const BehaviourSkeleton&) = delete;

    int32_t m_deadState;
};
