/*
 * Presents the player's statistics: four bars, a name and status text, and a panel of perk tiers
 * for one chosen statistic. SetScriptSpace prepares the rest, as it loads the layout, finds the
 * bars and registers this page as their owner. EnterPlayPage binds a character and fills the bars,
 * SetVisible writes the name and status, and OnShow fits the layout and tier panel to the window.
 * A click on a bar comes back through ShowStatPerks, which reads the bound character again.
 */
#include "Game/UI/CharacterStats/CharacterStatsPage.h"

#include "Core/Assert.h"
#include "Core/Math/MathUtils.h"
#include "Core/Math/Vector4.h"
#include "Core/String/StringUtilities.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/GameObject/Creatures/DamageCreatureEffect.h"
#include "Game/UI/CharacterStats/CharacterWeightBar.h"
#include "Game/UI/GamePageHost.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/TextRenderTextureObject.h"
#include "UI/UIImage.h"
#include "UI/UILabel.h"

#include <algorithm>
#include <cwctype>

namespace
{
// Read by index alongside m_bars; a BarCount above the number of names would leave null entries.
const wchar_t* const BarNames[CharacterStatsPage::BarCount] = {L"AgilityBar", L"StrengthBar", L"IntelligenceBar",
                                                                L"VitalityBar"};

// Depends on enum order: it holds for the states numbered from dying to fading out.
bool IsDeadState(int32_t state)
{
    return state >= CharacterState_Dying && state <= CharacterState_FadingOut;
}
} // namespace

CharacterStatsPage::CharacterStatsPage(ScriptTableAccessor& table) : PlayPage(table) {}

CharacterStatsPage::~CharacterStatsPage() {}

void CharacterStatsPage::SetScriptSpace(ScriptSpace* space)
{
    UIPage::SetScriptSpace(space);
    ScriptTableAccessor globals;
    if (ReadPageGlobals(space, globals))
        m_layout.LoadLayout(globals);
    m_layout.FindElements(this);
    for (int32_t i = 0; i < BarCount; ++i)
    {
        m_bars[i] = FindElementT<CharacterStatBar>(BarNames[i], true);
        if (m_bars[i])
            m_bars[i]->SetOwner(this);
    }
    m_weightBar = FindElementT<CharacterWeightBar>(L"CharacterWeightBar", false);
    // The hands and pockets are the inventory screens' business; without them the strip
    // behind them would stand empty across the foot of the window.
    if (UIElement* section = m_layout.GetHudRightSection())
        section->SetVisible(false);
    if (UIElement* strip = m_layout.GetHudPanel())
        strip->SetVisible(false);
    // Kept because OnShow overwrites the position: scaling the current y instead would compound
    // from call to call.
    if (UIElement* panel = FindElement(L"RightPanelContainer", false))
        m_rightPanelBaseY = panel->GetLocalPosition().y;
}

bool CharacterStatsPage::HandleAction(const std::string& action, const Vector<std::string>& params)
{
    if (m_layout.HandleAction(action, params))
        return true;
    return UIPage::HandleAction(action, params);
}

void CharacterStatsPage::SetVisible(bool visible)
{
    UIPage::SetVisible(visible);
    if (visible)
        FillStatus();
    // Hidden on showing as well as on hiding, so the panel stays away until ShowStatPerks brings
    // it back.
    if (UIElement* panel = FindElement(L"RightPanelContainer", true))
        panel->SetVisible(false);
    ClearBarHighlights();
}

void CharacterStatsPage::OnShow(int32_t width, int32_t height)
{
    m_layout.Layout(width, height);
    // The tier panel keeps to the right edge, shrinking with a window lower than the
    // frame's base height as the left panel does.
    UIImage* panel = FindElementT<UIImage>(L"RightPanelContainer", false);
    const Vector2 base = m_layout.GetScreenBaseSize();
    if (!panel || base.y <= 0.0f)
        return;
    const float s = std::min(1.0f, static_cast<float>(height) / base.y);
    panel->SetLocalScale(Vector2(s, s));
    // At base height 1080, a 1920 by 540 window gives s = 0.5; a 400 wide panel then sits at x =
    // 960 - 100 = 860.
    panel->SetLocalPosition(Vector3(static_cast<float>(width) / 2.0f - panel->GetQuadWidth() * s / 2.0f,
                                    m_rightPanelBaseY * s, 0.0f));
}

void CharacterStatsPage::EnterPlayPage(const PlayPageEntry& entry)
{
    SetCharacter(entry.player);
}

// The bars take their values now, but the pointer is kept for ShowStatPerks on a later click, so
// it must stay valid until replaced. The statistic bars accept null and read empty.
void CharacterStatsPage::SetCharacter(Character* character)
{
    m_character = character;
    for (CharacterStatBar* bar : m_bars)
        if (bar)
            bar->UpdateBar(character);
    if (m_weightBar)
        m_weightBar->UpdateBar(character);
    m_layout.UpdateCapacityAndMoney(character);
}

void CharacterStatsPage::ClearBarHighlights()
{
    for (CharacterStatBar* bar : m_bars)
        if (bar)
            bar->SetHighlight(CharacterStatBar::Highlight_None);
}

// Uses the host's player and not m_character, so it doesn't depend on SetCharacter having run.
void CharacterStatsPage::FillStatus()
{
    GamePageHost* host = GamePageHost::Get();
    Character* player = host ? host->GetPlayer() : nullptr;
    // Shown with nobody to describe (outside a game): the labels say nothing rather than
    // what they said last time.
    if (UILabel* name = FindElementT<UILabel>(L"CharacterNameLabel", true))
        name->SetText(player ? BuildNameText(*player) : std::wstring());
    if (UILabel* status = FindElementT<UILabel>(L"CharacterStatusValueLabel", true))
        status->SetText(player ? BuildStatusText(*player) : std::wstring());
}

std::wstring CharacterStatsPage::BuildNameText(const Character& character)
{
    std::wstring name = character.GetName() ? character.GetName() : L"";
    for (wchar_t& c : name)
        c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
    return name;
}

// One state word comes first, death outranking poison, then the effects, then the summed bonuses.
std::wstring CharacterStatsPage::BuildStatusText(const Character& character)
{
    const Vector<CreatureEffect*>& effects = character.GetEffects().GetEffects();
    std::wstring text;
    if (IsDeadState(character.GetMovementState()))
        text = L"Dead";
    else if (HasDamageCreatureEffect(effects))
        text = L"Poisoned";
    else
        text = L"Normal";
    AppendCreatureEffectDescriptions(text, effects);

    const CharacterTraitHandler& traits = character.GetTraitHandler();
    // A copy, so the sums below leave the trait handler's stats alone.
    CharacterStats bonus = traits.GetClothingStats();
    bonus.Accumulate(traits.GetBonusStats());
    bonus.Accumulate(traits.GetPerkStats());
    const float maxHealth = character.GetMaxHealth();
    // With a cap of 0.5, health of 40 out of 100 adds the rate and 60 out of 100 doesn't. The test
    // for a positive maximum prevents a division by zero.
    if (maxHealth > 0.0f && character.GetHealth() / maxHealth <= character.GetPerkRegenerationCap())
        bonus.regeneration += character.GetPerkRegenerationRate();
    bonus.AppendDescription(text);
    return text;
}

void CharacterStatsPage::ShowStatPerks(CharacterStatType type)
{
    if (UIElement* panel = FindElement(L"RightPanelContainer", true))
        panel->SetVisible(true);

    UIElement* agility = FindElement(L"AgilityGroup", true);
    UIElement* strength = FindElement(L"StrengthGroup", true);
    UIElement* wisdom = FindElement(L"WisdomGroup", true);
    UIElement* vitality = FindElement(L"VitalityGroup", true);
    if (!agility || !strength || !wisdom || !vitality)
    {
        LogError(L"Missing stat group");
        return;
    }
    agility->SetVisible(false);
    strength->SetVisible(false);
    wisdom->SetVisible(false);
    vitality->SetVisible(false);

    UIElement* group = nullptr;
    switch (type)
    {
    case CharacterStatType::Agility: group = agility; break;
    case CharacterStatType::Strength: group = strength; break;
    // Intelligence is shown by the group named WisdomGroup.
    case CharacterStatType::Intelligence: group = wisdom; break;
    case CharacterStatType::Vitality: group = vitality; break;
    // Returns with all four groups already hidden.
    default: LogError(L"Character stat type error"); return;
    }
    // Without a bound character every tier reads empty.
    float value = 0.0f;
    float base = 0.0f;
    // The tiers below work from value, the total with bonuses, and not from base.
    if (m_character)
        CharacterStatBar::ReadValues(*m_character, type, value, base);
    group->SetVisible(true);

    for (int32_t tier = 0; tier < CharacterStatBar::TierCount; ++tier)
    {
        UILabel* label = group->FindElementT<UILabel>(FormatWString(L"PerkValue%d", tier + 1), true);
        UIImage* icon = group->FindElementT<UIImage>(FormatWString(L"PerkIcon%d", tier + 1), true);
        if (!label || !icon)
            continue;
        // GetStatTierMaximum counts tiers from 1, so index tier is the previous tier's top; the
        // first tier starts at 0.
        const float low = tier == 0 ? 0.0f : CharacterTraitHandler::GetStatTierMaximum(tier);
        const float high = CharacterTraitHandler::GetStatTierMaximum(tier + 1);
        const float range = high - low;
        // With tier bounds of 20 and 40, a value of 30 gives 10 of 20; 50 is held at 20 and 10 at
        // 0.
        const float progress = Clamp(value - low, 0.0f, range);
        std::wstring text = FormatWString(L"%g/%g", static_cast<double>(progress), static_cast<double>(range));
        if (text.size() > 9)
            text.resize(9);
        label->SetText(text);
        // Runs from 0.5 for an empty tier to 1 for a full one, taking the text from light red to
        // white. A tier without range stays at 0.5 rather than dividing by zero.
        const float t = range > 0.0f ? progress / range * 0.5f + 0.5f : 0.5f;
        if (TextRenderTextureObject* textObject = label->GetTextObject())
            textObject->SetColor(Vector4(1.0f, t, t, 1.0f));
        // Above 0.9 means more than 80 percent of the tier: 17 of 20 gives 0.925 and shows the
        // icon, 15 of 20 gives 0.875 and doesn't.
        icon->SetVisible(t > 0.9f);
    }
}
