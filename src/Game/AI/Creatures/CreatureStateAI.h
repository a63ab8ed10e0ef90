#pragma once
// The behaviour skeleton (BehaviourSkeleton) as a creature's AI that hunts the player's
// character uses it: its behaviour is one of a range of numbered states, each with an update
// handler and an entry action of the AI's own. Each frame the AI finds or drops its target,
// runs the current state's handler and then follows its creature's death (and taming, for an
// AI with a tamed state) into the dead (tamed) state without an entry action. An AI keeps its
// states, their numbers and its settings; the skeleton holds the frame. Interface is the AI interface of the creature kind (it gives
// GetOwner, Update, Reset, IsTargeting, IsAggressive); Owner is the creature kind.
//
//   class MyAI : public CreatureStateAI<OnGroundCreatureAI, OnGroundCreature>
//   {
//       enum State : int32_t { Idle = 1, Chase = 2, Dead = 3 };
//       MyAI() : CreatureStateAI(Idle, Dead, Dead) { SetState(Idle); }
//       bool UpdateState(int32_t state, OnGroundCreature& creature, Creature* target, float dt) override
//       {
//           switch (state) { case Idle: ...; return true; case Dead: return true; }
//           return false;   // reported as an invalid state
//       }
//   };
//
// The members that use the owner are defined below the class, outside it: an AI's base
// declares its instance extern in its header and makes it once in a source that sees the
// owner's class (OnGroundStateAI), so the AI's header needs only the owner's name.

#include "Game/AI/BehaviourSkeleton.h"
#include "Game/AI/Creatures/Mechanics/TargetAcquisition.h"

#include <cstdint>

class Creature;
class GameObject;

template <class Interface, class Owner>
class CreatureStateAI : public Interface, protected BehaviourSkeleton
{
public:
    // No tamed state: taming leaves the behaviour alone.
    static constexpr int32_t NoState = 0;

    // The owner's frame: the target tracked, the state's handler run (an unknown state
    // reported), then the owner's death or taming followed.
    void Update(float dt) override;
    // Enters the current state again.
    void Reset() override { SetState(m_states.BeginReset()); }
    bool IsTargeting(const GameObject* object) const override;
    // Whether the current state is an aggressive one; a state out of the range is reported.
    bool IsAggressive() const override;

    int32_t GetState() const { return m_states.Get(); }
    // Nothing for the current state; the entry of a new one; an unknown one is reported and
    // ignored.
    void SetState(int32_t state)
    {
        if (m_states.Change(state))
            EnterState(state);
    }
    // The target while it lives; null otherwise.
    Creature* GetTarget() const;

protected:
    // States first..last; dead is where the owner's death leads, tamed (or NoState) where
    // its taming does.
    CreatureStateAI(int32_t first, int32_t last, int32_t dead, int32_t tamed)
        : BehaviourSkeleton(first, last, 0, dead), m_tamedState(tamed)
    {
    }
    // The state and the state numbers; the target is found anew.
    CreatureStateAI(const CreatureStateAI& other)
        : Interface(other), BehaviourSkeleton(other), m_tamedState(other.m_tamedState)
    {
    }

    // Runs the state's handler; false for a state the AI does not have.
    virtual bool UpdateState(int32_t state, Owner& owner, Creature* target, float dt) = 0;
    // The entry action of a state the AI changes to.
    virtual void EnterState(int32_t state) { (void)state; }
    virtual bool IsAggressiveState(int32_t state) const = 0;
    // Before the handler: a tamed AI hunts nobody, a dead one looks for nobody, every other
    // state keeps its target or finds the player's character.
    virtual void TrackTarget(int32_t state, Owner& owner);
    // Whether the owner is dying or dead, which ends every behaviour.
    virtual bool OwnerHasDied(const Owner& owner) const;

    TargetAcquisition m_target;

private:
    CreatureStateAI& operator=(const CreatureStateAI&) = delete;

    void FollowTarget(int32_t state) override;
    bool RunState(int32_t state, float dt) override;
    bool HasOwnerDied() const override;
    // The skeleton's death, then the creature's taming.
    void FollowOwner(float dt) override;

    int32_t m_tamedState;
};

template <class Interface, class Owner>
void CreatureStateAI<Interface, Owner>::Update(float dt)
{
    if (this->GetOwner())
        RunBehaviour(dt);
}

template <class Interface, class Owner>
void CreatureStateAI<Interface, Owner>::FollowTarget(int32_t state)
{
    TrackTarget(state, *this->GetOwner());
}

template <class Interface, class Owner>
bool CreatureStateAI<Interface, Owner>::RunState(int32_t state, float dt)
{
    Owner* owner = this->GetOwner();
    return UpdateState(state, *owner, m_target.Get(owner), dt);
}

template <class Interface, class Owner>
bool CreatureStateAI<Interface, Owner>::HasOwnerDied() const
{
    return OwnerHasDied(*this->GetOwner());
}

template <class Interface, class Owner>
void CreatureStateAI<Interface, Owner>::FollowOwner(float)
{
    if (FollowDeath())
        return;
    Owner* owner = this->GetOwner();
    if (m_tamedState != NoState && owner->IsTamed() && m_states.Get() != m_tamedState)
        m_states.Force(m_tamedState);
}

template <class Interface, class Owner>
bool CreatureStateAI<Interface, Owner>::IsTargeting(const GameObject* object) const
{
    return m_target.Is(this->GetOwner(), object);
}

template <class Interface, class Owner>
bool CreatureStateAI<Interface, Owner>::IsAggressive() const
{
    const int32_t state = m_states.Get();
    if (IsAggressiveState(state))
        return true;
    CheckState(state);
    return false;
}

template <class Interface, class Owner>
Creature* CreatureStateAI<Interface, Owner>::GetTarget() const
{
    return m_target.Get(this->GetOwner());
}

template <class Interface, class Owner>
void CreatureStateAI<Interface, Owner>::TrackTarget(int32_t state, Owner& owner)
{
    if (m_tamedState != NoState && state == m_tamedState)
        m_target.Clear();
    else if (state != GetDeadState() && m_states.IsValid(state))
        m_target.Acquire(&owner);
}

template <class Interface, class Owner>
bool CreatureStateAI<Interface, Owner>::OwnerHasDied(const Owner& owner) const
{
    return owner.IsDying() || owner.IsDead();
}
