/*
 * Turns arrow buttons and bar drags into a target position from 0 to 1, which the shown position
 * eases towards in Update. The parent list reads that position to place its content and writes the
 * target itself on wheel steps. While idle, Update polls the buttons; a press on the bar switches
 * to dragging, where the mouse handlers set the target until the button is released.
 */
#include "UI/UIScrollBar.h"

#include "Core/Math/MathUtils.h"
#include "Lua/ScriptTableAccessor.h"
#include "UI/UIButton.h"
#include "UI/UIImage.h"
#include "UI/UIScrollableList.h"

UIScrollBar::UIScrollBar(ScriptTableAccessor& table) : UIElement(table)
{
    m_upButton = FindElementT<UIButton>(L"UpButton", true);
    m_downButton = FindElementT<UIButton>(L"DownButton", true);
    m_barImage = FindElementT<UIImage>(L"BarImage", true);
    m_positionIndicator = FindElementT<UIImage>(L"PositionIndicateImage", true);
    m_scrollHalfSpan = table.GetFloat("scrollHalfSpan", 100.0f, true);
    m_barMoveEaseSpeed = table.GetFloat("barMoveEaseSpeed", 1.0f, true);
    m_scrollSpeed = table.GetFloat("scrollSpeed", 1.0f, true);
}

UIScrollBar::~UIScrollBar() {}

// Called where a handler finds no drag under way; it logs only if the state is neither of the two
// known values.
void UIScrollBar::ReportState()
{
    if (m_scrollState != Scroll_Idle && m_scrollState != Scroll_DraggingBar)
        LogError(L"Invalid Scroll state: %d", m_scrollState);
}

void UIScrollBar::Update(float dt)
{
    if (m_scrollState == Scroll_Idle)
        ButtonScroll(dt);
    else
        ReportState();
    // Covers a share of the remaining distance: dt 0.016 at speed 10 moves 16% of the way. The
    // clamp to 1 makes a long frame land on the target instead of passing it.
    m_position += Clamp(dt * m_barMoveEaseSpeed, 0.0f, 1.0f) * (m_targetPosition - m_position);
    if (m_positionIndicator)
    {
        Vector3 local = m_positionIndicator->GetLocalPosition();
        // Position 0 is the top: with a half span of 100, position 0 gives y 100, 0.25 gives 50
        // and 1 gives -100.
        local.y = m_scrollHalfSpan - 2.0f * m_scrollHalfSpan * m_position;
        m_positionIndicator->SetLocalPosition(local);
    }
    UIElement::Update(dt);
}

// Does nothing unless the direct parent is a scrollable list. A fresh press makes one wheel step
// while the timer is 0; after m_repeatDelay of holding, the target moves continuously.
void UIScrollBar::ButtonScroll(float dt)
{
    UIScrollableList* list = dynamic_cast<UIScrollableList*>(m_parent);
    if (!list)
        return;
    float speed = 0.0f;
    if (m_upButton && (m_upButton->GetState() == UIButton::State_Pressed ||
                       m_upButton->GetState() == UIButton::State_Holding))
    {
        if (m_buttonTimer == 0.0f)
            list->WheelScroll(1);
        if (m_buttonTimer >= m_repeatDelay)
            speed = -m_scrollSpeed;
        m_buttonTimer += dt;
    }
    if (m_downButton && (m_downButton->GetState() == UIButton::State_Pressed ||
                         m_downButton->GetState() == UIButton::State_Holding))
    {
        if (m_buttonTimer == 0.0f)
            list->WheelScroll(-1);
        if (m_buttonTimer >= m_repeatDelay)
            speed += m_scrollSpeed;
        m_buttonTimer += dt;
    }
    // Capping at the delay still satisfies the >= tests above, so the repeat goes on.
    if (m_buttonTimer > m_repeatDelay)
        m_buttonTimer = m_repeatDelay;
    m_targetPosition = Clamp(m_targetPosition + dt * speed, 0.0f, 1.0f);
}

bool UIScrollBar::DragBarTo(const Vector3& point, bool requireInside)
{
    if (!m_barImage)
        return false;
    if (requireInside && !UIBoxContains(m_barImage->GetBoundingBox(true), point))
        return false;
    Matrix44 inverse = m_barImage->GetWorldMatrix();
    if (!Matrix44::Invert(inverse))
        return false;
    Vector3 local = Matrix44::TransformPoint(inverse, point);
    // Inverse of the indicator formula in Update: y 50 with a half span of 100 gives -50 / -200 =
    // 0.25.
    float target = m_scrollHalfSpan != 0.0f ? (local.y - m_scrollHalfSpan) / (-2.0f * m_scrollHalfSpan) : 0.0f;
    m_targetPosition = Clamp(target, 0.0f, 1.0f);
    m_scrollState = Scroll_DraggingBar;
    return true;
}

bool UIScrollBar::OverArrowButton(const Vector3& point)
{
    return (m_upButton && UIBoxContains(m_upButton->GetBoundingBox(true), point)) ||
           (m_downButton && UIBoxContains(m_downButton->GetBoundingBox(true), point));
}

void UIScrollBar::OnMousePressed(const Vector3& point)
{
    UIElement::OnMousePressed(point);
    if (!OverArrowButton(point))
        DragBarTo(point, true);
}

void UIScrollBar::OnMouseDown(const Vector3& point)
{
    UIElement::OnMouseDown(point);
    if (OverArrowButton(point))
        return;
    if (m_scrollState == Scroll_DraggingBar)
        DragBarTo(point, false);
    else
        ReportState();
}

void UIScrollBar::OnMouseOver(const Vector3& point)
{
    UIElement::OnMouseOver(point);
    // No inside test here, so a drag goes on when the pointer slips off the bar.
    if (m_scrollState == Scroll_DraggingBar)
        DragBarTo(point, false);
    else
        ReportState();
}

void UIScrollBar::OnMouseUp(const Vector3& point)
{
    UIElement::OnMouseUp(point);
    // Back to 0 so that the next press makes its single step again.
    m_buttonTimer = 0.0f;
    if (m_scrollState == Scroll_DraggingBar)
        m_scrollState = Scroll_Idle;
    else
        ReportState();
}
