#pragma once
// A rose window of blue and cyan glass behind four fancy spokes in a fancy rim, iron
// outside it, and the cultist boss at its centre.

#include "Game/Generation/Dungeon/RoomSubRegions/RoomSubRegion.h"

class RuinStainGlassPattern1 : public RoomSubRegion
{
public:
    using RoomSubRegion::RoomSubRegion;
    void Generate(const DungeonGenerationSettings& settings, BlockGridObject* grid, GameWorld* world) override;

    static constexpr const wchar_t* CultistBoss = L"../Data/Objects/Characters/Enemies/BossCultist.lua";
};
