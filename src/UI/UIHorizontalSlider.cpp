/*
 * Turns cursor positions over a bar into a value from 0 to 1 and places a knob to match. A press
 * starts the drag, and the mouse-over handler then updates value and knob until release or until
 * the cursor leaves the bar. Track geometry is cached and recomputed after a transform change.
 */
#include "UI/UIHorizontalSlider.h"

#include "Core/Math/MathUtils.h"
#include "Lua/ScriptTableAccessor.h"
#include "UI/UIButton.h"
#include "UI/UIImage.h"

namespace
{
float Width(const AABB& box)
{
    return box.max.x >= box.min.x ? box.max.x - box.min.x : 0.0f;
}
} // namespace

UIHorizontalSlider::UIHorizontalSlider(ScriptTableAccessor& table) : UIElement(table)
{
    m_actionName = table.GetString("actionName", std::string(), false);
}

UIHorizontalSlider::~UIHorizontalSlider() {}

void UIHorizontalSlider::ComputeTrack()
{
    // Set before the lookups, so a missing child isn't searched for again every frame;
    // UpdateTransform clears it.
    m_trackReady = true;
    UIImage* bar = FindElementT<UIImage>(L"sliderbar", false);
    UIButton* control = FindElementT<UIButton>(L"LeftControl", false);
    if (!bar || !control)
        return;
    float W = Width(bar->GetBoundingBox(false));
    float w = Width(control->GetBoundingBox(false));
    float s = bar->GetScale().x;
    // A bar without scale would give an endless track: keep the one there is.
    if (s == 0.0f)
        return;
    // Boxes are in world units, the knob's position is local, hence the division: W 200, w 20, s 2
    // give length 90, start -45, and value 0.5 lands at 0.
    m_trackLength = (W - w) / s;
    m_trackStart = -0.5f * m_trackLength;
}

void UIHorizontalSlider::PlaceIndicator()
{
    if (!m_trackReady)
        ComputeTrack();
    if (UIImage* indicator = FindElementT<UIImage>(L"SliderIndicator", false))
        indicator->SetLocalPosition(Vector3(m_value * m_trackLength + m_trackStart, 0.0f, 0.0f));
}

void UIHorizontalSlider::SetValue(float value)
{
    m_value = Clamp(value, 0.0f, 1.0f);
    PlaceIndicator();
}

void UIHorizontalSlider::Update(float dt)
{
    if (!m_trackReady)
        ComputeTrack();
    UIElement::Update(dt);
}

void UIHorizontalSlider::UpdateTransform()
{
    UIElement::UpdateTransform();
    // A new scale changes the track, so the next Update or PlaceIndicator measures again.
    m_trackReady = false;
}

void UIHorizontalSlider::OnMouseDown(const Vector3& point)
{
    m_dragging = true;
    UIElement::OnMouseDown(point);
}

void UIHorizontalSlider::OnMouseUp(const Vector3& point)
{
    m_dragging = false;
    UIElement::OnMouseUp(point);
}

void UIHorizontalSlider::OnMouseOver(const Vector3& point)
{
    if (m_dragging)
    {
        UIImage* bar = FindElementT<UIImage>(L"sliderbar", false);
        UIButton* control = FindElementT<UIButton>(L"LeftControl", false);
        AABB barBox = bar ? bar->GetBoundingBox(false) : AABB::Empty();
        if (bar && control && UIBoxContains(barBox, point))
        {
            // With barBox.min.x 100, W 200 and w 20, a cursor at x 200 gives (200 - 110) / 180 =
            // 0.5.
            float W = Width(barBox);
            float w = Width(control->GetBoundingBox(false));
            // A bar no wider than its control has no travel: the value stays.
            if (W - w > 0.0f)
                m_value = Clamp((point.x - (barBox.min.x + w * 0.5f)) / (W - w), 0.0f, 1.0f);
            PlaceIndicator();
            if (!m_actionName.empty())
                SendAction(m_actionName, Vector<std::string>());
        }
        else
        {
            // Leaving the bar ends the drag; returning needs another OnMouseDown.
            m_dragging = false;
        }
    }
    UIElement::OnMouseOver(point);
}
