#include "Game/UI/Hud/LandmarkIndicator.h"

#include "Core/Math/Frustum.h"
#include "Core/Math/MathUtils.h"
#include "Game/UI/Hud/ActiveShipIndicator.h"
#include "Game/UI/Hud/DockMasterIndicator.h"
#include "Game/UI/Hud/GameObjectIndicator.h"
#include "Game/UI/Hud/OtherShipIndicator.h"
#include "Game/UI/Hud/QuestLocationIndicator.h"
#include "Game/World/GameView.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/OrthoCamera.h"
#include "UI/UIImage.h"
#include "UI/UIManager.h"

#include <algorithm>
#include <cfloat>

LandmarkIndicator::LandmarkIndicator(ScriptTableAccessor& table) : UIElement(table)
{
    m_arrow = FindElementT<UIImage>(L"IndicatorArrow", true);
    m_icon = FindElementT<UIImage>(L"IndicatorIcon", true);
    m_baseIndicatorArrowSize = table.GetVector2("baseIndicatorArrowSize", Vector2(1.0f, 1.0f), true);
    m_baseIconOffset = table.GetVector3("baseIconOffset", Vector3(0.0f, 0.0f, 0.0f), true);
    m_iconColor = table.GetVector4("iconColor", Vector4(1.0f, 1.0f, 1.0f, 1.0f), true);
    m_arrowColor = table.GetVector4("arrowColor", Vector4(1.0f, 1.0f, 1.0f, 1.0f), true);
    m_rotationEaseMult = table.GetFloat("rotationEaseMult", 1.0f, true);
    m_fadeEaseMult = table.GetFloat("fadeEaseMult", 1.0f, true);
}

LandmarkIndicator::~LandmarkIndicator() {}

void LandmarkIndicator::RegisterClasses(UIManager* manager)
{
    if (!manager)
        return;
    RegisterBlueprint(manager->GetElementTypes(), "DockMasterIndicator", &CreateBlueprint<UIElement, DockMasterIndicator>);
    RegisterBlueprint(manager->GetElementTypes(), "ActiveShipIndicator", &CreateBlueprint<UIElement, ActiveShipIndicator>);
    RegisterBlueprint(manager->GetElementTypes(), "OtherShipIndicator", &CreateBlueprint<UIElement, OtherShipIndicator>);
    RegisterBlueprint(manager->GetElementTypes(), "GameObjectIndicator", &CreateBlueprint<UIElement, GameObjectIndicator>);
    RegisterBlueprint(manager->GetElementTypes(), "QuestLocationIndicator",
                      &CreateBlueprint<UIElement, QuestLocationIndicator>);
}

AABB LandmarkIndicator::PointBox(const Vector3& point)
{
    AABB box = AABB::Empty();
    box.AddPoint(point);
    return box;
}

bool LandmarkIndicator::IsValid() const
{
    return m_alpha > 0.0f;
}

void LandmarkIndicator::Update(float dt)
{
    AABB box = AABB::Empty();
    if (GetTargetBounds(box))
        PointAtTarget(box);
    else
        m_targetAlpha = 0.0f;
    Animate(dt);
}

void LandmarkIndicator::PointAtTarget(const AABB& box)
{
    // The game's camera is orthographic; any other (or none) gives no aim.
    if (const OrthoCamera* camera = dynamic_cast<const OrthoCamera*>(GameView::GetCamera()))
        PointAtTarget(box, *camera);
}

void LandmarkIndicator::PointAtTarget(const AABB& box, const OrthoCamera& camera)
{
    const Vector3 centre = box.GetCentre();
    Frustum frustum;
    frustum.SetFromMatrix(camera.GetViewProjection());
    if (Frustum::IntersectsSphere(frustum, centre, 0.0f))
    {
        // Above the target: the middle of the box's top edge, arrow pointing down.
        const Vector3 top(centre.x, centre.y + box.GetSize().y * 0.5f, centre.z);
        m_targetPosition = camera.WorldToViewFraction(top);
        m_targetRotation = Pi;
        m_targetAlpha = 0.0f;
        return;
    }

    m_targetAlpha = 1.0f;
    Vector3 from = camera.GetPosition();
    from.z = 0.0f;
    // Where the line from the camera to the target first leaves the view: the nearest
    // crossing ahead of the camera with one of the four side planes.
    bool hit = false;
    float bestT = FLT_MAX;
    Vector3 bestPoint;
    for (int plane = 0; plane < 4; ++plane)
    {
        Vector3 point;
        float t = 0.0f;
        if (!IntersectLinePlane(centre, frustum.planes[plane], from, point, t))
            continue;
        if (t >= 0.0f && t < bestT)
        {
            bestT = t;
            bestPoint = point;
            hit = true;
        }
    }
    if (!hit)
    {
        m_targetAlpha = 0.0f;
        return;
    }
    m_targetPosition = camera.WorldToViewFraction(bestPoint);
    const Vector3 d = centre - from;
    m_targetRotation = SafeAtan2(d.x, d.y) + Pi * 0.5f;
}

void LandmarkIndicator::Animate(float dt)
{
    if (!m_arrow || !m_icon)
        return;
    // One step never carries past the target, however long the frame.
    const float fadeStep = std::min(m_fadeEaseMult * dt, 1.0f);
    m_alpha += (m_targetAlpha - m_alpha) * fadeStep;
    // Easing alone would only halve the way to 0 for ever (and stop short of it in the
    // smallest floats), so an indicator that fades out would never count as gone.
    if (m_targetAlpha <= 0.0f && m_alpha < FadedOutAlpha)
        m_alpha = 0.0f;
    m_arrow->SetColor(Vector4(m_arrowColor.x, m_arrowColor.y, m_arrowColor.z, m_arrowColor.w * m_alpha));
    m_icon->SetColor(Vector4(m_iconColor.x, m_iconColor.y, m_iconColor.z, m_iconColor.w * m_alpha));

    // Not wrapped: a turn across the back takes the long way round.
    const float turnStep = std::min(m_rotationEaseMult * dt, 1.0f);
    m_indicatorRotation += (m_targetRotation - m_indicatorRotation) * turnStep;

    // The arrow stands half its height off the target position, along its turned axis.
    const Vector2 offset = RotateVector2(Vector2(0.0f, -m_baseIndicatorArrowSize.y * 0.5f), m_indicatorRotation);
    m_arrow->SetWorldPosition(m_targetPosition + Vector3(offset.x, offset.y, 0.0f));
    m_arrow->SetRotation(m_indicatorRotation);
    // The icon turns with the arrow about the arrow's centre.
    m_icon->SetWorldPosition(Matrix44::TransformPoint(m_arrow->GetWorldMatrix(), m_baseIconOffset));
}
