#include "Game/GameObject/Character/Traits/ImprovedMiningBlockDamagePerk.h"

#include "Game/GameObject/Character/Character.h"

void ImprovedMiningBlockDamagePerk::Apply(Character* character)
{
    if (!character)
        return;
    character->SetMiningBlockDamageMultiplier(1.5f);
}

void ImprovedMiningBlockDamagePerk::Remove(Character* character)
{
    if (!character)
        return;
    character->SetMiningBlockDamageMultiplier(1.0f);
}
