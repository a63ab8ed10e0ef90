#include "Game/GameObject/Character/Traits/CharacterTraitHandler.h"

#include "Core/Archive/InputArchive.h"
#include "Core/Archive/OutputArchive.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/DamageModelling/DamageDesc.h"
#include "Game/Events/GameplayEventChannel.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Character/Traits/AimHeavyAnyWherePerk.h"
#include "Game/GameObject/Character/Traits/AirBreaksPerk.h"
#include "Game/GameObject/Character/Traits/BeastMasterPerk.h"
#include "Game/GameObject/Character/Traits/CharacterPerk.h"
#include "Game/GameObject/Character/Traits/CraftingQualityPerk.h"
#include "Game/GameObject/Character/Traits/DashPerk.h"
#include "Game/GameObject/Character/Traits/FoodIncreaseHealthPerk.h"
#include "Game/GameObject/Character/Traits/HealthRegenPerk.h"
#include "Game/GameObject/Character/Traits/ImprovedMeleeBlockDamagePerk.h"
#include "Game/GameObject/Character/Traits/ImprovedMiningBlockDamagePerk.h"
#include "Game/GameObject/Character/Traits/IncreasedPackCapacityPerk.h"
#include "Game/GameObject/Character/Traits/KnockBackPerk.h"
#include "Game/GameObject/Character/Traits/MeleeRangeMultPerk.h"
#include "Game/GameObject/Character/Traits/MultiJumpPerk.h"
#include "Game/GameObject/Character/Traits/ReducedFallingDamagePerk.h"
#include "Game/Items/Inventory.h"

#include <algorithm>

namespace
{
// Every character carries this much before clothing and perks add to it.
const float BasePackCapacity = 300.0f;

float Clamp01(float value)
{
    if (!(value > 0.0f))
        return 0.0f;
    return value < 1.0f ? value : 1.0f;
}

// The four trainable stats in the order their perks are granted and their achievements
// unlocked.
enum TrainedStat
{
    TrainedStrength,
    TrainedVitality,
    TrainedAgility,
    TrainedWisdom,
    TrainedStatCount
};

const int32_t TierCount = 5;

float TrainedValue(const CharacterStats& stats, int32_t stat)
{
    switch (stat)
    {
    case TrainedStrength:
        return stats.strength;
    case TrainedVitality:
        return stats.health;
    case TrainedAgility:
        return stats.agility;
    default:
        return stats.intelligence;
    }
}

// The perk of one tier (0..4 for 20..100) of a stat; null when memory ran out.
CharacterPerk* MakeTierPerk(int32_t stat, int32_t tier)
{
    switch (stat)
    {
    case TrainedStrength:
        switch (tier)
        {
        case 0:
            return ENGINE_NEW KnockBackPerk();
        case 1:
            return ENGINE_NEW ImprovedMiningBlockDamagePerk();
        case 2:
            return ENGINE_NEW AimHeavyAnyWherePerk();
        case 3:
            return ENGINE_NEW ImprovedMeleeBlockDamagePerk();
        default:
            return ENGINE_NEW MeleeRangeMultPerk();
        }
    case TrainedVitality:
        switch (tier)
        {
        case 0:
            return ENGINE_NEW FoodIncreaseHealthPerk(1.5f);
        case 1:
            return ENGINE_NEW IncreasedPackCapacityPerk(100.0f);
        case 2:
            return ENGINE_NEW HealthRegenPerk(5.0f, 0.33f);
        case 3:
            return ENGINE_NEW IncreasedPackCapacityPerk(100.0f);
        default:
            return ENGINE_NEW HealthRegenPerk(5.0f, 1.0f);
        }
    case TrainedAgility:
        switch (tier)
        {
        case 0:
            // Wall jumps without a practical limit.
            return ENGINE_NEW MultiJumpPerk(99999999, 0, 0);
        case 1:
            return ENGINE_NEW ReducedFallingDamagePerk();
        case 2:
            return ENGINE_NEW MultiJumpPerk(0, 0, 1);
        case 3:
            return ENGINE_NEW DashPerk();
        default:
            return ENGINE_NEW MultiJumpPerk(0, 0, 3);
        }
    default:
        switch (tier)
        {
        case 0:
            return ENGINE_NEW AirBreaksPerk();
        case 1:
            return ENGINE_NEW CraftingQualityPerk(1);
        case 2:
            return ENGINE_NEW BeastMasterPerk(1);
        case 3:
            return ENGINE_NEW BeastMasterPerk(2);
        default:
            return ENGINE_NEW CraftingQualityPerk(2);
        }
    }
}

const wchar_t* const TrainedStatNames[TrainedStatCount] = {L"Strength", L"Vitality", L"Agility", L"Wisdom"};
} // namespace

CharacterTraitHandler::CharacterTraitHandler(const CharacterTraitHandler& other)
    : m_baseStats(other.m_baseStats), m_clothingStats(other.m_clothingStats), m_bonusStats(other.m_bonusStats),
      m_perkStats(other.m_perkStats), m_totalStats(other.m_totalStats), m_enabled(other.m_enabled)
{
}

CharacterTraitHandler::~CharacterTraitHandler()
{
    for (CharacterPerk* perk : m_perks)
        delete perk;
}

float CharacterTraitHandler::GetStatTierMaximum(int32_t tier)
{
    return tier >= 1 && tier <= TierCount ? 20.0f * static_cast<float>(tier) : 0.0f;
}

void CharacterTraitHandler::RecalculateStats()
{
    if (!m_enabled)
        return;
    ClearPerks();

    m_baseStats.packCapacity = BasePackCapacity;
    m_totalStats = m_baseStats;
    m_totalStats.Accumulate(m_clothingStats);
    m_totalStats.Accumulate(m_bonusStats);

    if (m_totalStats.numMidAirJumps >= 1)
        AddPerk(ENGINE_NEW MultiJumpPerk(0, 0, m_totalStats.numMidAirJumps));
    for (int32_t stat = 0; stat < TrainedStatCount; ++stat)
    {
        const float value = TrainedValue(m_totalStats, stat);
        for (int32_t tier = 0; tier < TierCount; ++tier)
        {
            if (value >= GetStatTierMaximum(tier + 1))
                AddPerk(MakeTierPerk(stat, tier));
        }
    }
    // The pack-capacity and falling-damage perks have just written the perk record.
    m_totalStats.Accumulate(m_perkStats);

    if (!m_owner)
        return;
    ApplyToOwner();
}

void CharacterTraitHandler::ApplyToOwner()
{
    Character& owner = *m_owner;
    const CharacterStats& total = m_totalStats;

    // Resistances: armour takes up to nine tenths off every kind of damage but falling.
    const float armour = Clamp01(total.armour / 500.0f);
    const float elemental = Clamp01(total.elementalResistance);
    const float chemical = Clamp01(total.chemicalResistance);
    const float falling = Clamp01(total.fallingResistance);
    const float physical = 1.0f - 0.9f * armour;
    ArmourDesc resistances;
    resistances.physicalMult = physical;
    resistances.elementalMult = physical * (1.0f - elemental);
    resistances.chemicalMult = physical * (1.0f - chemical);
    resistances.fallingMult = 1.0f - falling;
    resistances.physicalReduction = 0.0f;
    resistances.elementalReduction = 0.0f;
    resistances.chemicalReduction = 0.0f;
    resistances.fallingReduction = 0.0f;
    owner.SetArmour(resistances);

    owner.SetExtraGravity(total.buoyancyPercent * 90.0f);
    owner.SetRegenerationRate(total.regeneration);
    // Air filtering: the creature's air runs out at its normal rate times the factor.
    owner.SetAirUseRate(total.airSupplyDecreaseRate);

    // Overload: what the pack holds beyond its capacity weighs on the character, without
    // the limit of the other weights.
    if (const Inventory* inventory = owner.GetInventory())
        m_totalStats.weight += std::max(0.0f, inventory->GetCarriedWeight() - m_totalStats.packCapacity);

    const float strength = Clamp01(total.strength / 100.0f);
    owner.SetRecoilMult(1.0f - strength);
    owner.SetStrengthDamageMultiplier(1.0f + strength);
    owner.SetThrowStrengthMultiplier(1.0f + strength);

    const float vitality = Clamp01(total.health / 100.0f);
    owner.SetMaxHealth(100.0f + 100.0f * vitality);
    if (owner.GetHealth() > owner.GetMaxHealth())
        owner.SetHealth(owner.GetMaxHealth());

    // Agility against weight: 0.5 for no agility and no weight.
    const float nimbleness = Clamp01(std::max(0.0f, std::min(200.0f, total.agility - total.weight + 100.0f)) / 200.0f);
    owner.SetMaxRunSpeed(30.0f * nimbleness + 20.0f);
    owner.SetRunAcceleration(80.0f * nimbleness + 60.0f);
    owner.SetJumpImpulse(100.0f * nimbleness + 225.0f);
    owner.SetJumpBoostDuration(0.9f * nimbleness + 0.3f);

    for (int32_t stat = 0; stat < TrainedStatCount; ++stat)
    {
        if (TrainedValue(total, stat) == 100.0f)
        {
            GameplayEvent mastered(GameplayEventType::Milestone, &owner, Milestones::StatMastered);
            mastered.detail = TrainedStatNames[stat];
            GameplayEventChannel::RaiseInGame(mastered);
        }
    }
}

void CharacterTraitHandler::AddPerk(CharacterPerk* perk)
{
    if (!perk)
        return;
    perk->Apply(m_owner);
    m_perks.push_back(perk);
}

void CharacterTraitHandler::ClearPerks()
{
    for (CharacterPerk* perk : m_perks)
    {
        perk->Remove(m_owner);
        delete perk;
    }
    m_perks.clear();
    m_perkStats = CharacterStats();
}

void CharacterTraitHandler::Write(OutputArchive& archive) const
{
    m_baseStats.Write(archive);
    m_clothingStats.Write(archive);
    m_bonusStats.Write(archive);
    m_perkStats.Write(archive);
    m_totalStats.Write(archive);
    archive.WriteInt8(m_enabled ? 1 : 0);
}

bool CharacterTraitHandler::Read(InputArchive& archive)
{
    CharacterStats records[5];
    bool whole = true;
    for (CharacterStats& record : records)
        whole = record.Read(archive) && whole;
    const int8_t enabled = archive.ReadInt8();
    if (!whole || archive.GetStatus() != ArchiveOk)
        return false;
    m_baseStats = records[0];
    m_clothingStats = records[1];
    m_bonusStats = records[2];
    m_perkStats = records[3];
    m_totalStats = records[4];
    m_enabled = enabled != 0;
    RecalculateStats();
    return true;
}
