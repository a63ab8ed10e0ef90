#include "Game/GameObject/Character/Traits/HealthRegenPerk.h"

#include "Game/GameObject/Character/Character.h"

void HealthRegenPerk::Apply(Character* character)
{
    if (!character)
        return;
    character->SetPerkRegeneration(m_rate, m_cap);
}

void HealthRegenPerk::Remove(Character* character)
{
    if (!character)
        return;
    character->SetPerkRegeneration(0.0f, 0.0f);
}
