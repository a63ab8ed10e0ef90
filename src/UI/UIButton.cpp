/*
 * Runs a button as a small state machine driven by mouse events. The constructor builds up to one
 * child element for each of four states, and SetState shows the matching one, whose box also
 * decides where the button can be hit. Press, hold and release move the state on and send the
 * click or hold action. Several of the handlers mark the mouse as seen and Update clears the mark;
 * an update that finds no mark takes a plain button back to idle.
 */
#include "UI/UIButton.h"

#include "Lua/ScriptTableAccessor.h"
#include "UI/UIManager.h"
#include "UI/UIScriptUtils.h"

namespace
{
const float HoldDelay = 0.1f;

// The game's sounds, when it has registered them.
UISoundPlayer* SoundPlayer()
{
    UIManager* manager = UIManager::Find();
    return manager ? manager->GetSoundPlayer() : nullptr;
}
} // namespace

UIButton::UIButton(ScriptTableAccessor& table) : UIElement(table)
{
    {
        ScriptTableAccessor action;
        if (table.GetTable("action", action))
        {
            m_action = action.GetString("name", std::string(), false);
            ScriptTableAccessor params;
            if (action.GetTable("params", params))
            {
                ScriptTableIterator param(params);
                while (param.Next())
                    m_params.push_back(param.GetString(std::string(), true));
            }
        }
    }
    {
        ScriptTableAccessor hold;
        if (table.GetTable("actionHold", hold))
            m_holdAction = hold.GetString("name", std::string(), false);
    }
    m_toggle = table.GetBool("toggleButton", false, false);
    {
        // Slots in table order: idle, pressed, highlighted, disabled (holding has none).
        static const char* const keys[4] = {"idleElement", "pressedElement", "highlightElement", "disabledElement"};
        static const int32_t slots[4] = {State_Idle, State_Pressed, State_Highlighted, State_Disabled};
        ScriptTableAccessor buttonType;
        bool haveTypes = table.GetTable("buttonType", buttonType);
        for (int i = 0; i < 4; ++i)
        {
            UIElement* element = nullptr;
            if (haveTypes)
            {
                ScriptTableAccessor sub;
                if (buttonType.GetTable(keys[i], sub))
                    element = UICreateElement(sub);
            }
            if (i == 0)
                ASSERT(element != nullptr, L"Could not create the button idle element.");
            if (!element)
                continue;
            // Hidden until SetState picks it. The child list owns the element; m_stateElements
            // merely points to it.
            element->SetVisible(false);
            m_children.push_back(element);
            m_stateElements[slots[i]] = element;
        }
    }
    // m_state starts as State_None, so this first call counts as a change and can show an element.
    SetState(table.GetBool("enable", true, false) ? State_Idle : State_Disabled);
    UISoundPlayer* sounds = SoundPlayer();
    std::string press = table.GetString("pressSound", std::string(), false);
    if (!press.empty() && sounds)
        m_pressSound = sounds->FindSound(press);
    std::string over = table.GetString("mouseOverSound", std::string(), false);
    if (!over.empty() && sounds)
        m_mouseOverSound = sounds->FindSound(over);
}

UIButton::~UIButton() {}

void UIButton::SetState(int32_t state)
{
    if (state == m_state)
        return;
    m_state = state;
    // A state without an element, such as holding, leaves the previous one on show, so a held
    // button goes on looking pressed.
    UIElement* element = state >= 0 && state < 5 ? m_stateElements[state] : nullptr;
    if (element)
    {
        if (m_shownElement)
            m_shownElement->SetVisible(false);
        m_shownElement = element;
        m_shownElement->SetVisible(true);
    }
}

void UIButton::Toggle()
{
    if (!m_toggle)
        return;
    if (m_state == State_Idle || m_state == State_Highlighted)
        SetState(State_Pressed);
    else if (m_state == State_Pressed)
        SetState(State_Idle);
}

void UIButton::SendHoldAction(bool started)
{
    if (m_holdAction.empty())
        return;
    Vector<std::string> params;
    // The receiver gets a single parameter that tells the start of a hold from its end.
    params.push_back(started ? "true" : "false");
    SendAction(m_holdAction, params);
}

bool UIButton::Inside(const Vector3& point)
{
    return m_shownElement && UIBoxContains(m_shownElement->GetBoundingBox(false), point);
}

void UIButton::PlaySound(const UISoundId& sound)
{
    if (UISoundPlayer* sounds = SoundPlayer())
        sounds->PlayOneShot(sound);
}

void UIButton::OnMouseEnter(const Vector3& point)
{
    if (m_state != State_Disabled)
        PlaySound(m_mouseOverSound);
    UIElement::OnMouseEnter(point);
}

void UIButton::OnMouseOver(const Vector3& point)
{
    m_mouseSeen = true;
    // Pressed and holding outrank the highlight; without these tests a cursor resting on the
    // button would undo the press.
    if (m_state != State_Disabled && Inside(point) && m_state != State_Pressed && m_state != State_Holding)
        SetState(State_Highlighted);
    UIElement::OnMouseOver(point);
}

void UIButton::OnMousePressed(const Vector3& point)
{
    m_mouseSeen = true;
    if (m_state != State_Disabled && Inside(point))
    {
        if (m_toggle)
        {
            bool changed = true;
            if (m_state == State_Idle || m_state == State_Highlighted)
                SetState(State_Pressed);
            else if (m_state == State_Pressed)
                SetState(State_Idle);
            else
                changed = false;
            if (changed)
            {
                // Sent after the state change, so a handler that asks the toggle for its state
                // gets the new one.
                SendAction(m_action, m_params);
                PlaySound(m_pressSound);
            }
        }
        // The cursor may reach the button in the frame of the press, whose event comes
        // before the one that highlights it: a press inside counts from idle as well.
        else if (m_state == State_Highlighted || m_state == State_Idle)
        {
            SetState(State_Pressed);
            m_holdTimer = HoldDelay;
        }
    }
    UIElement::OnMousePressed(point);
}

void UIButton::OnMouseDown(const Vector3& point)
{
    // The hold starts once Update has run the timer down. Moving to State_Holding makes this test
    // fail from then on, so the start is sent once for each hold.
    if (m_state == State_Pressed && Inside(point) && m_holdTimer <= 0.0f && !m_holdAction.empty())
    {
        SetState(State_Holding);
        SendHoldAction(true);
    }
    UIElement::OnMouseDown(point);
}

void UIButton::OnMouseUp(const Vector3& point)
{
    m_mouseSeen = true;
    UIElement::OnMouseUp(point);
}

void UIButton::OnMouseReleased(const Vector3& point)
{
    m_mouseSeen = true;
    if (m_state != State_Disabled && Inside(point))
    {
        // A toggle has sent its action on the press already; sending it again here would
        // fire every switch-on twice.
        if (m_state == State_Pressed && !m_action.empty() && !m_toggle)
            SendAction(m_action, m_params);
        else if (m_state == State_Holding)
            SendHoldAction(false);
        // The action may have disabled the button (nothing more to buy): it stays so.
        if (!m_toggle && m_state != State_Disabled)
            SetState(State_Highlighted);
    }
    UIElement::OnMouseReleased(point);
}

void UIButton::Update(float dt)
{
    UIElement::Update(dt);
    // No mouse event since the last update means the cursor has gone. A toggle drops just its
    // highlight this way; switched on, it stays pressed until the next press.
    if (m_state != State_Disabled && !m_mouseSeen && (!m_toggle || m_state == State_Highlighted))
    {
        // The cursor left during a hold, so no release will arrive here: the end is sent now to
        // match the start.
        if (m_state == State_Holding)
            SendHoldAction(false);
        SetState(State_Idle);
    }
    m_mouseSeen = false;
    // The delay is counted in dt: with updates of 0.04 the timer goes from 0.1 to 0.06, 0.02 and
    // -0.02, and the hold can start after the third.
    if (m_state == State_Pressed && m_holdTimer > 0.0f)
        m_holdTimer -= dt;
}

void UIButton::SetEnabled(bool enabled)
{
    UIElement::SetEnabled(enabled);
    if (enabled && m_state == State_Disabled)
        SetState(State_Idle);
    else if (!enabled && m_state != State_Disabled)
    {
        // The state changes even when there is no disabled element; the last one shown then stays
        // visible.
        m_state = State_Disabled;
        if (UIElement* disabled = m_stateElements[State_Disabled])
        {
            if (m_shownElement)
                m_shownElement->SetVisible(false);
            m_shownElement = disabled;
            m_shownElement->SetVisible(true);
        }
    }
}

AABB UIButton::GetBoundingBox(bool includeChildren)
{
    // Starts from the shown element's own box, or from an empty one if nothing is shown, so the
    // button's hit area changes with its state.
    AABB box = m_shownElement ? m_shownElement->GetBoundingBox(false) : AABB::Empty();
    if (includeChildren)
        MergeChildBoxes(box);
    return box;
}
