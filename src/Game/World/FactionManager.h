#pragma once
// The preset record of each faction, where every inherited relation is taken from. The
// presets are fixed: they are built here and never saved.
//
//   FactionManager::Create();
//   const Faction& cultists = FactionManager::GetInstance()->GetFaction(FactionType::Cultist);

#include "Core/Singleton/Singleton.h"
#include "Game/World/Faction.h"

class FactionManager : public Singleton<FactionManager>
{
public:
    FactionManager();
    ~FactionManager() override {}

    // The record of faction 0..7; "Neutral"'s for any other value.
    const Faction& GetFaction(int32_t faction) const;
    const Faction& GetFaction(FactionType faction) const { return GetFaction(static_cast<int32_t>(faction)); }

private:
    FactionManager(const FactionManager&) = delete;
    FactionManager& operator=(const FactionManager&) = delete;

    Faction m_factions[FactionCount];
};
