#pragma once
// A horizontal value picker (0..1): while the left button is held over the bar, the knob
// ("SliderIndicator") follows the cursor along the bar ("sliderbar") less one control
// width ("LeftControl"), and the slider sends "actionName" every frame of the drag.

#include "UI/UIElement.h"

class UIHorizontalSlider : public UIElement
{
public:
    explicit UIHorizontalSlider(ScriptTableAccessor& table);
    ~UIHorizontalSlider() override;

    void Update(float dt) override;
    void OnMouseOver(const Vector3& point) override;
    void OnMouseUp(const Vector3& point) override;
    void OnMouseDown(const Vector3& point) override;
    void UpdateTransform() override;

    void SetValue(float value);
    void ComputeTrack();
    void PlaceIndicator();

    float GetValue() const { return m_value; }
    bool IsDragging() const { return m_dragging; }
    float GetTrackStart() const { return m_trackStart; }
    float GetTrackLength() const { return m_trackLength; }

private:
    bool m_trackReady = false;
    bool m_dragging = false;
    std::string m_actionName;
    float m_trackStart = 0.0f;
    float m_trackLength = 1.0f;
    float m_value = 0.0f;
};
