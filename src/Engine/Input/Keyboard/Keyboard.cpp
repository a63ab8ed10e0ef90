/*
 * Builds the key conditions on top of a key's state in the device, all through one helper that
 * checks the key and uses the same threshold of 0.5. Pressed and released look for a crossing of
 * that threshold, while down compares the current value.
 */
#include "Engine/Input/Keyboard/Keyboard.h"

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Engine/Input/InputButtonCondition.h"

namespace
{
InputButtonCondition* CreateKeyCondition(const Keyboard& keyboard, int32_t key, InputConditionType type,
                                         InputComparisonType comparison)
{
    // The range check comes first so that a bad key is reported before its state is looked up.
    if (key < 0 || key >= Key_Count)
    {
        ASSERT(false, L"Invalid key %d received in GetKeyState", key);
        return nullptr;
    }
    InputButtonState* state = keyboard.GetState(key);
    if (!state)
        return nullptr;
    return ENGINE_NEW InputButtonCondition(state, 0.5f, type, comparison);
}
} // namespace

InputButtonCondition* Keyboard::CreateKeyPressedCondition(int32_t key)
{
    return CreateKeyCondition(*this, key, InputCondition_Crossing, InputComparison_Greater);
}

InputButtonCondition* Keyboard::CreateKeyReleasedCondition(int32_t key)
{
    return CreateKeyCondition(*this, key, InputCondition_Crossing, InputComparison_Less);
}

InputButtonCondition* Keyboard::CreateKeyDownCondition(int32_t key)
{
    return CreateKeyCondition(*this, key, InputCondition_Current, InputComparison_Greater);
}
