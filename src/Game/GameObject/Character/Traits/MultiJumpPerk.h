#pragma once
// More jumps in the air: the three numbers are added to the character's wall, background
// and mid-air jump allowances, and taken away again on removal.

#include "Game/GameObject/Character/Traits/CharacterPerk.h"

#include <cstdint>

class MultiJumpPerk : public CharacterPerk
{
public:
    MultiJumpPerk(int32_t wallJumps, int32_t backgroundJumps, int32_t midAirJumps)
        : m_wallJumps(wallJumps), m_backgroundJumps(backgroundJumps), m_midAirJumps(midAirJumps)
    {
    }
    void Apply(Character* character) override;
    void Remove(Character* character) override;

    int32_t GetWallJumps() const { return m_wallJumps; }
    int32_t GetBackgroundJumps() const { return m_backgroundJumps; }
    int32_t GetMidAirJumps() const { return m_midAirJumps; }

private:
    int32_t m_wallJumps;
    int32_t m_backgroundJumps;
    int32_t m_midAirJumps;
};
