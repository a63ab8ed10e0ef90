#pragma once
// A column of items that may be taller than the list: the items are the children of a
// UIContainer child that the list moves up and down, clipped with the stencil buffer to
// the shape of the list's background sprite ("bgSprite" = { sprite = {...} }). Scrolls
// through an optional UIScrollBar child named "ScrollBar" (wheel, arrows, bar) or, with
// "allowDrag", by dragging the content, which then coasts. "displayBackground" false keeps
// the background out of sight while it still shapes the clip.

#include "UI/UIElement.h"

class ColorMaskRenderObject;
class Sprite;
class StencilBufferRenderObject;
class UIContainer;
class UIScrollBar;

class UIScrollableList : public UIElement
{
public:
    explicit UIScrollableList(ScriptTableAccessor& table);
    ~UIScrollableList() override;

    void AddToRenderQueue(const Frustum& frustum, RenderQueue* queue) override;
    void Update(float dt) override;
    void SetVisible(bool visible) override;
    void SetEnabled(bool enabled) override;
    AABB GetBoundingBox(bool includeChildren) override;
    void OnMouseReleased(const Vector3& point) override;
    void OnMouseOver(const Vector3& point) override;
    void OnMouseUp(const Vector3& point) override;
    void OnMouseDown(const Vector3& point) override;
    void OnMousePressed(const Vector3& point) override;
    void OnMouseLeave(const Vector3& point) override;
    void OnMouseWheel(const Vector3& point, int delta) override;
    void UpdateTransform() override;

    // Deletes every item.
    void ClearElements();
    void SendActionToItems(const std::string& action, const Vector<std::string>& params);
    void ScrollBy(float amount);
    void WheelScroll(int delta);
    void SyncWithScrollBar();

    UIContainer* GetContainer() const { return m_container; }
    UIScrollBar* GetScrollBar() const { return m_scrollBar; }
    float GetVelocity() const { return m_velocity; }
    void SetVelocity(float velocity) { m_velocity = velocity; }
    void SetScrollAcceleration(float acceleration, float speedLimit)
    {
        m_scrollAcceleration = acceleration;
        m_scrollSpeedLimit = speedLimit;
    }
    bool IsDragging() const { return m_dragging; }
    bool GetDisplayBackground() const { return m_displayBackground; }
    bool GetAllowDrag() const { return m_allowDrag; }
    // The clip objects in queue order: enable, write, test, disable.
    StencilBufferRenderObject* GetStencilObject(int index) const;
    Sprite* GetBackground() const { return m_background; }

private:
    // The list's own box (the background) holds the point.
    bool InsideList(const Vector3& point);
    float ScaleY() const;

    Sprite* m_background = nullptr;
    float m_bgWidth = 0.0f;
    float m_bgHeight = 0.0f;
    UIContainer* m_container = nullptr;
    UIScrollBar* m_scrollBar = nullptr;
    float m_velocity = 0.0f;
    StencilBufferRenderObject* m_stencilEnable = nullptr;
    StencilBufferRenderObject* m_stencilWrite = nullptr;
    StencilBufferRenderObject* m_stencilTest = nullptr;
    StencilBufferRenderObject* m_stencilDisable = nullptr;
    ColorMaskRenderObject* m_colorMaskOff = nullptr;
    ColorMaskRenderObject* m_colorMaskOn = nullptr;
    bool m_dragging = false;
    bool m_stoppedByTouch = false;
    Vector3 m_lastDragPoint;
    float m_scrolledDistance = 0.0f;
    float m_scrollAcceleration = 0.0f;
    float m_scrollSpeedLimit = 0.0f;
    bool m_displayBackground = true;
    bool m_allowDrag = false;
};
