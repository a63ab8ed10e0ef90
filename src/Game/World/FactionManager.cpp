/*
 * Builds the eight preset records once, in the constructor, and afterwards only hands them out as
 * const references.
 */
#include "Game/World/FactionManager.h"

// Hostility is set in one direction only: Player is hostile to Whalers, while the Whalers preset
// stays neutral towards Player. Cultist and Aggressive are hostile to every other faction, Neutral
// and Invalid included.
FactionManager::FactionManager()
{
    // Every record's parent is "Neutral" and every relation neutral (the records' own
    // defaults); then the hostilities.
    Faction& player = m_factions[static_cast<int32_t>(FactionType::Player)];
    player.SetRelation(static_cast<int32_t>(FactionType::Cultist), RelationHostile);
    player.SetRelation(static_cast<int32_t>(FactionType::Whalers), RelationHostile);
    player.SetRelation(static_cast<int32_t>(FactionType::Aggressive), RelationHostile);
    m_factions[static_cast<int32_t>(FactionType::Whalers)].SetRelation(static_cast<int32_t>(FactionType::SkyWhales),
                                                                        RelationHostile);
    for (int32_t other = 0; other < FactionCount; ++other)
    {
        if (other != static_cast<int32_t>(FactionType::Cultist))
            m_factions[static_cast<int32_t>(FactionType::Cultist)].SetRelation(other, RelationHostile);
        if (other != static_cast<int32_t>(FactionType::Aggressive))
            m_factions[static_cast<int32_t>(FactionType::Aggressive)].SetRelation(other, RelationHostile);
    }
}

const Faction& FactionManager::GetFaction(int32_t faction) const
{
    // Falling back to record 0 keeps the index inside the array and lets callers rely on getting a
    // valid reference.
    if (faction < 0 || faction >= FactionCount)
        faction = 0;
    return m_factions[faction];
}
