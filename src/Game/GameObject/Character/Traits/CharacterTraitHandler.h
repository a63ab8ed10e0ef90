#pragma once
// Keeps a character's stats: the permanent base, the sum of the worn clothing, a bonus
// record, what perks add, and their total. RecalculateStats rebuilds the total, grants the
// perks of the tiers 20, 40, 60, 80 and 100 of strength, vitality, agility and wisdom, and
// derives the character's movement, health, resistances and damage numbers from it.
//
// In a save: the five records (5 x 56 bytes), then the enabled flag as one byte.

#include "Core/STL/STLTypes.h"
#include "Game/GameObject/Character/Traits/CharacterStats.h"

class Character;
class CharacterPerk;
class InputArchive;
class OutputArchive;

class CharacterTraitHandler
{
public:
    static constexpr int32_t ArchiveSize = 5 * CharacterStats::ArchiveSize + 1;

    CharacterTraitHandler() {}
    // Copies the records and the flag; the perks are not copied (a recalculation grants
    // them again) and the owner is left unset.
    CharacterTraitHandler(const CharacterTraitHandler& other);
    virtual ~CharacterTraitHandler();

    // The stat value of the tier 1..5 (20 .. 100); 0 for any other tier.
    static float GetStatTierMaximum(int32_t tier);

    void SetOwner(Character* owner) { m_owner = owner; }
    Character* GetOwner() const { return m_owner; }

    // Nothing while disabled. Otherwise the perks are taken away and granted again from the
    // new total, and the owner gets what the total gives: its resistances (the creature's
    // armour multipliers; no flat reductions), extra gravity, regeneration, air use rate,
    // recoil and strength factors, maximum health, run speed, acceleration, jump impulse
    // and boost time. A stat at 100 unlocks its achievement.
    void RecalculateStats();
    // Applies the perk to the owner and keeps it.
    void AddPerk(CharacterPerk* perk);
    // Removes every perk from the owner, deletes them and clears the perk record.
    void ClearPerks();

    void Write(OutputArchive& archive) const;
    // Reads the records and the flag, then recalculates. False when the archive ran out.
    bool Read(InputArchive& archive);

    const CharacterStats& GetBaseStats() const { return m_baseStats; }
    void SetBaseStats(const CharacterStats& stats) { m_baseStats = stats; }
    const CharacterStats& GetClothingStats() const { return m_clothingStats; }
    void SetClothingStats(const CharacterStats& stats) { m_clothingStats = stats; }
    const CharacterStats& GetBonusStats() const { return m_bonusStats; }
    CharacterStats& GetPerkStats() { return m_perkStats; }
    const CharacterStats& GetPerkStats() const { return m_perkStats; }
    const CharacterStats& GetTotalStats() const { return m_totalStats; }
    const Vector<CharacterPerk*>& GetPerks() const { return m_perks; }
    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }

private:
    CharacterTraitHandler& operator=(const CharacterTraitHandler&) = delete;

    // The owner's numbers from the total (which gets the overload here).
    void ApplyToOwner();

    Character* m_owner = nullptr;
    CharacterStats m_baseStats;
    CharacterStats m_clothingStats;
    CharacterStats m_bonusStats;
    CharacterStats m_perkStats;
    CharacterStats m_totalStats;
    Vector<CharacterPerk*> m_perks;
    bool m_enabled = true;
};
