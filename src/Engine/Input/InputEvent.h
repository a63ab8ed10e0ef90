#pragma once
// An identifier (a game action or a UI event code) bound to up to eight button
// conditions; it is active in a frame when all of them hold.

#include "Core/Math/Vector2.h"
#include "Core/RefObject.h"

#include <cstdint>

class InputButtonCondition;

class InputEvent : public virtual RefObject
{
public:
    static constexpr int32_t MaxConditions = 8;

    enum ConditionKind : int32_t
    {
        Primary = 0,    // gives the event its value (GetVectorValue, GetCharacter)
        Secondary = 1,
        Additional = 2,
    };

    explicit InputEvent(int32_t id);
    ~InputEvent() override;

    // Every condition added takes one of the eight slots; a primary or secondary one is
    // also remembered as such.
    void AddCondition(int32_t kind, InputButtonCondition* condition);

    // The primary condition's 2D value (the cursor position for a position event).
    void GetVectorValue(Vector2& out) const;
    // The code stored with the primary condition's state's last key message.
    wchar_t GetCharacter() const;

    int32_t GetId() const { return m_id; }
    InputButtonCondition* GetPrimaryCondition() const { return m_primary; }
    InputButtonCondition* GetSecondaryCondition() const { return m_secondary; }
    InputButtonCondition* GetCondition(int32_t slot) const;

private:
    InputEvent(const InputEvent&) = delete;
    InputEvent& operator=(const InputEvent&) = delete;

    int32_t m_id;
    InputButtonCondition* m_primary = nullptr;
    InputButtonCondition* m_secondary = nullptr;
    InputButtonCondition* m_conditions[MaxConditions] = {};
};
