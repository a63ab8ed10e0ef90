#pragma once
// The carried weight on the character statistics screen: "carried / capacity" in its
// label, and an indicator that stands between "indicatorMinPos" and "indicatorMaxPos"
// (Vector2 tables, required) by how full the pack is (empty at the first, full or over at
// the second).
//
// Children: "statCurrentValueLabel" (UILabel) and "weightIndicator" (UIImage).

#include "Core/Math/Vector2.h"
#include "UI/UIElement.h"

class Character;
class UIImage;
class UILabel;

class CharacterWeightBar : public UIElement
{
public:
    explicit CharacterWeightBar(ScriptTableAccessor& table);
    ~CharacterWeightBar() override;

    // The label and the indicator for the character's carried weight; an empty label and
    // the indicator at the first position without one.
    void UpdateBar(const Character* character);
    // How full the pack is, 0 to 1 (0 without a capacity).
    static float GetFill(float carried, float capacity);

    UILabel* GetValueLabel() const { return m_valueLabel; }
    UIImage* GetIndicator() const { return m_indicator; }
    const Vector2& GetIndicatorMinPos() const { return m_indicatorMinPos; }
    const Vector2& GetIndicatorMaxPos() const { return m_indicatorMaxPos; }

private:
    UILabel* m_valueLabel = nullptr;
    UIImage* m_indicator = nullptr;
    Vector2 m_indicatorMinPos = Vector2(0.0f, 0.0f);
    Vector2 m_indicatorMaxPos = Vector2(0.0f, 0.0f);
};
