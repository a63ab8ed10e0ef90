#pragma once
// The character statistics screen of play ("CharacterStatsPage"): the character screens'
// frame, the player's name in capitals and condition ("CharacterNameLabel",
// "CharacterStatusValueLabel"), four statistic bars ("AgilityBar", "StrengthBar",
// "IntelligenceBar", "VitalityBar", CharacterStatBar) and the carried weight
// ("CharacterWeightBar", optional). A click on a bar shows, in "RightPanelContainer", that
// statistic's group ("AgilityGroup", "StrengthGroup", "WisdomGroup", "VitalityGroup") with
// the progress through each of its five tiers ("PerkValue1".."PerkValue5" labels and
// "PerkIcon1".."PerkIcon5" images).
//
// Its screen hands it the player on entering (SetCharacter); without one the labels stay
// empty and the bars read 0.

#include "Game/UI/CharacterStats/CharacterStatBar.h"
#include "Game/UI/Inventory/CharacterScreensCommon.h"
#include "Game/UI/PlayPage.h"
#include "UI/UIPage.h"

#include <string>

class Character;
class CharacterWeightBar;

class CharacterStatsPage : public PlayPage
{
public:
    static constexpr int32_t BarCount = 4;

    explicit CharacterStatsPage(ScriptTableAccessor& table);
    ~CharacterStatsPage() override;

    void SetScriptSpace(ScriptSpace* space) override;
    bool HandleAction(const std::string& action, const Vector<std::string>& params) override;
    void SetVisible(bool visible) override;
    void OnShow(int32_t width, int32_t height) override;
    // The player handed over when the screen is entered.
    void EnterPlayPage(const PlayPageEntry& entry) override;

    // Binds the character and fills the bars, the weight and the frame's labels.
    void SetCharacter(Character* character);
    void ClearBarHighlights();
    // Shows the group of the statistic with the bound character's progress through its tiers.
    void ShowStatPerks(CharacterStatType type);

    // The status lines: "Dead", "Poisoned" or "Normal", the damage each poison does, then
    // what the character's worn, bonus and perk statistics add.
    static std::wstring BuildStatusText(const Character& character);
    // The display name in capitals.
    static std::wstring BuildNameText(const Character& character);

    Character* GetCharacter() const { return m_character; }
    CharacterStatBar* GetBar(int32_t index) const { return index >= 0 && index < BarCount ? m_bars[index] : nullptr; }
    CharacterWeightBar* GetWeightBar() const { return m_weightBar; }
    CharacterScreensCommon& GetLayout() { return m_layout; }

private:
    // The name and status labels for the player (emptied without one).
    void FillStatus();

    CharacterScreensCommon m_layout;
    Character* m_character = nullptr;
    CharacterStatBar* m_bars[BarCount] = {};
    CharacterWeightBar* m_weightBar = nullptr;
    // The tier panel's height on the page at the frame's base size.
    float m_rightPanelBaseY = 0.0f;
};
