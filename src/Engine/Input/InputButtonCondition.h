#pragma once
// A test of one button state against a threshold: its level, its change since last frame,
// or a crossing of the threshold between last frame and this one.

#include "Core/Math/Vector2.h"
#include "Core/RefObject.h"

#include <cstdint>

class InputButtonState;

enum InputConditionType : int32_t
{
    InputCondition_Change = 0,   // this frame's value minus last frame's is compared
    InputCondition_Current = 1,  // this frame's value is compared
    InputCondition_Crossing = 2, // last frame's value fails the comparison, this frame's passes
};

enum InputComparisonType : int32_t
{
    InputComparison_Greater = 0,
    InputComparison_Less = 1,
    InputComparison_GreaterOrEqual = 2,
    InputComparison_LessOrEqual = 3,
    InputComparison_NotEqual = 4,
};

class InputButtonCondition : public virtual RefObject
{
public:
    // Takes a reference on the state.
    InputButtonCondition(InputButtonState* state, float threshold, InputConditionType type,
                         InputComparisonType comparison);
    ~InputButtonCondition() override;

    bool IsSatisfied() const;

    InputButtonState* GetState() const { return m_state; }
    float GetThreshold() const { return m_threshold; }
    InputConditionType GetConditionType() const { return m_conditionType; }
    InputComparisonType GetComparison() const { return m_comparison; }
    // A non-zero axis makes the condition test the state's 2D value projected on it.
    const Vector2& GetAxis() const { return m_axis; }
    void SetAxis(const Vector2& axis) { m_axis = axis; }

private:
    InputButtonCondition(const InputButtonCondition&) = delete;
    InputButtonCondition& operator=(const InputButtonCondition&) = delete;

    InputButtonState* m_state;
    float m_threshold;
    InputConditionType m_conditionType;
    InputComparisonType m_comparison;
    Vector2 m_axis;
};
