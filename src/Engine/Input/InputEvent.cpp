/*
 * Collects the conditions of one event and reads the event's value through the primary one. Slots
 * fill from 0 upwards and are emptied only on destruction. Whether the event is active is not
 * decided here; the slots are only exposed for that test.
 */
#include "Engine/Input/InputEvent.h"

#include "Core/Assert.h"
#include "Engine/Input/InputButtonCondition.h"
#include "Engine/Input/InputButtonState.h"

InputEvent::InputEvent(int32_t id) : m_id(id) {}

InputEvent::~InputEvent()
{
    // The primary and secondary pointers hold references separate from those of the slots, so such
    // a condition is released twice, once for each.
    if (m_primary)
        m_primary->RemoveReference();
    if (m_secondary)
        m_secondary->RemoveReference();
    for (InputButtonCondition*& condition : m_conditions)
    {
        if (condition)
            condition->RemoveReference();
        condition = nullptr;
    }
    m_primary = m_secondary = nullptr;
}

void InputEvent::AddCondition(int32_t kind, InputButtonCondition* condition)
{
    if (!condition)
    {
        ASSERT(false, L"InputButtonCondition cannot be NULL");
        return;
    }

    int32_t slot = 0;
    while (slot < MaxConditions && m_conditions[slot])
        ++slot;
    // With all eight slots taken, a ninth condition is refused whatever its kind, so it cannot
    // become primary either.
    if (slot == MaxConditions)
    {
        ASSERT(false, L"Too many InputButtonConditions added to an InputEvent (max is %d)", MaxConditions);
        return;
    }
    m_conditions[slot] = condition;
    condition->AddReference();

    switch (kind)
    {
    case Primary:
        ASSERT(m_primary == nullptr, L"Primary condition has already been set");
        // Setting a second primary asserts and then replaces the first, which still keeps its slot
        // and so must still hold.
        ReplaceReference(m_primary, condition);
        break;
    case Secondary:
        ASSERT(m_secondary == nullptr, L"Secondary condition has already been set");
        ReplaceReference(m_secondary, condition);
        break;
    case Additional:
        break;
    default:
        // The condition already sits in its slot by now, so it still counts towards the event
        // being active.
        ASSERT(false, L"Unknown condition type %d", kind);
        break;
    }
}

void InputEvent::GetVectorValue(Vector2& out) const
{
    ASSERT(m_primary != nullptr, L"Input event %d does not have a primary condition", m_id);
    // Gives the caller a defined result when there is no primary condition or it has no state.
    out = Vector2(0.0f, 0.0f);
    if (m_primary && m_primary->GetState())
        m_primary->GetState()->GetValue(out);
}

wchar_t InputEvent::GetCharacter() const
{
    ASSERT(m_primary != nullptr, L"Input event %d does not have a primary condition", m_id);
    if (m_primary && m_primary->GetState())
        return static_cast<wchar_t>(m_primary->GetState()->GetLastCharacter());
    return 0;
}

InputButtonCondition* InputEvent::GetCondition(int32_t slot) const
{
    // Null stands for both a bad index and an unused slot.
    if (slot < 0 || slot >= MaxConditions)
        return nullptr;
    return m_conditions[slot];
}
