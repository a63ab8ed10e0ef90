#pragma once
// One landmark arrow of the HUD: the children "IndicatorArrow" and "IndicatorIcon"
// (images). While its target is in the game camera's view the arrow sits above the target,
// points down and fades out; while the target is outside, the arrow sits on the window
// edge where the line from the camera to the target leaves the view, points along that
// line and fades in. Position, turn and fade ease towards their targets each frame.
// Subclasses say what the target is (GetTargetBounds) and when the indicator may go
// (IsValid).
//
// Keys: "baseIndicatorArrowSize" {w, h}, "baseIconOffset" {x, y, z} (the icon's place in
// the arrow's frame), "iconColor" and "arrowColor" {r, g, b, a}, "rotationEaseMult" and
// "fadeEaseMult" (per second); all required.

#include "Core/Math/Vector2.h"
#include "Core/Math/Vector3.h"
#include "Core/Math/Vector4.h"
#include "UI/UIElement.h"

class OrthoCamera;
class UIImage;
class UIManager;

class LandmarkIndicator : public UIElement
{
public:
    // Below this a fading indicator counts as faded out (alpha 0): an easing towards 0
    // never reaches it by itself.
    static constexpr float FadedOutAlpha = 1.0f / 1024.0f;

    explicit LandmarkIndicator(ScriptTableAccessor& table);
    ~LandmarkIndicator() override;

    // Aims at the target (or fades when there is none), then animates. The children are
    // placed here, not by the element update.
    void Update(float dt) override;
    // False when the indicator may be removed: here, once it has faded out.
    virtual bool IsValid() const;
    // Grows box (given empty) around the target; false when there is no target now.
    virtual bool GetTargetBounds(AABB& box) = 0;

    // The aim at a target box, through the game camera (nothing without one).
    void PointAtTarget(const AABB& box);
    void PointAtTarget(const AABB& box, const OrthoCamera& camera);
    // Eases alpha and rotation towards their targets, colours the images and places the
    // arrow and the icon. Nothing without both images.
    void Animate(float dt);

    UIImage* GetArrow() const { return m_arrow; }
    UIImage* GetIcon() const { return m_icon; }
    const Vector3& GetTargetPosition() const { return m_targetPosition; }
    float GetIndicatorRotation() const { return m_indicatorRotation; }
    float GetAlpha() const { return m_alpha; }
    float GetTargetRotation() const { return m_targetRotation; }
    float GetTargetAlpha() const { return m_targetAlpha; }
    void SetTargetAlpha(float alpha) { m_targetAlpha = alpha; }
    const Vector2& GetBaseIndicatorArrowSize() const { return m_baseIndicatorArrowSize; }
    const Vector3& GetBaseIconOffset() const { return m_baseIconOffset; }
    float GetRotationEaseMult() const { return m_rotationEaseMult; }
    float GetFadeEaseMult() const { return m_fadeEaseMult; }

    // Registers the indicator classes for page files by their type names.
    static void RegisterClasses(UIManager* manager);

protected:
    // A box holding only the point.
    static AABB PointBox(const Vector3& point);

    UIImage* m_arrow = nullptr;
    UIImage* m_icon = nullptr;
    Vector2 m_baseIndicatorArrowSize = Vector2(1.0f, 1.0f);
    Vector3 m_baseIconOffset;
    Vector4 m_iconColor = Vector4(1.0f, 1.0f, 1.0f, 1.0f);
    Vector4 m_arrowColor = Vector4(1.0f, 1.0f, 1.0f, 1.0f);
    float m_rotationEaseMult = 1.0f;
    float m_fadeEaseMult = 1.0f;
    Vector3 m_targetPosition;
    float m_indicatorRotation = 0.0f;
    float m_alpha = 0.0f;
    float m_targetRotation = 0.0f;
    float m_targetAlpha = 0.0f;

private:
    LandmarkIndicator(const LandmarkIndicator&) = delete;
    LandmarkIndicator& operator=(const LandmarkIndicator&) = delete;
};
