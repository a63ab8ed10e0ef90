#pragma once
// The scroll bar of a scrollable list: up and down buttons ("UpButton", "DownButton"), a
// bar ("BarImage") and a position indicator ("PositionIndicateImage"). Position 0 shows
// the top of the content, 1 the bottom; the position eases towards its target. Keys:
// "scrollHalfSpan", "barMoveEaseSpeed", "scrollSpeed".

#include "UI/UIElement.h"

class UIButton;
class UIImage;

class UIScrollBar : public UIElement
{
public:
    enum ScrollState : int32_t
    {
        Scroll_Idle = 0,
        Scroll_DraggingBar = 1,
    };

    explicit UIScrollBar(ScriptTableAccessor& table);
    ~UIScrollBar() override;

    void Update(float dt) override;
    void OnMouseOver(const Vector3& point) override;
    void OnMouseUp(const Vector3& point) override;
    void OnMouseDown(const Vector3& point) override;
    void OnMousePressed(const Vector3& point) override;

    void ButtonScroll(float dt);
    bool DragBarTo(const Vector3& point, bool requireInside);

    float GetPosition() const { return m_position; }
    void SetPosition(float position) { m_position = position; }
    float GetTargetPosition() const { return m_targetPosition; }
    void SetTargetPosition(float target) { m_targetPosition = target; }
    int32_t GetScrollState() const { return m_scrollState; }
    float GetScrollHalfSpan() const { return m_scrollHalfSpan; }
    UIButton* GetUpButton() const { return m_upButton; }
    UIButton* GetDownButton() const { return m_downButton; }
    UIImage* GetBarImage() const { return m_barImage; }

private:
    bool OverArrowButton(const Vector3& point);
    void ReportState();

    UIButton* m_upButton = nullptr;
    UIButton* m_downButton = nullptr;
    UIImage* m_barImage = nullptr;
    UIImage* m_positionIndicator = nullptr;
    float m_repeatDelay = 0.25f;
    float m_buttonTimer = 0.0f;
    float m_scrollHalfSpan = 100.0f;
    float m_barMoveEaseSpeed = 1.0f;
    float m_scrollSpeed = 1.0f;
    int32_t m_scrollState = Scroll_Idle;
    float m_position = 0.0f;
    float m_targetPosition = 0.0f;
};
