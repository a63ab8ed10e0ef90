#pragma once
// One statistic of the character statistics screen: the value over 100 as a label, two
// meters (the current value, with temporary bonuses, over the base value) and a mark for
// each of the five perk tiers (20, 40, 60, 80, 100) the base value reached, or a lighter
// mark for a tier reached only through a temporary bonus. Hovering lightens the bar's
// "highlight" image; a click selects the bar and has the page show that statistic's tiers.
//
// Keys: "statType" (required: "Agility", "Strength", "Intelligence" or "Vitality").
// Children: "statCurrentValueLabel" (UILabel), "statCurrentValueBar", "statBaseValueBar"
// (UIProgressBar), "perk1Indicator" .. "perk5Indicator", "perk1TempIndicator" ..
// "perk5TempIndicator" and "highlight" (UIImage).

#include "UI/UIElement.h"

#include <cstdint>
#include <string>

class Character;
class CharacterStatsPage;
class UIImage;
class UILabel;
class UIProgressBar;

enum class CharacterStatType : int32_t
{
    Invalid = 0,
    Agility = 1,
    Strength = 2,
    Intelligence = 3,
    Vitality = 4,
};

// The type of the exact (case-sensitive) name; "Type not found for: %s" and Invalid for
// any other.
CharacterStatType CharacterStatTypeFromName(const std::wstring& name);

class CharacterStatBar : public UIElement
{
public:
    static constexpr int32_t TierCount = 5;

    enum Highlight : int32_t
    {
        Highlight_None = 0,
        Highlight_Hovered = 1,
        Highlight_Selected = 2,
    };

    explicit CharacterStatBar(ScriptTableAccessor& table);
    ~CharacterStatBar() override;

    void OnMouseOver(const Vector3& point) override;
    void OnMouseLeave(const Vector3& point) override;
    void OnMouseReleased(const Vector3& point) override;

    // The label, the meters and the tier marks for the character's values of this bar's
    // statistic (0 for both without a character or with an unknown type).
    void UpdateBar(const Character* character);
    void SetHighlight(int32_t state);
    // The "highlight" image's colour for the current state.
    void Recolour();

    // The current and base value of the statistic for the character; false, with both 0,
    // for a type that names none.
    static bool ReadValues(const Character& character, CharacterStatType type, float& current, float& base);

    void SetOwner(CharacterStatsPage* owner) { m_owner = owner; }
    CharacterStatsPage* GetOwner() const { return m_owner; }
    CharacterStatType GetStatType() const { return m_statType; }
    int32_t GetHighlight() const { return m_highlight; }
    UILabel* GetValueLabel() const { return m_valueLabel; }
    UIProgressBar* GetCurrentValueBar() const { return m_currentValueBar; }
    UIProgressBar* GetBaseValueBar() const { return m_baseValueBar; }
    UIImage* GetPerkIndicator(int32_t tier) const { return InTiers(tier) ? m_perkIndicators[tier] : nullptr; }
    UIImage* GetTempPerkIndicator(int32_t tier) const { return InTiers(tier) ? m_tempPerkIndicators[tier] : nullptr; }

private:
    static bool InTiers(int32_t tier) { return tier >= 0 && tier < TierCount; }

    CharacterStatsPage* m_owner = nullptr;
    CharacterStatType m_statType = CharacterStatType::Invalid;
    UILabel* m_valueLabel = nullptr;
    UIProgressBar* m_currentValueBar = nullptr;
    UIProgressBar* m_baseValueBar = nullptr;
    UIImage* m_perkIndicators[TierCount] = {};
    UIImage* m_tempPerkIndicators[TierCount] = {};
    int32_t m_highlight = Highlight_None;
};
