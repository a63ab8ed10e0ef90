#pragma once
// The clickable widget: shows one of its state elements (idle, pressed, highlighted,
// disabled), sends its action up the element tree when clicked (on release; on press for
// toggles), sends a hold action while the left button stays down on it, and plays sounds.
// Keys: "action" {name, params}, "actionHold" {name}, "toggleButton", "buttonType"
// {idleElement, pressedElement, highlightElement, disabledElement}, "enable",
// "pressSound", "mouseOverSound".

#include "UI/UIElement.h"
#include "UI/UISoundPlayer.h"

class UIButton : public UIElement
{
public:
    enum State : int32_t
    {
        State_Idle = 0,
        State_Pressed = 1,
        State_Holding = 2,
        State_Highlighted = 3,
        State_Disabled = 4,
        State_None = 6,
    };

    explicit UIButton(ScriptTableAccessor& table);
    ~UIButton() override;

    void Update(float dt) override;
    void SetEnabled(bool enabled) override;
    AABB GetBoundingBox(bool includeChildren) override;
    void OnMouseReleased(const Vector3& point) override;
    void OnMouseEnter(const Vector3& point) override;
    void OnMouseOver(const Vector3& point) override;
    void OnMouseUp(const Vector3& point) override;
    void OnMouseDown(const Vector3& point) override;
    void OnMousePressed(const Vector3& point) override;

    void SetState(int32_t state);
    void Toggle();
    void SendHoldAction(bool started);

    int32_t GetState() const { return m_state; }
    UIElement* GetShownElement() const { return m_shownElement; }
    UIElement* GetStateElement(int32_t state) const { return state >= 0 && state < 5 ? m_stateElements[state] : nullptr; }
    const std::string& GetAction() const { return m_action; }
    const Vector<std::string>& GetParams() const { return m_params; }
    bool IsToggle() const { return m_toggle; }
    float GetHoldTimer() const { return m_holdTimer; }

private:
    // Whether the shown element's own box holds the point.
    bool Inside(const Vector3& point);
    void PlaySound(const UISoundId& sound);

    int32_t m_state = State_None;
    UIElement* m_stateElements[5] = {};
    UIElement* m_shownElement = nullptr;
    std::string m_action;
    Vector<std::string> m_params;
    bool m_toggle = false;
    bool m_mouseSeen = false;
    std::string m_holdAction;
    float m_holdTimer = 0.0f;
    UISoundId m_pressSound;
    UISoundId m_mouseOverSound;
};
