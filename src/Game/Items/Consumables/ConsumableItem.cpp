/*
 * Carries out the effects of a consumable and reports them to the player. QuickUse calls ApplyTo,
 * which tries health, air, permanent increases and the cure in that order, and a unit is taken
 * when at least one of them did something. The effects read their amounts from the setup record
 * that Load filled and the constructor copied. Each step shows its own messages and floating
 * numbers, while the sound is played once for the whole use.
 */
#include "Game/Items/Consumables/ConsumableItem.h"

#include "Core/Math/IntVector2.h"
#include "Core/Math/Vector3.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/WideFormat.h"
#include "Game/Audio/AudioGUIDs.h"
#include "Game/Audio/AudioManager.h"
#include "Game/DamageModelling/DamageDesc.h"
#include "Game/Events/GameplayEventChannel.h"
#include "Game/GameEffects/GameEffectManager.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Character/Traits/CharacterStats.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameWorld.h"
#include "Game/World/PlayerMessages.h"
#include "Game/World/WorldPlayer.h"
#include "Lua/ScriptTableAccessor.h"

#include <cmath>
#include <cstdint>

namespace
{
// A line of a stat message is at most this many characters.
constexpr size_t MaxStatLineLength = 127;

// A value shown as a whole number: truncated, held to the int32 range (NaN shows 0).
int32_t TruncateForText(float value)
{
    // NaN is the one value that differs from itself; casting it to an integer would be undefined.
    if (!(value == value))
        return 0;
    // As a float this constant rounds up to 2147483648, so the test also stops the first value
    // that no longer fits an int32.
    if (value >= 2147483647.0f)
        return INT32_MAX;
    if (value <= -2147483648.0f)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

// Whether the character is the one at the controls of the played world.
bool IsFirstPlayer(const Character& character)
{
    const WorldPlayer* first = ActiveWorld::GetFirstPlayer();
    // Compares object identity, so a world without a first player gives false.
    return first && first->GetPlayerObject() == &character;
}

// A healing number floating up from the character; with the cure mark, the sign alone.
void ShowHealing(const Character& character, float value, bool signOnly)
{
    if (GameEffectManager* effects = GameEffectManager::Find())
        effects->ShowValue(character.GetAimPoint(), value, DamageDesc(), character.GetId(), signOnly,
                           IntVector2(-1, -1));
}

// Raises one stat of a copy of the base stats by the increase, never past the limit, and
// adds its line to the message. True when the stat was raised.
bool RaiseStat(float increase, float limit, float& stat, const wchar_t* name, std::wstring& message)
{
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // increases. Such a stat adds no line to the message.
    if (!(increase > 0.0f))
        return false;
    std::wstring line;
    bool raised = false;
    // A stat at the limit still gets a line, but the result stays false, so this alone does not
    // use up a unit.
    if (stat >= limit)
    {
        line = FormatWide(L"%s already maxed out!", name);
    }
    else
    {
        // With a limit of 100, a stat of 98 raised by 5 gives 103 and is held to 100, and the line
        // says 100. The lower bound of 0 matters only for a stat that was far enough below zero.
        stat = std::fmin(std::fmax(stat + increase, 0.0f), limit);
        line = FormatWide(L"%s Permanently Increased to %d!", name, TruncateForText(stat));
        raised = true;
    }
    if (line.size() > MaxStatLineLength)
        line.resize(MaxStatLineLength);
    // The line break goes between lines only, so a single raised stat gives a message without an
    // empty line.
    if (!message.empty())
        message += L"\n";
    message += line;
    return raised;
}

void AppendAmountLine(std::wstring& text, const wchar_t* format, float value)
{
    // Zero and negative amounts give no line; 12.9 gives a line that reads 12.
    if (value > 0.0f)
        text += FormatWide(format, TruncateForText(value));
}
} // namespace

void ConsumableItemSetupInfo::Load(ScriptTableAccessor& table)
{
    healthRestoreAmount = table.GetFloat("healthRestoreAmount", healthRestoreAmount, true);
    airRestoreAmount = table.GetFloat("airRestoreAmount", airRestoreAmount, true);
    isFood = table.GetBool("isFood", isFood, true);
    permanentHealthIncrease = table.GetFloat("permanentHealthIncrease", permanentHealthIncrease, true);
    permanentStrengthIncrease = table.GetFloat("permanentStrengthIncrease", permanentStrengthIncrease, true);
    permanentAgilityIncrease = table.GetFloat("permanentAgilityIncrease", permanentAgilityIncrease, true);
    permanentIntelligenceIncrease =
        table.GetFloat("permanentIntelligenceIncrease", permanentIntelligenceIncrease, true);
    // The match is exact and case-sensitive. Another value, or no key, sets both flags to false,
    // even if they were true before the load.
    const std::wstring achievement = table.GetWString("achievementType", std::wstring(), false);
    isMeat = achievement == L"MEAT";
    isNonMeat = achievement == L"NONMEAT";
    clearCharacterEffects = table.GetBool("clearCharacterEffects", clearCharacterEffects, false);
}

ConsumableItem::ConsumableItem(const std::wstring& name, const InventorySetupInfo& setupInfo,
                               const ConsumableItemSetupInfo& consumable)
    : InventoryItem(name, setupInfo, ItemType_Consumable), m_consumable(consumable)
{
    SetInventoryFilter(3);
}

InventoryItem* ConsumableItem::Clone() const
{
    // Builds exactly a ConsumableItem, so a derived class needs its own override or its copies
    // lose the derived part.
    return ENGINE_NEW ConsumableItem(*this);
}

bool ConsumableItem::QuickUse(Character* user)
{
    // When nothing was done the count is untouched and the caller keeps the stack. ApplyTo is
    // virtual, so a derived class can change the effect and keep this counting.
    if (!ApplyTo(user))
        return false;
    // A stack of 3 drops to 2 and gives false; a stack of 1 drops to 0 and gives true, which tells
    // the caller to remove it. The item does not remove itself.
    SetCount(GetCount() - 1);
    return GetCount() <= 0;
}

void ConsumableItem::AppendTooltip(std::wstring& text) const
{
    InventoryItem::AppendTooltip(text);
    // Each amount line starts with its own line break, so this one makes the blank line before the
    // first of them.
    text += L"\n";
    AppendAmountLine(text, L"\nRestores Hit Points:  %d", m_consumable.healthRestoreAmount);
    AppendAmountLine(text, L"\nPermanent Increase to Vitality:  %d", m_consumable.permanentHealthIncrease);
    AppendAmountLine(text, L"\nPermanent Increase to Strength:  %d", m_consumable.permanentStrengthIncrease);
    AppendAmountLine(text, L"\nPermanent Increase to Agility:  %d", m_consumable.permanentAgilityIncrease);
    AppendAmountLine(text, L"\nPermanent Increase to Wisdom:  %d", m_consumable.permanentIntelligenceIncrease);
}

bool ConsumableItem::ApplyTo(Character* character)
{
    if (!character)
        return false;
    // Every step runs, whatever the ones before gave.
    bool used = RestoreHealth(*character);
    // The call stands left of the || on purpose: the other way round, a successful heal would skip
    // the air step.
    used = RestoreAir(*character) || used;
    used = ApplyPermanentIncreases(*character) || used;
    // A cure with nothing to cure does not undo a heal given above: the unit is used, or
    // the heal would come for free again and again.
    if (m_consumable.clearCharacterEffects)
        used = Cure(*character) || used;
    // One step that worked is enough, so a potion that heals and restores air still sounds once.
    if (used)
    {
        if (AudioManager* audio = AudioManager::Find())
            audio->PlayOneShotAtPosition(character->GetPosition(), Vector3(0.0f, 0.0f, 0.0f), 1.0f,
                                         AUDIO_EVENT_SOUND_WEAPONSANDITEMS_POTION_CONSUME);
    }
    return used;
}

bool ConsumableItem::RestoreHealth(Character& character) const
{
    float amount = m_consumable.healthRestoreAmount;
    if (!(amount > 0.0f))
        return false;
    // Only food is scaled: 20 points at a multiplier of 1.5 restore 30, while a potion of 20 stays
    // at 20.
    if (m_consumable.isFood)
        amount *= character.GetFoodHealthMultiplier();
    // Full health ends only this step; ApplyTo goes on to the others, which may still use the
    // unit.
    if (character.GetHealth() >= character.GetMaxHealth())
    {
        PlayerMessages::ShowInformation(L"Your hit points are already full.", FullMessageSeconds);
        return false;
    }
    const float health = character.GetHealth() + amount;
    if (IsFirstPlayer(character))
    {
        // Raised before the health changes and only for the first player. It carries the amount
        // after the food multiplier, not the part that was missing. The other effects in this
        // class raise no such event.
        GameplayEvent used(GameplayEventType::ItemUsed, nullptr, GetName().c_str());
        used.other = &character;
        used.amount = amount;
        GameplayEventChannel::RaiseInGame(used);
    }
    character.SetHealth(health);
    // Tested again because the food multiplier may have brought the amount down to zero. Healing
    // is passed as a negative value, so 30 points are shown with -30.
    if (amount > 0.0f)
        ShowHealing(character, -amount, false);
    return true;
}

bool ConsumableItem::RestoreAir(Character& character) const
{
    const float amount = m_consumable.airRestoreAmount;
    if (!(amount > 0.0f))
        return false;
    const float maximum = character.GetMaxAirSupply();
    if (character.GetAirSupply() >= maximum)
    {
        PlayerMessages::ShowInformation(L"Your air supply is already full.", FullMessageSeconds);
        return false;
    }
    // Held between 0 and the maximum: 90 of 100 plus 30 gives 100.
    character.SetAirSupply(std::fmin(std::fmax(character.GetAirSupply() + amount, 0.0f), maximum));
    // The amount restored floats up, as a heal shows its amount.
    ShowHealing(character, -amount, false);
    return true;
}

bool ConsumableItem::ApplyPermanentIncreases(Character& character) const
{
    CharacterTraitHandler& traits = character.GetTraitHandler();
    // Works on a copy, so the character's base stats stay as they are until SetBaseStats below.
    CharacterStats stats = traits.GetBaseStats();
    std::wstring message;
    bool raised = RaiseStat(m_consumable.permanentHealthIncrease, StatLimit, stats.health, L"Vitality", message);
    // RaiseStat comes first in each of these expressions, so every stat is tried and can add its
    // line even after an earlier one was raised.
    raised = RaiseStat(m_consumable.permanentStrengthIncrease, StatLimit, stats.strength, L"Strength", message) ||
             raised;
    raised = RaiseStat(m_consumable.permanentAgilityIncrease, StatLimit, stats.agility, L"Agility", message) || raised;
    raised = RaiseStat(m_consumable.permanentIntelligenceIncrease, StatLimit, stats.intelligence, L"Wisdom",
                       message) ||
             raised;
    // A message also exists when the stats concerned were all at their limit. The copy is then
    // written back unchanged, and the false result leaves the unit unused unless another effect
    // worked.
    if (!message.empty())
    {
        PlayerMessages::ShowInformation(message, StatMessageSeconds);
        traits.SetBaseStats(stats);
        // Follows SetBaseStats so that the recalculation starts from the new base values.
        traits.RecalculateStats();
    }
    return raised;
}

bool ConsumableItem::Cure(Character& character) const
{
    CreatureEffectHandler& effects = character.GetEffects();
    if (effects.IsEmpty())
    {
        PlayerMessages::ShowInformation(L"You don't need to use an antidote right now.", AntidoteMessageSeconds);
        return false;
    }
    effects.Clear();
    // The last argument asks for the sign alone, so the mark value is not meant to be read as an
    // amount healed.
    ShowHealing(character, CureMarkValue, true);
    return true;
}
