#include "UI/UIContainer.h"

#include "Lua/ScriptTableAccessor.h"
#include "UI/UIImage.h"
#include "UI/UIScrollableList.h"

UIContainer::UIContainer(ScriptTableAccessor& table) : UIElement(table)
{
    m_dimensions = table.GetVector2("dimensions", Vector2(0.0f, 0.0f), true);
    m_elementOffset = table.GetInt("elementOffset", 0, true);
}

UIContainer::~UIContainer() {}

void UIContainer::Initialise(UIElement* parent, UIPage* page)
{
    UIElement::Initialise(parent, page);
    Layout();
}

void UIContainer::AddChild(UIElement* child)
{
    UIElement::AddChild(child);
    Layout();
}

void UIContainer::Layout()
{
    if (m_children.empty())
        return;
    // The children's boxes are in window units; their places are in the container's own,
    // which differ by the scale the container is drawn at (a panel shrunk with the window).
    const float worldScale = GetWorldScale().y;
    const float toLocal = worldScale > 0.0f ? 1.0f / worldScale : 1.0f;
    float height = 0.0f;
    for (UIElement* child : m_children)
    {
        if (!child->IsVisible())
            continue;
        AABB box = child->GetBoundingBox(true);
        // A child without extent (an empty box) takes no room.
        if (box.max.y >= box.min.y)
            height += (box.max.y - box.min.y) * toLocal;
    }
    height += static_cast<float>(m_children.size() - 1) * static_cast<float>(m_elementOffset);
    m_dimensions.y = height;
    float cursor = height * 0.5f;
    for (UIElement* child : m_children)
    {
        if (!child->IsVisible())
            continue;
        AABB box = child->GetBoundingBox(true);
        float h = box.max.y >= box.min.y ? (box.max.y - box.min.y) * toLocal : 0.0f;
        child->SetLocalPosition(Vector3(0.0f, cursor - h * 0.5f, 0.0f));
        cursor -= h + static_cast<float>(m_elementOffset);
    }
    // The content of a scroll list takes its place in the list at once: a list filled
    // anew is not left at the old content's place until the list's next update.
    if (UIScrollableList* list = dynamic_cast<UIScrollableList*>(m_parent))
        if (list->GetContainer() == this)
            list->SyncWithScrollBar();
}

AABB UIContainer::GetBoundingBox(bool includeChildren)
{
    AABB box = UIScaledQuadBox(GetWorldPosition(), GetWorldScale(), m_dimensions.x, m_dimensions.y);
    if (includeChildren)
        MergeChildBoxes(box);
    return box;
}
