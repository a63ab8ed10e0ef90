#include "Game/GameObject/Character/Traits/MultiJumpPerk.h"

#include "Game/GameObject/Character/Character.h"

void MultiJumpPerk::Apply(Character* character)
{
    if (!character)
        return;
    character->AddAirJumpAllowances(m_wallJumps, m_backgroundJumps, m_midAirJumps);
}

void MultiJumpPerk::Remove(Character* character)
{
    if (!character)
        return;
    character->AddAirJumpAllowances(-m_wallJumps, -m_backgroundJumps, -m_midAirJumps);
}
