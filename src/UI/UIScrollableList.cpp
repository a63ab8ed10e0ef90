/*
 * Shows a container of items through a window the size of the background sprite, using the stencil
 * buffer to cut off what lies outside. The container is moved in two ways: SyncWithScrollBar
 * places it from the scroll bar's position on each Update, and ScrollBy shifts it by a velocity
 * that comes from dragging or from the scroll acceleration. Without a scroll bar the first way
 * does nothing and the velocity alone moves the content. Mouse events go to the other children by
 * their own boxes, but to the container only while the point is inside the window.
 */
#include "UI/UIScrollableList.h"

#include "Core/Math/MathUtils.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/WideFormat.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/Quad.h"
#include "Render/RenderQueue.h"
#include "Render/Sprite.h"
#include "UI/StencilBufferRenderObject.h"
#include "UI/UIContainer.h"
#include "UI/UIImage.h"
#include "UI/UIManager.h"
#include "UI/UIScrollBar.h"

#include <cmath>

namespace
{
// A box whose max lies below its min counts as height 0, not as a negative height.
float Height(const AABB& box)
{
    return box.max.y >= box.min.y ? box.max.y - box.min.y : 0.0f;
}

void Queue(RenderQueue* queue, RenderObject* object)
{
    if (queue && object)
        queue->Add(object, nullptr);
}

// Mask 0xFF; the stored value is kept on stencil and depth failure.
StencilBufferRenderObject* MakeStencil(int32_t mode, RenderState::StencilFunction function, int32_t reference,
                                       RenderState::StencilOperation pass)
{
    return ENGINE_NEW StencilBufferRenderObject(mode, function, reference, 0xFF, RenderState::StencilOp_Keep,
                                                RenderState::StencilOp_Keep, pass);
}
} // namespace

UIScrollableList::UIScrollableList(ScriptTableAccessor& table) : UIElement(table)
{
    {
        ScriptTableAccessor bg;
        if (table.GetTable("bgSprite", bg))
        {
            ScriptTableAccessor sprite;
            if (bg.GetTable("sprite", sprite))
            {
                m_background = ENGINE_NEW Sprite(sprite);
                if (m_background && m_background->GetQuad())
                {
                    m_bgWidth = m_background->GetQuad()->GetWidth();
                    m_bgHeight = m_background->GetQuad()->GetHeight();
                }
            }
        }
    }
    m_scrollBar = FindElementT<UIScrollBar>(L"ScrollBar", false);
    m_displayBackground = table.GetBool("displayBackground", true, false);
    m_allowDrag = table.GetBool("allowDrag", false, false);
    // Four state changes that AddToRenderQueue places between the draws: stencil on, write 1 where
    // something is drawn, pass only where the value is 1, stencil off.
    m_stencilEnable = MakeStencil(StencilBufferRenderObject::Mode_Enable, RenderState::Stencil_Always, 0,
                                  RenderState::StencilOp_Keep);
    m_stencilWrite = MakeStencil(StencilBufferRenderObject::Mode_SetFunction, RenderState::Stencil_Always, 1,
                                 RenderState::StencilOp_Replace);
    m_stencilTest = MakeStencil(StencilBufferRenderObject::Mode_SetFunction, RenderState::Stencil_Equal, 1,
                                RenderState::StencilOp_Keep);
    m_stencilDisable = MakeStencil(StencilBufferRenderObject::Mode_Disable, RenderState::Stencil_Always, 0,
                                   RenderState::StencilOp_Keep);
    m_colorMaskOff = ENGINE_NEW ColorMaskRenderObject(false, false, false, false);
    m_colorMaskOn = ENGINE_NEW ColorMaskRenderObject(true, true, true, true);
    // The first container child becomes the scrolled content. The assignment is part of the test,
    // so when no child matches, the last failed cast leaves null, which the methods below check
    // for.
    for (UIElement* child : m_children)
    {
        if ((m_container = dynamic_cast<UIContainer*>(child)) != nullptr)
            break;
    }
    ASSERT(m_container != nullptr, L"%s", m_name);
    SyncWithScrollBar();
}

UIScrollableList::~UIScrollableList()
{
    RenderObject* objects[6] = {m_stencilEnable, m_stencilWrite, m_stencilTest,
                                m_stencilDisable, m_colorMaskOff, m_colorMaskOn};
    // These objects are reference counted, so they are released here rather than deleted; the
    // background sprite is owned outright.
    for (RenderObject* object : objects)
        if (object)
            object->RemoveReference();
    delete m_background;
    m_background = nullptr;
    if (UIManager* manager = UIManager::Find())
        manager->RemoveAction(WideToUtf8(m_name));
}

StencilBufferRenderObject* UIScrollableList::GetStencilObject(int index) const
{
    switch (index)
    {
    case 0: return m_stencilEnable;
    case 1: return m_stencilWrite;
    case 2: return m_stencilTest;
    case 3: return m_stencilDisable;
    default: return nullptr;
    }
}

void UIScrollableList::AddToRenderQueue(const Frustum& frustum, RenderQueue* queue)
{
    // A hidden list draws nothing, its background included (its parent asks every child).
    if (!m_visible)
        return;
    // The order of the calls makes the mask: the background has to be queued after the write state
    // and before the test state, and the container between the test state and the disable.
    Queue(queue, m_stencilEnable);
    Queue(queue, m_stencilWrite);
    // A background that is not to be displayed is still drawn, with colour writes off, because its
    // shape is what marks the stencil. Colour has to be back on before the container is queued.
    if (!m_displayBackground)
        Queue(queue, m_colorMaskOff);
    // The background writes 1 into the stencil buffer wherever it is drawn.
    if (m_background)
        m_background->AddToRenderQueue(frustum, queue);
    if (!m_displayBackground)
        Queue(queue, m_colorMaskOn);
    Queue(queue, m_stencilTest);
    if (m_container)
        m_container->AddToRenderQueue(frustum, queue);
    // The remaining children, such as the scroll bar, come after the stencil is off, so they are
    // not cut to the window.
    Queue(queue, m_stencilDisable);
    for (UIElement* child : m_children)
        if (child != m_container)
            child->AddToRenderQueue(frustum, queue);
}

// A zero or negative scale is replaced by 1, since SyncWithScrollBar divides by the result.
float UIScrollableList::ScaleY() const
{
    float s = GetWorldScale().y;
    return s > 0.0f ? s : 1.0f;
}

// Places the container for the bar's eased position, not its target. The boxes are in world units,
// so heights are divided by the scale to suit the local position set here. The sums take the
// content to be centred on the container's origin.
void UIScrollableList::SyncWithScrollBar()
{
    if (!m_scrollBar || !m_container)
        return;
    float s = ScaleY();
    float contentHeight = Height(m_container->GetBoundingBox(false)) / s;
    float viewHeight = Height(GetBoundingBox(false)) / s;
    if (viewHeight >= contentHeight)
    {
        m_scrollBar->SetVisible(false);
        Vector3 local = m_container->GetLocalPosition();
        // Content that fits is aligned to the top: a view of 300 and content of 100 give y 100, so
        // the content reaches from 50 to 150, and 150 is the view's top edge.
        local.y = viewHeight * 0.5f - contentHeight * 0.5f;
        m_container->SetLocalPosition(local);
    }
    else
    {
        m_scrollBar->SetVisible(true);
        // With a view of 300 and content of 500, t is 100. Position 0 gives y -100, which puts the
        // content's top at 150 on the view's top edge; position 1 gives y 100, which puts its
        // bottom at -150 on the lower edge. This branch also sets x and z to 0.
        float t = (contentHeight - viewHeight) * 0.5f;
        m_container->SetLocalPosition(Vector3(0.0f, -t + 2.0f * t * m_scrollBar->GetPosition(), 0.0f));
    }
}

void UIScrollableList::Update(float dt)
{
    UIElement::Update(dt);
    SyncWithScrollBar();
    if (m_scrollAcceleration != 0.0f)
    {
        // Velocity is a distance per frame, handed to ScrollBy without dt. The limit is applied
        // only in the direction of the acceleration.
        m_velocity += dt * m_scrollAcceleration;
        if (m_scrollAcceleration > 0.0f && m_velocity > m_scrollSpeedLimit)
            m_velocity = m_scrollSpeedLimit;
        if (m_scrollAcceleration < 0.0f && m_velocity < -m_scrollSpeedLimit)
            m_velocity = -m_scrollSpeedLimit;
    }
    if (m_velocity != 0.0f)
    {
        // Adds up the velocity asked for, even where ScrollBy stops at an end. A sum other than 0
        // keeps OnMouseReleased from passing the release to the items.
        m_scrolledDistance += std::fabs(m_velocity);
        ScrollBy(m_velocity);
        if (m_scrollAcceleration == 0.0f)
        {
            // dt appears twice because the velocity is per frame: a slowdown of 2000 units per
            // second squared takes 2000 * dt * dt off it. At dt 0.02 that is 0.8, so 10 becomes
            // 9.2; anything not above 0.8 becomes 0 instead of changing sign.
            float decay = 2000.0f * dt * dt;
            if (m_velocity > 0.0f)
                m_velocity = m_velocity > decay ? m_velocity - decay : 0.0f;
            else
                m_velocity = -m_velocity > decay ? m_velocity + decay : 0.0f;
        }
    }
    else if (!m_dragging)
    {
        // At rest with no drag under way, so the next release can count as a click again.
        m_stoppedByTouch = false;
        m_scrolledDistance = 0.0f;
    }
}

// Moves the content in world units, up for a positive amount, and stops when its edge meets the
// view's edge.
void UIScrollableList::ScrollBy(float amount)
{
    if (!m_container)
        return;
    AABB content = m_container->GetBoundingBox(false);
    AABB view = GetBoundingBox(false);
    // These two returns also cover content shorter than the view. For it the two limits below
    // would cross, and the content would jump to an edge.
    if (content.min.y >= view.min.y && amount >= 0.0f)
        return;
    if (content.max.y <= view.max.y && amount <= 0.0f)
        return;
    // With a view from -150 to 150 and content from -350 to 150, an amount of 250 is cut to -150 +
    // 350 = 200, which brings the bottom edges together.
    amount = std::min(amount, view.min.y - content.min.y);
    amount = std::max(amount, view.max.y - content.max.y);
    m_container->SetWorldPosition(m_container->GetWorldPosition() + Vector3(0.0f, amount, 0.0f));
}

void UIScrollableList::WheelScroll(int delta)
{
    if (!m_scrollBar || !m_container)
        return;
    size_t n = m_container->GetChildren().size();
    float V = Height(GetBoundingBox(false));
    float H = Height(m_container->GetBoundingBox(false));
    // No items, or content that fits: there is nothing to scroll (and no step to divide by).
    if (n == 0 || H - V <= 0.0f)
        return;
    // One wheel step is the average item height as a share of the scrollable distance. With H 500,
    // V 300 and 10 items it is 50 / 200 = 0.25; a delta of 1 lowers the target by that much,
    // towards the top. Only the target changes, and the bar eases to it.
    float target = m_scrollBar->GetTargetPosition() + (H / static_cast<float>(n)) / (H - V) * static_cast<float>(-delta);
    m_scrollBar->SetTargetPosition(Clamp(target, 0.0f, 1.0f));
}

void UIScrollableList::ClearElements()
{
    if (!m_container)
    {
        LogError(L"Could not add element to scroll list");
        return;
    }
    // A copy, because RemoveChild changes the container's own list during the loop. Each item is
    // detached before it is deleted, so the container keeps no pointer to it.
    Vector<UIElement*> items = m_container->GetChildren();
    for (UIElement* item : items)
    {
        m_container->RemoveChild(item);
        delete item;
    }
}

void UIScrollableList::SendActionToItems(const std::string& action, const Vector<std::string>& params)
{
    if (!m_container)
    {
        LogError(L"Could not add element to scroll list");
        return;
    }
    // Runs over a copy, so items added by a handler during the loop do not get this action.
    Vector<UIElement*> items = m_container->GetChildren();
    for (UIElement* item : items)
        item->SendAction(action, params);
}

void UIScrollableList::SetVisible(bool visible)
{
    UIElement::SetVisible(visible);
    if (m_container)
        m_container->SetVisible(visible);
    if (m_scrollBar)
        m_scrollBar->SetVisible(visible);
    // Has to come last: the bar was just made visible, and this hides it again when the content
    // fits.
    if (visible)
        SyncWithScrollBar();
}

void UIScrollableList::SetEnabled(bool enabled)
{
    UIElement::SetEnabled(enabled);
    if (m_container)
        m_container->SetEnabled(enabled);
    if (m_scrollBar)
        m_scrollBar->SetEnabled(enabled);
}

// The list's own box is the scaled background, which is also the scroll window; without a
// background it stays empty. Code that measures the window passes false, so that children do not
// widen it.
AABB UIScrollableList::GetBoundingBox(bool includeChildren)
{
    AABB box = AABB::Empty();
    if (m_background)
        box = UIScaledQuadBox(GetWorldPosition(), GetWorldScale(), m_bgWidth, m_bgHeight);
    if (includeChildren)
        MergeChildBoxes(box);
    return box;
}

void UIScrollableList::UpdateTransform()
{
    UIElement::UpdateTransform();
    if (m_background)
        m_background->SetTransform(m_worldMatrix);
}

// Tests the window rather than the content, so items scrolled out of sight get no mouse events.
bool UIScrollableList::InsideList(const Vector3& point)
{
    return UIBoxContains(GetBoundingBox(false), point);
}

void UIScrollableList::OnMouseOver(const Vector3& point)
{
    m_mouseOver = true;
    // The size is read again on each pass, since a child's handler may change the list of
    // children.
    for (size_t i = 0; i < m_children.size(); ++i)
    {
        UIElement* child = m_children[i];
        if (child == m_container || !child->IsVisible())
            continue;
        if (UIBoxContains(child->GetBoundingBox(true), point))
            child->OnMouseOver(point);
        else if (child->IsMouseOver())
            child->OnMouseLeave(point);
    }
    if (!m_container)
        return;
    // With dragging allowed, the container gets no hover events from here; moves during a drag set
    // the velocity instead.
    if (!m_allowDrag && InsideList(point))
        m_container->OnMouseOver(point);
    else if (m_allowDrag && m_dragging)
    {
        // The distance since the last point becomes the velocity that Update applies: from y 100
        // to y 108 gives 8, which moves the content up.
        m_velocity = point.y - m_lastDragPoint.y;
        m_lastDragPoint = point;
    }
}

void UIScrollableList::OnMouseDown(const Vector3& point)
{
    for (size_t i = 0; i < m_children.size(); ++i)
    {
        UIElement* child = m_children[i];
        if (child != m_container && child->IsVisible() && UIBoxContains(child->GetBoundingBox(true), point))
            child->OnMouseDown(point);
    }
    // In drag mode only the first event of a hold gets in, as m_dragging then stays set until
    // OnMouseUp. Without drag mode the flag stays false and the container gets each one.
    if (!m_dragging && InsideList(point))
    {
        if (m_allowDrag)
        {
            m_dragging = true;
            if (m_velocity > 0.0f)
            {
                m_velocity = 0.0f;
                m_stoppedByTouch = true;
            }
            // Start point for the first difference taken in OnMouseOver.
            m_lastDragPoint = point;
        }
        if (m_container)
            m_container->OnMouseDown(point);
    }
}

void UIScrollableList::OnMouseUp(const Vector3& point)
{
    // Cleared wherever the pointer is, so a drag also ends outside the list. The velocity is left
    // alone, and Update lets the content glide to a stop.
    m_dragging = false;
    for (size_t i = 0; i < m_children.size(); ++i)
    {
        UIElement* child = m_children[i];
        if (child != m_container && child->IsVisible() && UIBoxContains(child->GetBoundingBox(true), point))
            child->OnMouseUp(point);
    }
    if (m_container && InsideList(point))
        m_container->OnMouseUp(point);
}

void UIScrollableList::OnMousePressed(const Vector3& point)
{
    for (size_t i = 0; i < m_children.size(); ++i)
    {
        UIElement* child = m_children[i];
        if (child != m_container && child->IsVisible() && UIBoxContains(child->GetBoundingBox(true), point))
            child->OnMousePressed(point);
    }
    if (m_container && InsideList(point))
        m_container->OnMousePressed(point);
}

void UIScrollableList::OnMouseReleased(const Vector3& point)
{
    for (size_t i = 0; i < m_children.size(); ++i)
    {
        UIElement* child = m_children[i];
        if (child != m_container && child->IsVisible() && UIBoxContains(child->GetBoundingBox(true), point))
            child->OnMouseReleased(point);
    }
    // The items see a release only if it was a plain click: nothing has scrolled since the last
    // rest, nothing is moving, and the press did not stop a glide.
    if (m_container && InsideList(point) && !m_stoppedByTouch && m_scrolledDistance == 0.0f && m_velocity == 0.0f)
        m_container->OnMouseReleased(point);
    m_stoppedByTouch = false;
    m_scrolledDistance = 0.0f;
}

void UIScrollableList::OnMouseLeave(const Vector3& point)
{
    for (size_t i = 0; i < m_children.size(); ++i)
    {
        UIElement* child = m_children[i];
        if (child != m_container && child->IsVisible() && child->IsEnabled() && child->IsMouseOver() &&
            !UIBoxContains(child->GetBoundingBox(true), point))
            child->OnMouseLeave(point);
    }
    if (!InsideList(point))
    {
        if (m_container)
            m_container->OnMouseLeave(point);
        // Cleared only once the point is outside the window; leaving a child such as the scroll
        // bar does not clear it.
        m_mouseOver = false;
    }
}

void UIScrollableList::OnMouseWheel(const Vector3& point, int delta)
{
    UIElement::OnMouseWheel(point, delta);
    // Has no effect without a scroll bar, since WheelScroll works through the bar's target.
    WheelScroll(delta);
}
