#pragma once
// The base of everything a page shows: a node of a tree of elements with a 2D transform,
// a draw order, visibility and enabled flags, and one handler per kind of UI event. A
// plain UIElement draws nothing and serves as a group; widgets derive from it. An element
// owns its children. Built from a Lua element table (keys "name", "localPosition",
// "worldPosition", "localScale", "rotation", "draggable", "drawOrder", "elements").

#include "Core/Assert.h"
#include "Core/Math/AABB.h"
#include "Core/Math/Matrix44.h"
#include "Core/Math/Vector2.h"
#include "Core/Math/Vector3.h"
#include "Core/STL/STLTypes.h"
#include "Render/SceneObject.h"

#include <string>

class ScriptTableAccessor;
class UIPage;

// Inclusive on every side and axis (AABB::Contains).
bool UIBoxContains(const AABB& box, const Vector3& point);
// A box of half extents (hx, hy) centred on centre, z from 0 to 0.
AABB UICentredBox(const Vector3& centre, float hx, float hy);
// Case-insensitive comparison of element names.
bool UINamesEqual(const std::wstring& a, const std::wstring& b);

class UIElement : public SceneObject
{
public:
    // A detached element with default fields (for code-built elements).
    UIElement();
    explicit UIElement(ScriptTableAccessor& table);
    ~UIElement() override;

    void AddToRenderQueue(const Frustum& frustum, RenderQueue* queue) override;
    virtual void Initialise(UIElement* parent, UIPage* page);
    virtual void Update(float dt);
    virtual void AddSelfToRenderQueue(const Frustum& frustum, RenderQueue* queue);
    virtual void SetVisible(bool visible);
    virtual void SetEnabled(bool enabled);
    virtual void SetLocalPosition(const Vector3& position);
    virtual void SetWorldPosition(const Vector3& position);
    virtual void SetRotation(float radians);
    virtual AABB GetBoundingBox(bool includeChildren);
    virtual void OnMouseReleased(const Vector3& point);
    virtual void OnRightMouseReleased(const Vector3& point);
    virtual void OnMouseEnter(const Vector3& point);
    virtual void OnMouseOver(const Vector3& point);
    virtual void OnMouseUp(const Vector3& point);
    virtual void OnMouseDown(const Vector3& point);
    virtual void OnMousePressed(const Vector3& point);
    virtual void OnMouseLeave(const Vector3& point);
    virtual void OnMouseWheel(const Vector3& point, int delta);
    virtual void OnKeyReleased(uint16_t key);
    virtual void OnKeyPressed(uint16_t key);
    virtual void OnDragBegin(UIElement* dragged, const Vector3& point);
    virtual void OnDragMove(UIElement* dragged, const Vector3& point);
    virtual void OnDragOver(UIElement* dragged, const Vector3& point);
    virtual void OnDragStart();
    virtual void OnDropped();
    virtual void OnCharacter(uint16_t character);
    // returning: false for a drop on the element, true when the manager gives a dragged
    // element back to its owner.
    virtual bool AcceptDragObject(UIElement* dragged, const Vector3& point, bool returning);
    virtual void AddChild(UIElement* child);
    virtual void RemoveChild(UIElement* child);
    // Bubbles up to the parent; a top-level element hands it to its page.
    virtual void SendAction(const std::string& action, const Vector<std::string>& params);
    virtual void UpdateTransform();
    virtual void UpdateDrawOrder();
    virtual void MarkDrawOrderDirty();
    virtual void SetParent(UIElement* parent);

    std::wstring GetName() const { return m_name; }
    Vector3 GetLocalPosition() const { return m_localPosition; }
    Vector3 GetWorldPosition() const { return Matrix44::GetTranslation(m_worldMatrix); }
    // This element or the first match of a depth-first, pre-order search (names compared
    // without case); null when none.
    UIElement* FindElement(const std::wstring& name);
    template <typename T>
    T* FindElementT(const std::wstring& name, bool required);

    bool IsVisible() const { return m_visible; }
    bool IsEnabled() const { return m_enabled; }
    bool IsDraggable() const { return m_draggable; }
    void SetDraggable(bool draggable) { m_draggable = draggable; }
    bool IsMouseOver() const { return m_mouseOver; }
    bool IsFocusable() const { return m_focusable; }
    bool IsFocused() const { return m_focused; }
    void SetFocused(bool focused) { m_focused = focused; }
    UIPage* GetPage() const { return m_page; }
    UIElement* GetParent() const { return m_parent; }
    // Whether other lies below this element in the tree (not this element itself).
    bool IsAncestorOf(const UIElement* other) const;
    const Vector<UIElement*>& GetChildren() const { return m_children; }
    const Vector2& GetLocalScale() const { return m_localScale; }
    void SetLocalScale(const Vector2& scale) { m_localScale = scale; UpdateTransform(); }
    float GetRotation() const { return m_rotation; }
    const Matrix44& GetWorldMatrix() const { return m_worldMatrix; }
    float GetWorldDrawOrder() const { return m_worldDrawOrder; }
    float GetLocalDrawOrder() const { return m_localDrawOrder; }
    void SetLocalDrawOrder(float order) { m_localDrawOrder = order; }
    float GetSavedDrawOrder() const { return m_savedDrawOrder; }
    void SetSavedDrawOrder(float order) { m_savedDrawOrder = order; }
    float GetHideTimer() const { return m_hideTimer; }
    // Seconds after which the element hides itself; 0 or less: never.
    void SetHideTimer(float seconds) { m_hideTimer = seconds; }

    // Puts text into this element when it is a label, and into every label below it.
    static void SetAllLabelsText(UIElement* element, const std::wstring& text);

    // A detached copy of an element as its constructor left it (not yet initialised), with
    // copies of its children; null when the element or one below it is of a kind that
    // cannot be copied (each kind that can overrides Clone). Pages copy a prepared row in
    // place of reading its template again.
    static UIElement* CloneTree(const UIElement& source);
    // This element's copy (children copied by the copy constructor); null for a kind that
    // does not override it.
    virtual UIElement* Clone() const;

protected:
    // Copies the fields and clones the children; the copy is detached and uninitialised.
    // A child that could not be copied leaves the copy incomplete (CloneTree drops it).
    UIElement(const UIElement& other);
    // Whether child takes position events at point: visible, enabled, its box holds it.
    static bool Qualifies(UIElement* child, const Vector3& point);
    // The element part of the drawing: children below, self, children above.
    void AddChildrenAndSelfToRenderQueue(const Frustum& frustum, RenderQueue* queue);
    void SetFocusable(bool focusable) { m_focusable = focusable; }
    // Adds every visible child's box (with children) to box.
    void MergeChildBoxes(AABB& box);
    // The diagonal of the world matrix.
    Vector3 GetWorldScale() const;

    std::wstring m_name;
    bool m_visible = true;
    bool m_draggable = false;
    bool m_mouseOver = false;
    UIPage* m_page = nullptr;
    UIElement* m_parent = nullptr;
    Vector<UIElement*> m_children;
    Vector3 m_localPosition;
    Vector2 m_localScale = Vector2(1.0f, 1.0f);
    float m_rotation = 0.0f;
    Matrix44 m_worldMatrix;
    float m_worldDrawOrder = 0.0f;
    float m_localDrawOrder = 0.0f;
    float m_savedDrawOrder = 0.0f;
    bool m_childrenNeedSort = true;
    float m_hideTimer = 0.0f;
    bool m_focusable = false;
    bool m_focused = false;
    bool m_enabled = true;

private:
    UIElement& operator=(const UIElement&) = delete;
    bool IsCompleteClone() const;

    bool m_cloneIncomplete = false;
    // What the rotation and scale of the world matrix were last computed from: the local
    // scale and rotation, the parent, and the parent's computation (a stamp unique to each
    // full computation, 0 before the first). While they stay, a move recomputes only the
    // translation.
    Vector2 m_linearScale;
    float m_linearRotation = 0.0f;
    const UIElement* m_linearParent = nullptr;
    uint64_t m_linearParentStamp = 0;
    uint64_t m_linearStamp = 0;
};

template <typename T>
T* UIElement::FindElementT(const std::wstring& name, bool required)
{
    UIElement* found = FindElement(name);
    if (required)
        ASSERT(found != nullptr, L"Could not find element: %s", name);
    T* converted = dynamic_cast<T*>(found);
    if (required && found)
        ASSERT(converted != nullptr,
               L"UIElement::FindElementT Could not convert child element: %s of parent element %s to specified type.",
               name, m_name);
    return converted;
}
