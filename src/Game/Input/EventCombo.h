#pragma once
// A short sequence of game actions, each step following the previous one quickly (a
// double tap to dash, for example).
//
//   EventCombo dash;
//   dash.AddEvent(GameAction_MoveLeft);
//   dash.AddEvent(GameAction_MoveLeftReleased);
//   dash.AddEvent(GameAction_MoveLeft);
//   dash.Update(input, dt);            // every frame
//   if (dash.IsComplete()) ...         // true once, then the combo starts again

#include "Core/STL/STLTypes.h"

#include <cstdint>

class InputSystem;

class EventCombo
{
public:
    // The time allowed from one matched step to the next, in seconds.
    static constexpr float StepWindow = 0.11f;

    EventCombo() {}
    virtual ~EventCombo() {}

    void AddEvent(int32_t id) { m_events.push_back(id); }

    // Counts the step window down in frame time (starting over from the first step when
    // it has run out), then advances at most one step when the next step's action is
    // active. The first step may wait any time.
    void Update(const InputSystem* input, float dt);

    // True when every step has matched; the combo then starts again from the first step.
    bool IsComplete();

    const Vector<int32_t>& GetEvents() const { return m_events; }
    uint32_t GetStep() const { return m_step; }
    float GetStepTimer() const { return m_stepTimer; }

private:
    Vector<int32_t> m_events;
    uint32_t m_step = 0;
    float m_stepTimer = StepWindow;
};
