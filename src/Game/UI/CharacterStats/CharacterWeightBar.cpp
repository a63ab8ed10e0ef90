/*
 * Turns a character's carried weight and pack capacity into a text and a point on the straight
 * line between two positions read from the script table, once for each call of UpdateBar.
 */
#include "Game/UI/CharacterStats/CharacterWeightBar.h"

#include "Core/Math/MathUtils.h"
#include "Core/Math/Vector3.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/Items/Inventory.h"
#include "Lua/ScriptTableAccessor.h"
#include "UI/UIImage.h"
#include "UI/UILabel.h"

#include <string>

CharacterWeightBar::CharacterWeightBar(ScriptTableAccessor& table) : UIElement(table)
{
    m_valueLabel = FindElementT<UILabel>(L"statCurrentValueLabel", true);
    m_indicator = FindElementT<UIImage>(L"weightIndicator", true);
    m_indicatorMinPos = table.GetVector2("indicatorMinPos", Vector2(0.0f, 0.0f), true);
    m_indicatorMaxPos = table.GetVector2("indicatorMaxPos", Vector2(0.0f, 0.0f), true);
}

CharacterWeightBar::~CharacterWeightBar() {}

// The negated comparison also catches a NaN capacity, which "capacity <= 0" would let through to
// the division.
float CharacterWeightBar::GetFill(float carried, float capacity)
{
    // No capacity at all reads as an empty pack rather than a division by zero.
    if (!(capacity > 0.0f))
        return 0.0f;
    return Clamp(carried / capacity, 0.0f, 1.0f);
}

void CharacterWeightBar::UpdateBar(const Character* character)
{
    float fill = 0.0f;
    std::wstring text;
    if (character)
    {
        const Inventory* inventory = character->GetInventory();
        const float carried = inventory ? inventory->GetCarriedWeight() : 0.0f;
        const float capacity = character->GetPackCapacity();
        fill = GetFill(carried, capacity);
        // The casts drop the fraction, so 12.9 of 50.5 reads "12 / 50", while the fill is taken
        // from the exact values.
        text = std::to_wstring(static_cast<int32_t>(carried)) + L" / " +
               std::to_wstring(static_cast<int32_t>(capacity));
    }
    if (m_valueLabel)
        m_valueLabel->SetText(text);
    if (m_indicator)
    {
        // Linear interpolation on each axis: with x from 10 to 210, 30 carried of 120 gives a fill
        // of 0.25 and x = 60.
        const Vector2 at(m_indicatorMinPos.x + (m_indicatorMaxPos.x - m_indicatorMinPos.x) * fill,
                         m_indicatorMinPos.y + (m_indicatorMaxPos.y - m_indicatorMinPos.y) * fill);
        m_indicator->SetLocalPosition(Vector3(at.x, at.y, 0.0f));
    }
}
