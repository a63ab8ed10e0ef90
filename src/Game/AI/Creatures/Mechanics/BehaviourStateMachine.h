#pragma once
// The state of a creature AI's behaviour: a number in the AI's range of states. Setting the
// current state again does nothing; a new one is stored and the AI runs its entry action;
// a number outside the range is reported ("Invalid behaviour state: %d") and the AI keeps
// the state it is in. The changes an AI makes after its handler (to its dead or tamed
// state) are stored without entry actions.
//
//   void MyAI::SetState(int32_t state)
//   {
//       if (m_states.Change(state))
//           Enter(state);
//   }
//   void MyAI::Reset() { SetState(m_states.BeginReset()); }

#include <cstdint>

class DormancyChecker;
class OnGroundCreature;

class BehaviourStateMachine
{
public:
    BehaviourStateMachine(int32_t first, int32_t last, int32_t start) : m_first(first), m_last(last), m_state(start) {}

    // True when the state is new and valid: it is stored, and the caller runs its entry.
    bool Change(int32_t state);
    // Stores the state without an entry action (a valid one only).
    void Force(int32_t state);
    // Stores any number as it is, as a setter from outside may; an unknown one is reported
    // when a frame runs it.
    void Store(int32_t state) { m_state = state; }
    // Forgets the current state (0) and returns it, so that setting it again enters it anew.
    int32_t BeginReset();

    int32_t Get() const { return m_state; }
    bool IsValid(int32_t state) const { return state >= m_first && state <= m_last; }
    static void ReportInvalid(int32_t state);

    // The dormant state's test: true while the creature stands on the ground and the
    // checker still finds it dormant (a creature in the air wakes at once).
    static bool StaysDormant(OnGroundCreature& creature, DormancyChecker& checker, float dt);
    // The idle states' test: true when the checker finds the awake creature dormant.
    static bool FallsDormant(OnGroundCreature& creature, DormancyChecker& checker, float dt);

private:
    int32_t m_first;
    int32_t m_last;
    int32_t m_state;
};
