/*
 * Reduces a button state to two numbers, this frame's and last frame's, then applies one
 * comparison to them in the way the condition type asks. The numbers are magnitudes, or
 * projections when an axis is set. The condition shares ownership of its state and only reads it,
 * so the answer depends on the state's previous values having been stored before the new ones
 * arrive.
 */
#include "Engine/Input/InputButtonCondition.h"

#include "Core/Assert.h"
#include "Engine/Input/InputButtonState.h"

InputButtonCondition::InputButtonCondition(InputButtonState* state, float threshold, InputConditionType type,
                                           InputComparisonType comparison)
    : m_state(state), m_threshold(threshold), m_conditionType(type), m_comparison(comparison)
{
    ASSERT(state != nullptr, L"InputButtonCondition must have a valid Button State");
    // Keeps the state alive even if its device is destroyed first.
    if (m_state)
        m_state->AddReference();
}

InputButtonCondition::~InputButtonCondition()
{
    if (m_state)
        m_state->RemoveReference();
    m_state = nullptr;
}

namespace
{
// Sets result to op(value, threshold); false for an unknown comparison.
bool Compare(InputComparisonType comparison, float value, float threshold, bool& result)
{
    switch (comparison)
    {
    case InputComparison_Greater:
        result = value > threshold;
        return true;
    case InputComparison_Less:
        result = value < threshold;
        return true;
    case InputComparison_GreaterOrEqual:
        result = value >= threshold;
        return true;
    case InputComparison_LessOrEqual:
        result = value <= threshold;
        return true;
    case InputComparison_NotEqual:
        result = value != threshold;
        return true;
    }
    return false;
}
} // namespace

bool InputButtonCondition::IsSatisfied() const
{
    // A condition built without a state is never satisfied.
    if (!m_state)
        return false;

    float current, previous;
    // Squared length 1e-12 means a length of about 1e-6; anything shorter counts as no axis.
    if (m_axis.LengthSquared() <= 1e-12f)
    {
        current = m_state->GetMagnitude();
        previous = m_state->GetPreviousMagnitude();
    }
    else
    {
        Vector2 value, previousValue;
        m_state->GetValue(value);
        m_state->GetPreviousValue(previousValue);
        // The projection is signed, unlike a length: value (-3, 4) has magnitude 5 but gives -3 on
        // axis (1, 0). The axis is not normalised here, so (2, 0) would give -6.
        current = Vector2::Dot(m_axis, value);
        previous = Vector2::Dot(m_axis, previousValue);
    }

    bool now = false, before = false;
    switch (m_conditionType)
    {
    case InputCondition_Change:
        // With Greater and threshold 0.5, going from 0 to 1 gives 1 > 0.5, true; holding at 1
        // gives 0, false.
        if (Compare(m_comparison, current - previous, m_threshold, now))
            return now;
        break;
    case InputCondition_Current:
        if (Compare(m_comparison, current, m_threshold, now))
            return now;
        break;
    case InputCondition_Crossing:
        // True only in the frame of the change. With Greater and 0.5, 0 then 1 passes; 1 then 1
        // does not, because last frame already passed.
        if (Compare(m_comparison, current, m_threshold, now) && Compare(m_comparison, previous, m_threshold, before))
            return !before && now;
        break;
    default:
        ASSERT(false, L"Unknown InputButtonCondition type %d", static_cast<int32_t>(m_conditionType));
        return false;
    }
    // Reached only when Compare did not know the comparison.
    ASSERT(false, L"Unknown comparison type %d", static_cast<int32_t>(m_comparison));
    return false;
}
