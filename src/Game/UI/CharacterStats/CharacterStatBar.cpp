/*
 * Drives one statistic's row on the character screen. The constructor resolves the statistic's
 * name and keeps pointers to the label, meters and marks; UpdateBar then reads the character's
 * total and base values and pushes them into those elements. Mouse events move a separate
 * highlight state between none, hovered and selected, and Recolour paints it. A click also goes
 * through the owning page, which clears its bars and shows the tiers of this statistic.
 */
#include "Game/UI/CharacterStats/CharacterStatBar.h"

#include "Core/Assert.h"
#include "Core/Math/MathUtils.h"
#include "Core/Math/Vector4.h"
#include "Core/String/StringUtilities.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/UI/CharacterStats/CharacterStatsPage.h"
#include "Lua/ScriptTableAccessor.h"
#include "UI/UIImage.h"
#include "UI/UILabel.h"
#include "UI/UIProgressBar.h"

namespace
{
struct StatTypeName
{
    const wchar_t* name;
    CharacterStatType type;
};
const StatTypeName StatTypeNames[] = {
    {L"Invalid", CharacterStatType::Invalid},         {L"Agility", CharacterStatType::Agility},
    {L"Strength", CharacterStatType::Strength},       {L"Intelligence", CharacterStatType::Intelligence},
    {L"Vitality", CharacterStatType::Vitality},
};

// The value every meter and label is measured against.
const float StatScale = 100.0f;

float Field(const CharacterStats& stats, CharacterStatType type)
{
    switch (type)
    {
    case CharacterStatType::Agility: return stats.agility;
    case CharacterStatType::Strength: return stats.strength;
    case CharacterStatType::Intelligence: return stats.intelligence;
    // Vitality has no field of its own name: its value is held in health.
    case CharacterStatType::Vitality: return stats.health;
    default: return 0.0f;
    }
}
} // namespace

CharacterStatType CharacterStatTypeFromName(const std::wstring& name)
{
    for (const StatTypeName& entry : StatTypeNames)
        if (name == entry.name)
            return entry.type;
    LogError(L"Type not found for: %s", name);
    return CharacterStatType::Invalid;
}

CharacterStatBar::CharacterStatBar(ScriptTableAccessor& table) : UIElement(table)
{
    const std::string type = table.GetString("statType", "", true);
    // Widens char by char, which suits the plain ASCII names in the table.
    m_statType = CharacterStatTypeFromName(std::wstring(type.begin(), type.end()));
    m_valueLabel = FindElementT<UILabel>(L"statCurrentValueLabel", true);
    m_currentValueBar = FindElementT<UIProgressBar>(L"statCurrentValueBar", true);
    m_baseValueBar = FindElementT<UIProgressBar>(L"statBaseValueBar", true);
    for (int32_t tier = 0; tier < TierCount; ++tier)
    {
        m_perkIndicators[tier] = FindElementT<UIImage>(FormatWString(L"perk%dIndicator", tier + 1), true);
        m_tempPerkIndicators[tier] = FindElementT<UIImage>(FormatWString(L"perk%dTempIndicator", tier + 1), true);
    }
    // The state is still none here, so this makes the highlight transparent from the start.
    Recolour();
}

CharacterStatBar::~CharacterStatBar() {}

bool CharacterStatBar::ReadValues(const Character& character, CharacterStatType type, float& current, float& base)
{
    current = 0.0f;
    base = 0.0f;
    // Relies on Agility to Vitality being consecutive enum values; it rejects Invalid and numbers
    // past the last type.
    if (type < CharacterStatType::Agility || type > CharacterStatType::Vitality)
        return false;
    const CharacterTraitHandler& traits = character.GetTraitHandler();
    current = Field(traits.GetTotalStats(), type);
    base = Field(traits.GetBaseStats(), type);
    return true;
}

void CharacterStatBar::UpdateBar(const Character* character)
{
    float current = 0.0f;
    float base = 0.0f;
    // A null character skips the read and is no error; both values then stay 0.
    if (character && !ReadValues(*character, m_statType, current, base))
        LogError(L"Invalid stat type: %d", static_cast<int32_t>(m_statType));

    // Without a character the label stays empty and the meters and marks read nothing.
    if (m_valueLabel)
        m_valueLabel->SetText(character ? FormatWString(L"%d / %d", static_cast<int32_t>(current),
                                                        static_cast<int32_t>(StatScale))
                                        : std::wstring());
    // Only the fills are clamped: a current value of 130 gives a full meter while the label reads
    // 130 / 100.
    const float currentFill = Clamp(current / StatScale, 0.0f, 1.0f);
    const float baseFill = Clamp(base / StatScale, 0.0f, 1.0f);
    if (m_currentValueBar)
        m_currentValueBar->SetProgress(currentFill, 1);
    if (m_baseValueBar)
        m_baseValueBar->SetProgress(baseFill, 1);

    // Marks from an earlier update are put out first, as the next loop only turns marks on.
    for (int32_t tier = 0; tier < TierCount; ++tier)
    {
        if (m_perkIndicators[tier])
            m_perkIndicators[tier]->SetVisible(false);
        if (m_tempPerkIndicators[tier])
            m_tempPerkIndicators[tier]->SetVisible(false);
    }
    // Base is tested first, so a tier shows at most one of its two marks. With base 45 and current
    // 65, the thresholds 20 and 40 light the perk marks, 60 lights the temporary one, and 80 and
    // 100 light nothing.
    for (int32_t tier = 0; tier < TierCount; ++tier)
    {
        const float threshold = 20.0f * static_cast<float>(tier + 1);
        UIImage* shown = nullptr;
        if (base >= threshold)
            shown = m_perkIndicators[tier];
        else if (current >= threshold)
            shown = m_tempPerkIndicators[tier];
        if (shown)
            shown->SetVisible(true);
    }
}

void CharacterStatBar::SetHighlight(int32_t state)
{
    m_highlight = state;
    Recolour();
}

void CharacterStatBar::Recolour()
{
    UIImage* highlight = FindElementT<UIImage>(L"highlight", true);
    if (!highlight)
        return;
    if (m_highlight == Highlight_Hovered)
        highlight->SetColor(Vector4(1.0f, 1.0f, 1.0f, 0.25f));
    else if (m_highlight == Highlight_Selected)
        highlight->SetColor(Vector4(1.0f, 1.0f, 1.0f, 0.5f));
    else
        highlight->SetColor(Vector4(0.0f, 0.0f, 0.0f, 0.0f));
}

void CharacterStatBar::OnMouseOver(const Vector3& point)
{
    UIElement::OnMouseOver(point);
    // A selected bar keeps its stronger tint while the mouse passes over it.
    if (m_highlight == Highlight_None)
        SetHighlight(Highlight_Hovered);
}

void CharacterStatBar::OnMouseLeave(const Vector3& point)
{
    UIElement::OnMouseLeave(point);
    // Undoes hovering alone, so a selection outlasts the mouse leaving.
    if (m_highlight == Highlight_Hovered)
        SetHighlight(Highlight_None);
}

void CharacterStatBar::OnMouseReleased(const Vector3& point)
{
    UIElement::OnMouseReleased(point);
    if (m_owner)
    {
        m_owner->ClearBarHighlights();
        m_owner->ShowStatPerks(m_statType);
    }
    // Comes after ClearBarHighlights, which resets this bar along with the others and would
    // otherwise wipe the selection.
    SetHighlight(Highlight_Selected);
}
