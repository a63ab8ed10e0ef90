#include "Game/GameObject/Character/Traits/CharacterTraitHandler.h"

#include "Game/GameObject/Character/Traits/CharacterPerk.h"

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
    return tier >= 1 && tier <= 5 ? 20.0f * static_cast<float>(tier) : 0.0f;
}

void CharacterTraitHandler::RecalculateStats() {}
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
void CharacterTraitHandler::Write(OutputArchive&) const {}
bool CharacterTraitHandler::Read(InputArchive&)
{
    return true;
}
