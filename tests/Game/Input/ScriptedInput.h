#pragma once
// An input system whose game actions the test switches on and off: every action id has
// one event bound to a button of its own, active while the test holds it. The cursor
// position's event is always active and carries the value the test gives it.
//
//   ScriptedInput input;
//   input.Hold(GameAction_MoveLeft, true);
//   input.SetCursor(0.2f, -0.1f);

#include "Core/Memory/MemoryManager.h"
#include "Engine/Input/InputButtonCondition.h"
#include "Engine/Input/InputButtonState.h"
#include "Engine/Input/InputEvent.h"
#include "Engine/Input/InputSystem.h"
#include "Game/Input/GameInput.h"

#include <cstdint>

class ScriptedInput : public InputSystem
{
public:
    static constexpr int32_t ActionCount = 64;

    ScriptedInput()
    {
        for (int32_t id = 0; id < ActionCount; ++id)
        {
            InputButtonState* state = ENGINE_NEW InputButtonState(0, id);
            // The cursor's event holds whatever its value.
            const float threshold = id == GameAction_CursorPosition ? -1.0f : 0.5f;
            InputButtonCondition* condition =
                ENGINE_NEW InputButtonCondition(state, threshold, InputCondition_Current, InputComparison_Greater);
            InputEvent* event = ENGINE_NEW InputEvent(id);
            event->AddCondition(0, condition);
            RegisterEvent(event);
            m_states[id] = state;
            state->RemoveReference();
            condition->RemoveReference();
            event->RemoveReference();
        }
    }
    ~ScriptedInput() override { ClearEvents(); }

    void Hold(int32_t action, bool held) { m_states[action]->SetValue(held ? 1.0f : 0.0f, 0.0f); }
    void ReleaseAll()
    {
        for (int32_t id = 0; id < ActionCount; ++id)
            if (id != GameAction_CursorPosition)
                Hold(id, false);
    }
    void SetCursor(float x, float y) { m_states[GameAction_CursorPosition]->SetValue(x, y); }

private:
    InputButtonState* m_states[ActionCount] = {};
};
