/*
 * Turns mouse actions into conditions by pairing an action's state with a threshold, a comparison
 * and a choice between crossing and current value. Buttons use 0.5, halfway between the up value 0
 * and the down value 1, whereas the wheel uses 0 so that its sign gives the direction. All of them
 * pass through one helper, which gives null when the device has no state for the action.
 */
#include "Engine/Input/Mouse/Mouse.h"

#include "Core/Memory/MemoryManager.h"
#include "Engine/Input/InputButtonCondition.h"

namespace
{
InputButtonCondition* CreateCondition(const Mouse& mouse, int32_t action, float threshold, InputConditionType type,
                                      InputComparisonType comparison)
{
    InputButtonState* state = mouse.GetState(action);
    if (!state)
        return nullptr;
    return ENGINE_NEW InputButtonCondition(state, threshold, type, comparison);
}
} // namespace

InputButtonCondition* Mouse::CreatePositionCondition()
{
    // Greater-or-equal matters at the centre: there the magnitude is set to 0, which a plain
    // greater would refuse.
    return CreateCondition(*this, MouseAction_Position, 0.0f, InputCondition_Current, InputComparison_GreaterOrEqual);
}

InputButtonCondition* Mouse::CreateButtonPressedCondition(int32_t action)
{
    return CreateCondition(*this, action, 0.5f, InputCondition_Crossing, InputComparison_Greater);
}

InputButtonCondition* Mouse::CreateButtonReleasedCondition(int32_t action)
{
    return CreateCondition(*this, action, 0.5f, InputCondition_Crossing, InputComparison_Less);
}

InputButtonCondition* Mouse::CreateButtonDownCondition()
{
    return CreateCondition(*this, MouseAction_LeftButton, 0.5f, InputCondition_Current, InputComparison_Greater);
}

InputButtonCondition* Mouse::CreateButtonUpCondition(int32_t action)
{
    return CreateCondition(*this, action, 0.5f, InputCondition_Current, InputComparison_Less);
}

InputButtonCondition* Mouse::CreateWheelUpCondition()
{
    return CreateCondition(*this, MouseAction_Wheel, 0.0f, InputCondition_Current, InputComparison_Greater);
}

InputButtonCondition* Mouse::CreateWheelDownCondition()
{
    return CreateCondition(*this, MouseAction_Wheel, 0.0f, InputCondition_Current, InputComparison_Less);
}
