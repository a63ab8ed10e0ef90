/*
 * Builds, places and draws a tree of UI elements and passes input through it. UICreateElement
 * makes an element from a script table, and the element's constructor creates the nested ones
 * under limits shared by the whole build. A parent owns its children and hands transforms, draw
 * order, updates and events down to them, while actions climb to the page. World matrix and world
 * draw order are cached, so a change to a local value or to the parent has to be followed by
 * UpdateTransform or UpdateDrawOrder.
 */
#include "UI/UIElement.h"

#include "Core/Memory/MemoryManager.h"
#include "Core/String/StringUtilities.h"
#include "Lua/ScriptTableAccessor.h"
#include "UI/UILabel.h"
#include "UI/UIManager.h"
#include "UI/UIPage.h"
#include "UI/UIScriptUtils.h"

#include <algorithm>
#include <cwctype>
#include <typeinfo>

namespace
{
// Compared with squared lengths, so it stands for a distance of 0.000001.
const float PositionEpsilon = 1e-12f;

// The build under way (the engine's UI runs on one thread): the open UIElementBuild
// scopes, the nesting of the element being built, the elements built so far, and whether
// the build has reported an element left out.
int s_buildScopes = 0;
int s_buildDepth = 0;
int s_builtElements = 0;
bool s_buildReported = false;

void StartBuild()
{
    s_builtElements = 0;
    s_buildReported = false;
}
} // namespace

UIElementBuild::UIElementBuild()
{
    // The counters start afresh for an outermost scope opened outside an element's creation; a
    // nested scope goes on counting toward the same limits.
    if (s_buildScopes++ == 0 && s_buildDepth == 0)
        StartBuild();
}

UIElementBuild::~UIElementBuild()
{
    --s_buildScopes;
}

bool UIElementBuildIsFull()
{
    // The flag outlives the build that set it, so it counts only while a scope or a creation is
    // open.
    return s_buildReported && (s_buildDepth > 0 || s_buildScopes > 0);
}

bool UIBoxContains(const AABB& box, const Vector3& point)
{
    return box.Contains(point);
}

AABB UICentredBox(const Vector3& centre, float hx, float hy)
{
    return AABB(Vector3(centre.x - hx, centre.y - hy, 0.0f), Vector3(centre.x + hx, centre.y + hy, 0.0f));
}

bool UINamesEqual(const std::wstring& a, const std::wstring& b)
{
    return CaseInsensitiveEqual(a, b);
}

UIElement* UICreateElement(ScriptTableAccessor& table)
{
    UIManager* manager = UIManager::Find();
    if (!manager)
    {
        LogError(L"UI element created without a UI manager");
        return nullptr;
    }
    if (s_buildDepth == 0 && s_buildScopes == 0)
        StartBuild();
    if (s_buildDepth >= UIMaxElementDepth || s_builtElements >= UIMaxElementsPerBuild)
    {
        if (!s_buildReported)
            LogError(L"UI elements nest more than %d deep or number more than %d: the rest are left out",
                     UIMaxElementDepth, UIMaxElementsPerBuild);
        s_buildReported = true;
        return nullptr;
    }
    // Counted before the creation, so a failed one uses up its place too. The depth stays raised
    // while the constructor runs, because its "elements" come back into this function: a child of
    // a top-level element enters at depth 1, a grandchild at 2.
    ++s_builtElements;
    ++s_buildDepth;
    UIElement* element = CreateFromBlueprint(manager->GetElementTypes(), table);
    --s_buildDepth;
    return element;
}

UIElement::UIElement() {}

UIElement::UIElement(ScriptTableAccessor& table)
{
    m_name = table.GetWString("name", std::wstring(), false);
    Vector2 local = table.GetVector2("localPosition", Vector2(0.0f, 0.0f), false);
    m_localPosition = Vector3(local.x, local.y, 0.0f);
    Vector2 world = table.GetVector2("worldPosition", Vector2(0.0f, 0.0f), false);
    // A world position of (0, 0) looks the same as a missing key and leaves the local position in
    // force.
    if (world.LengthSquared() > PositionEpsilon)
    {
        ASSERT(m_localPosition.LengthSquared() <= PositionEpsilon, L"Both local and world position set at the same time.");
        UIElement::SetWorldPosition(Vector3(world.x, world.y, 0.0f));
    }
    m_localScale = table.GetVector2("localScale", m_localScale, false);
    // Degrees in the table, radians in the field: 90 becomes about 1.5708.
    m_rotation = table.GetFloat("rotation", 0.0f, false) * 3.1415927f / 180.0f;
    m_draggable = table.GetBool("draggable", false, false);
    m_localDrawOrder = table.GetFloat("drawOrder", 0.0f, false);
    m_savedDrawOrder = m_localDrawOrder;
    ASSERT(m_localDrawOrder >= -1000.0f && m_localDrawOrder <= 1000.0f, L"Invalid draw order specified for element %s",
           m_name);
    UIForEachTable(table, "elements", [this](ScriptTableAccessor& item) {
        UIElement* child = UICreateElement(item);
        if (!child)
        {
            // A child left out by the build limits has been reported already, so other failures
            // alone are logged here.
            if (!UIElementBuildIsFull())
                LogError(L"UIElement::AddChild: Element is NULL.");
            return;
        }
        // Detached: no parent and no page yet, so this is a plain append.
        m_children.push_back(child);
        child->m_parent = this;
    });
}

// Parent, page, focus and transform stamps are not taken from the source, since they belong to its
// place in its own tree.
UIElement::UIElement(const UIElement& other)
    : SceneObject(), m_name(other.m_name), m_visible(other.m_visible), m_draggable(other.m_draggable),
      m_localPosition(other.m_localPosition), m_localScale(other.m_localScale), m_rotation(other.m_rotation),
      m_worldMatrix(other.m_worldMatrix), m_worldDrawOrder(other.m_worldDrawOrder),
      m_localDrawOrder(other.m_localDrawOrder), m_savedDrawOrder(other.m_savedDrawOrder),
      m_childrenNeedSort(other.m_childrenNeedSort), m_hideTimer(other.m_hideTimer), m_focusable(other.m_focusable),
      m_enabled(other.m_enabled)
{
    m_children.reserve(other.m_children.size());
    for (const UIElement* child : other.m_children)
    {
        UIElement* copy = child->Clone();
        if (!copy)
        {
            // A constructor has no result to return, so the gap is recorded for CloneTree to find.
            m_cloneIncomplete = true;
            continue;
        }
        m_children.push_back(copy);
        copy->m_parent = this;
    }
}

UIElement* UIElement::Clone() const
{
    // A derived kind copied as a plain element would lose what makes it that kind.
    if (typeid(*this) != typeid(UIElement))
        return nullptr;
    return ENGINE_NEW UIElement(*this);
}

// The mark sits on the element that lost a child, which may be deep in the copy, so the search
// goes down the tree.
bool UIElement::IsCompleteClone() const
{
    if (m_cloneIncomplete)
        return false;
    for (const UIElement* child : m_children)
        if (!child->IsCompleteClone())
            return false;
    return true;
}

// Gives a copy of the whole tree or null; the caller owns the copy. Deleting a partial copy also
// deletes the children already cloned into it.
UIElement* UIElement::CloneTree(const UIElement& source)
{
    UIElement* copy = source.Clone();
    if (copy && !copy->IsCompleteClone())
    {
        delete copy;
        return nullptr;
    }
    return copy;
}

UIElement::~UIElement()
{
    // Nothing may keep pointing at an element that is gone (focus, drag, drag request).
    if (UIManager* manager = UIManager::Find())
        manager->ForgetElement(this);
    for (UIElement* child : m_children)
    {
        // Cut first, so that nothing run by the child's destruction reaches back into this
        // half-destroyed parent.
        child->m_parent = nullptr;
        delete child;
    }
    m_children.clear();
}

void UIElement::Initialise(UIElement* parent, UIPage* page)
{
    m_page = page;
    // Comes before the children, which compute their matrices and draw orders from this element's.
    SetParent(parent);
    for (size_t i = 0; i < m_children.size(); ++i)
        m_children[i]->Initialise(this, page);
    UpdateTransform();
    UpdateDrawOrder();
}

// Changes the link and the values that follow from it, not the child lists; AddChild and
// RemoveChild look after those.
void UIElement::SetParent(UIElement* parent)
{
    m_parent = parent;
    UpdateTransform();
    UpdateDrawOrder();
}

void UIElement::AddChild(UIElement* child)
{
    if (!child)
    {
        LogError(L"UIElement::AddChild: Element is NULL.");
        return;
    }
    // An element sits in one list at a time, its parent's or, at the top level, its page's.
    // Leaving the old list first keeps two owners from deleting it.
    if (child->m_parent)
        child->m_parent->RemoveChild(child);
    else if (child->m_page)
        child->m_page->RemoveElement(child);
    m_children.push_back(child);
    child->SetParent(this);
    m_childrenNeedSort = true;
}

// Detaches the child without deleting it, so the caller has to take care of it. The local position
// stays: a child at local x 10 under an unscaled, unrotated parent at x 100 moves from world x 110
// to 10.
void UIElement::RemoveChild(UIElement* child)
{
    if (!child)
        return;
    child->SetParent(nullptr);
    Vector<UIElement*>::iterator it = std::find(m_children.begin(), m_children.end(), child);
    if (it != m_children.end())
        m_children.erase(it);
}

void UIElement::UpdateTransform()
{
    const float* parent = m_parent ? m_parent->m_worldMatrix.m : nullptr;
    // A stamp names one computation of an element's rotation and scale. The short way is open if
    // this element's own scale, rotation and parent are those of its last full computation and the
    // parent still carries the stamp seen then. If a parent stamped 5 is merely moved, it keeps 5
    // and its children take the short way too; if it is rotated it gets a new stamp, and each
    // child that remembers 5 computes in full.
    if (m_linearStamp != 0 && m_localScale.x == m_linearScale.x && m_localScale.y == m_linearScale.y &&
        m_rotation == m_linearRotation && m_parent == m_linearParent &&
        (!m_parent || m_parent->m_linearStamp == m_linearParentStamp))
    {
        // Only the place changed (a move): rotation and scale stay as computed, and the
        // translation comes out as the full product below computes it.
        float* m = m_worldMatrix.m;
        if (parent)
        {
            // Float sums depend on the order of their terms, so keep it for the result to match
            // the full product.
            for (int i = 0; i < 4; ++i)
                m[12 + i] = 0.0f + parent[i] * m_localPosition.x + parent[4 + i] * m_localPosition.y +
                            parent[8 + i] * m_localPosition.z + parent[12 + i];
        }
        else
        {
            m[12] = m_localPosition.x;
            m[13] = m_localPosition.y;
            m[14] = m_localPosition.z;
        }
        for (size_t i = 0; i < m_children.size(); ++i)
            m_children[i]->UpdateTransform();
        return;
    }

    Matrix44 local;
    local.SetScaleRotationTranslation(Vector3(m_localScale.x, m_localScale.y, 1.0f), m_localPosition,
                                      Vector3(0.0f, 0.0f, 1.0f), m_rotation);
    if (m_parent)
    {
        // Points go through the local matrix first, then through the parent's world matrix.
        Matrix44 world = m_parent->m_worldMatrix;
        Matrix44::Multiply(world, local);
        m_worldMatrix = world;
    }
    else
        m_worldMatrix = local;
    static uint64_t s_lastStamp = 0;
    // The first stamp handed out is 1, which leaves 0 for a matrix not computed yet.
    m_linearStamp = ++s_lastStamp;
    m_linearScale = m_localScale;
    m_linearRotation = m_rotation;
    m_linearParent = m_parent;
    m_linearParentStamp = m_parent ? m_parent->m_linearStamp : 0;
    // Children come last because they read this element's new matrix and stamp.
    for (size_t i = 0; i < m_children.size(); ++i)
        m_children[i]->UpdateTransform();
}

void UIElement::SetLocalPosition(const Vector3& position)
{
    m_localPosition = position;
    UpdateTransform();
}

// Converts the point into the parent's space and stores it as the local position: under an
// unrotated parent at x 100 with scale 2, world x 110 becomes local x 5. If the parent's matrix
// has no inverse, as with a scale of zero, the point is stored unconverted.
void UIElement::SetWorldPosition(const Vector3& position)
{
    Vector3 local = position;
    if (m_parent)
    {
        Matrix44 inverse = m_parent->m_worldMatrix;
        if (Matrix44::Invert(inverse))
            local = Matrix44::TransformPoint(inverse, position);
    }
    m_localPosition = local;
    UpdateTransform();
}

void UIElement::SetRotation(float radians)
{
    m_rotation = radians;
    UpdateTransform();
}

void UIElement::UpdateDrawOrder()
{
    // A parent at 10 and a local order of 2 give 12. The children add to this value, so it is set
    // before theirs.
    m_worldDrawOrder = m_localDrawOrder + (m_parent ? m_parent->m_worldDrawOrder : 0.0f);
    for (size_t i = 0; i < m_children.size(); ++i)
        m_children[i]->UpdateDrawOrder();
}

void UIElement::MarkDrawOrderDirty()
{
    // The order matters to the list that holds this element, so the parent or the page is flagged,
    // not this element's own children.
    if (m_parent)
        m_parent->m_childrenNeedSort = true;
    else if (m_page)
        m_page->MarkNeedsSort();
}

void UIElement::AddToRenderQueue(const Frustum& frustum, RenderQueue* queue)
{
    AddChildrenAndSelfToRenderQueue(frustum, queue);
}

void UIElement::AddChildrenAndSelfToRenderQueue(const Frustum& frustum, RenderQueue* queue)
{
    if (!m_visible)
        return;
    if (m_childrenNeedSort)
    {
        // Sorting waits until the list is drawn, so several changes cost one sort.
        m_childrenNeedSort = false;
        std::sort(m_children.begin(), m_children.end(),
                  [](UIElement* a, UIElement* b) { return a->m_worldDrawOrder < b->m_worldDrawOrder; });
    }
    // A child's world order is its parent's plus its own, so a local order of -1 queues it before
    // this element and 0 after it.
    for (UIElement* child : m_children)
        if (child->m_worldDrawOrder < m_worldDrawOrder)
            child->AddToRenderQueue(frustum, queue);
    AddSelfToRenderQueue(frustum, queue);
    for (UIElement* child : m_children)
        if (child->m_worldDrawOrder >= m_worldDrawOrder)
            child->AddToRenderQueue(frustum, queue);
}

void UIElement::AddSelfToRenderQueue(const Frustum&, RenderQueue*) {}

void UIElement::Update(float dt)
{
    // The hide timer and the whole subtree stand still while the element is hidden.
    if (!m_visible)
        return;
    if (m_hideTimer > 0.0f)
    {
        // With 0.05 left and a dt of 0.1 the element hides now, yet the loop below still gives its
        // children this last update.
        m_hideTimer -= dt;
        if (m_hideTimer <= 0.0f)
        {
            SetVisible(false);
            m_hideTimer = 0.0f;
        }
    }
    // A child's update may hide it; walk by index so that nothing is skipped.
    for (size_t i = 0; i < m_children.size(); ++i)
        if (m_children[i]->m_visible)
            m_children[i]->Update(dt);
}

void UIElement::SetVisible(bool visible)
{
    // The children keep their own flags. Drawing, updates and events stop at a hidden parent, so
    // they reappear as they were.
    m_visible = visible;
}

// Unlike visibility, this is written into the descendants, so enabling a parent also enables a
// child that had been disabled by itself.
void UIElement::SetEnabled(bool enabled)
{
    m_enabled = enabled;
    for (size_t i = 0; i < m_children.size(); ++i)
        m_children[i]->SetEnabled(enabled);
}

void UIElement::MergeChildBoxes(AABB& box)
{
    for (UIElement* child : m_children)
        if (child->m_visible)
            box.Merge(child->GetBoundingBox(true));
}

AABB UIElement::GetBoundingBox(bool includeChildren)
{
    // A plain element has no extent of its own, just that of its visible children.
    AABB box = AABB::Empty();
    if (includeChildren)
        MergeChildBoxes(box);
    return box;
}

Vector3 UIElement::GetWorldScale() const
{
    return Vector3(m_worldMatrix.m[0], m_worldMatrix.m[5], m_worldMatrix.m[10]);
}

// The box includes the child's own children, so a group without extent still receives events for
// what it contains.
bool UIElement::Qualifies(UIElement* child, const Vector3& point)
{
    return child->m_visible && child->m_enabled && UIBoxContains(child->GetBoundingBox(true), point);
}

void UIElement::OnMouseReleased(const Vector3& point)
{
    UIManager* manager = UIManager::Find();
    if (m_focusable && manager && manager->GetFocusedElement() != this)
    {
        // The old holder's flag is cleared before the manager forgets who it was. Children are
        // visited afterwards, so a focusable child under the cursor takes the focus over from its
        // parent.
        if (UIElement* old = manager->GetFocusedElement())
            old->m_focused = false;
        manager->SetFocusedElement(this);
        m_focused = true;
    }
    for (size_t i = 0; i < m_children.size(); ++i)
        if (Qualifies(m_children[i], point))
            m_children[i]->OnMouseReleased(point);
}

void UIElement::OnRightMouseReleased(const Vector3& point)
{
    for (size_t i = 0; i < m_children.size(); ++i)
        if (Qualifies(m_children[i], point))
            m_children[i]->OnRightMouseReleased(point);
}

void UIElement::OnMouseEnter(const Vector3&) {}

void UIElement::OnMouseOver(const Vector3& point)
{
    m_mouseOver = true;
    for (size_t i = 0; i < m_children.size(); ++i)
    {
        UIElement* child = m_children[i];
        if (!child->m_visible)
            continue;
        bool inside = UIBoxContains(child->GetBoundingBox(true), point);
        if (child->m_enabled && inside)
        {
            // The child's own OnMouseOver sets m_mouseOver, so an override has to call the base
            // version or the child would be entered again on each event.
            if (!child->m_mouseOver)
                child->OnMouseEnter(point);
            child->OnMouseOver(point);
        }
        else if (!inside && child->m_mouseOver)
        {
            // Sent to a disabled child as well, so that its flag does not stay set after the
            // cursor has gone.
            child->OnMouseLeave(point);
        }
    }
}

void UIElement::OnMouseUp(const Vector3& point)
{
    for (size_t i = 0; i < m_children.size(); ++i)
        if (Qualifies(m_children[i], point))
            m_children[i]->OnMouseUp(point);
}

void UIElement::OnMouseDown(const Vector3& point)
{
    for (size_t i = 0; i < m_children.size(); ++i)
        if (Qualifies(m_children[i], point))
            m_children[i]->OnMouseDown(point);
}

void UIElement::OnMousePressed(const Vector3& point)
{
    // A draggable element takes the press for itself and its children do not hear of it.
    if (m_draggable)
    {
        if (UIManager* manager = UIManager::Find())
            manager->BeginDrag(this, this);
        return;
    }
    for (size_t i = 0; i < m_children.size(); ++i)
        if (Qualifies(m_children[i], point))
            m_children[i]->OnMousePressed(point);
}

void UIElement::OnMouseLeave(const Vector3& point)
{
    m_mouseOver = false;
    for (size_t i = 0; i < m_children.size(); ++i)
    {
        UIElement* child = m_children[i];
        if (child->m_visible && child->m_enabled && child->m_mouseOver &&
            !UIBoxContains(child->GetBoundingBox(true), point))
            child->OnMouseLeave(point);
    }
}

void UIElement::OnMouseWheel(const Vector3& point, int delta)
{
    m_mouseOver = true;
    for (size_t i = 0; i < m_children.size(); ++i)
        if (Qualifies(m_children[i], point))
            m_children[i]->OnMouseWheel(point, delta);
}

void UIElement::OnKeyReleased(uint16_t key)
{
    // Keys have no position, so they go to each visible, enabled child whether or not it has the
    // focus.
    for (size_t i = 0; i < m_children.size(); ++i)
        if (m_children[i]->m_visible && m_children[i]->m_enabled)
            m_children[i]->OnKeyReleased(key);
}

void UIElement::OnKeyPressed(uint16_t key)
{
    for (size_t i = 0; i < m_children.size(); ++i)
        if (m_children[i]->m_visible && m_children[i]->m_enabled)
            m_children[i]->OnKeyPressed(key);
}

void UIElement::OnCharacter(uint16_t character)
{
    for (size_t i = 0; i < m_children.size(); ++i)
        if (m_children[i]->m_visible && m_children[i]->m_enabled)
            m_children[i]->OnCharacter(character);
}

void UIElement::OnDragBegin(UIElement*, const Vector3&) {}
void UIElement::OnDragMove(UIElement*, const Vector3&) {}
void UIElement::OnDragOver(UIElement*, const Vector3&) {}
void UIElement::OnDragStart() {}
void UIElement::OnDropped() {}

bool UIElement::AcceptDragObject(UIElement* dragged, const Vector3& point, bool returning)
{
    if (!UIBoxContains(GetBoundingBox(true), point))
        return false;
    // The children are asked in list order and the first to accept ends the search; this base
    // version takes nothing itself.
    for (size_t i = 0; i < m_children.size(); ++i)
    {
        UIElement* child = m_children[i];
        if (child->m_visible && child->m_enabled && child->AcceptDragObject(dragged, point, returning))
            return true;
    }
    return false;
}

void UIElement::SendAction(const std::string& action, const Vector<std::string>& params)
{
    // The page is asked at the top of the tree alone; with neither parent nor page the action is
    // dropped.
    if (m_parent)
        m_parent->SendAction(action, params);
    else if (m_page)
        m_page->HandleAction(action, params);
}

// Tests this element, then goes depth first, so of several equal names the first one met wins.
UIElement* UIElement::FindElement(const std::wstring& name)
{
    if (UINamesEqual(m_name, name))
        return this;
    for (UIElement* child : m_children)
        if (UIElement* found = child->FindElement(name))
            return found;
    return nullptr;
}

void UIElement::SetAllLabelsText(UIElement* element, const std::wstring& text)
{
    if (!element)
        return;
    if (UILabel* label = dynamic_cast<UILabel*>(element))
        label->SetText(text);
    // A copy of the list, so that changes made to it during the recursion do not upset the loop.
    Vector<UIElement*> children = element->m_children;
    for (UIElement* child : children)
        SetAllLabelsText(child, text);
}

// Climbs from the other's parent, so an element is not its own ancestor and null gives false.
bool UIElement::IsAncestorOf(const UIElement* other) const
{
    for (const UIElement* parent = other ? other->m_parent : nullptr; parent; parent = parent->m_parent)
        if (parent == this)
            return true;
    return false;
}
